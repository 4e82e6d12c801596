/*
 * Shows one project as a ticket-like card above a three-field sign-up form. The views and their
 * texts are made once in viewDidLoad() from the model, which must be in place by then; later
 * changes touch just the frames, through layoutViews(), and the button, through renderButton(). A
 * tap on the button passes the texts to the model, whose signedUp() signal opens the success page.
 * The texts the form opened with are kept, so that going back can tell whether the user changed
 * anything.
 */
#include "activity/signup/ActivityProjectViewController.h"

#include "activity/ActivityViews.h"
#include "activity/signup/ActivityProjectModel.h"
#include "activity/signup/ActivitySuccessViewController.h"
#include "analytics/VirIvovurere.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/CommonViews.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace kerav {

namespace {

using ActivityViews::label;

// Height of the hole strips at the card's top and bottom; layoutViews() keeps the card's texts
// clear of both.
constexpr double kHoleBand = 15;

QLineEdit *input(QWidget *parent, const QString &name, const QString &placeholder)
{
    auto *txt = new QLineEdit(parent);
    txt->setObjectName(name);
    txt->setFrame(false);
    txt->setPlaceholderText(placeholder);
    QFont font = txt->font();
    font.setPixelSize(15);
    txt->setFont(font);
    // Also while the form is closed (the fields disabled), the hints read.
    Common::setInputColors(txt, skin("Menu_Title_Color"));
    return txt;
}

// A skin picture repeated across the view.
class TiledView : public QWidget
{
public:
    TiledView(QWidget *parent, const QString &image) : QWidget(parent), m_tile(SkinManage::imageNamed(image))
    {}

protected:
    // The tiles start at the view's top left corner, so a strip that must not cut its last tile
    // needs a width of whole tiles, which placeHoles() works out.
    void paintEvent(QPaintEvent *) override { QPainter(this).drawTiledPixmap(rect(), m_tile); }

private:
    QPixmap m_tile;
};

// A band of the card's colour holding a strip of punched holes, the strip
// as wide as whole 21-point holes fit across the card, centred on it.
// The holes are drawn on the card's own fill: a band of its colour would be
// square over its rounded corners.
QWidget *holeBand(QWidget *parent, const char *name)
{
    QWidget *band = Views::makeView(parent, QRectF());
    band->setObjectName(QString::fromLatin1(name));
    // The strip has no size until placeHoles() finds it again by this object name; the two names
    // must stay the same.
    auto *strip = new TiledView(band, QStringLiteral("activity_circle"));
    strip->setObjectName(QStringLiteral("activity_circle"));
    return band;
}

// The band sits `inset` inside the card's sides.
void placeHoles(QWidget *band, double cardWidth, double inset)
{
    constexpr double kHole = 21;
    // A card 349 wide holds 16 whole holes, 336 in all. The 13 left over are halved to 6.5, and an
    // inset of 1 makes the strip start at 5.5, because its position counts from the band and not
    // from the card.
    const double width = std::floor(cardWidth / kHole) * kHole;
    // Looked up as a plain QWidget by name: TiledView has no Q_OBJECT, so Qt could not tell it
    // from other widgets by type.
    if (auto *strip = band->findChild<QWidget *>(QStringLiteral("activity_circle")))
        Views::setFrame(strip, QRectF((cardWidth - width) / 2 - inset, 0, width, kHoleBand));
}

// Starting and ending the page log must use the same name, so both take it from here.
const QString kPage = QStringLiteral("stagePage");
constexpr double kRowHeight = 44;
constexpr double kCardPadding = 12;

} // namespace

ActivityProjectViewController::ActivityProjectViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new ActivityProjectModel(nullptr, nullptr, this))
{}

ActivityProjectViewController::~ActivityProjectViewController() = default;

// Call this before the page loads. The connections and the card's texts are made in viewDidLoad()
// for the model of that moment; a model put in later would have neither.
void ActivityProjectViewController::setProject(std::shared_ptr<ActivityProjectVo> project,
                                               std::shared_ptr<BlogVo> activity)
{
    delete m_model;
    m_model = new ActivityProjectModel(std::move(project), std::move(activity), this);
}

void ActivityProjectViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("活动报名"));
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    followModelCalls(m_model, this);
    // No second sign-up while one is in flight, from this form or another.
    connect(m_model, &ServerModel::sendingChanged, this, &ActivityProjectViewController::renderButton);
    // Two signals lead to the same method: the one above follows this form's own request, this one
    // also a sign-up of the project sent from elsewhere. renderButton() reads the model itself, so
    // their order does not matter.
    connect(m_model, &ActivityProjectModel::signupStateChanged, this,
            &ActivityProjectViewController::renderButton);
    // The success page gets the same project and activity objects, not copies of their data.
    connect(m_model, &ActivityProjectModel::signedUp, this, [this] {
        auto *success = new ActivitySuccessViewController;
        success->setProject(m_model->project(), m_model->activity());
        navigationController()->pushViewController(success, true);
    });

    scrollViewProject = new ScrollView(this);
    scrollViewProject->setAlwaysBounceVertical(true);
    QWidget *page = scrollViewProject->contentView();
    page->installEventFilter(this);
    // The sheet draws the rounded card, as the app's other cards; a palette
    // fill would square it.
    viewTopContainer = Views::makeView(page, QRectF());
    viewTopContainer->setObjectName(QStringLiteral("ProjectTop"));
    viewTopContainer->setStyleSheet(
        QStringLiteral("#ProjectTop { background: %1; border: 1px solid %2; border-radius: 5px; }")
            .arg(skin("Function_BK_Color").name(QColor::HexArgb),
                 skin("Ticket_Border_Color").name(QColor::HexArgb)));
    lblTitle = label(viewTopContainer, 16, true, skin("Menu_Title_Color"));
    lblTitle->setWordWrap(true);
    lblTitle->setText(m_model->nameText());
    // The bands are children of the page and not of the card, so layoutViews() places them in page
    // coordinates and raises them above it.
    viewTopCircle = holeBand(page, "viewTopCircle");
    viewBottomCircle = holeBand(page, "viewBottomCircle");
    viewMiddleSep = Views::makeView(viewTopContainer, QRectF(), skin("Wire_Frame_Color"));
    viewMiddleSep->setObjectName(QStringLiteral("viewMiddleSep"));
    lblDeadline = label(viewTopContainer, 13, false, skin("meeting_place_color"));
    lblDeadline->setText(m_model->deadlineText());
    lblActivityDate = label(viewTopContainer, 13, false, skin("meeting_place_color"));
    lblActivityDate->setWordWrap(true);
    lblActivityDate->setText(m_model->periodText());
    lblAddress = label(viewTopContainer, 13, false, skin("meeting_place_color"));
    lblAddress->setWordWrap(true);
    lblAddress->setText(m_model->addressText());
    lblEnrollTip = label(page, 16, true, skin("Menu_Title_Color"));
    lblEnrollTip->setText(QStringLiteral("填写报名信息"));

    viewEnrollContainer = Views::makeView(page, QRectF(), skin("Page_BK_Color"));
    lblNameTip = label(viewEnrollContainer, 15, false, skin("Tab_Item_Color"));
    lblNameTip->setText(QStringLiteral("姓名"));
    lblPhoneTip = label(viewEnrollContainer, 15, false, skin("Tab_Item_Color"));
    lblPhoneTip->setText(QStringLiteral("电话"));
    lblCompanyTip = label(viewEnrollContainer, 15, false, skin("Tab_Item_Color"));
    lblCompanyTip->setText(QStringLiteral("公司"));
    txtName = input(viewEnrollContainer, QStringLiteral("txtName"), QStringLiteral("请输入真实姓名"));
    txtPhone = input(viewEnrollContainer, QStringLiteral("txtPhone"), QStringLiteral("请输入联系电话"));
    txtPhone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    txtCompany = input(viewEnrollContainer, QStringLiteral("txtCompany"), QStringLiteral("请输入所属公司"));
    // Typed words stand on the line of the caption beside them (the phone's
    // digits already do).
    Common::alignFieldTextWithLabel(txtName, lblNameTip->text());
    Common::alignFieldTextWithLabel(txtCompany, lblCompanyTip->text());
    // Dashed rules between the inputs.
    viewSep1 = new TiledView(viewEnrollContainer, QStringLiteral("user_detail_sep"));
    viewSep1->setObjectName(QStringLiteral("viewSep1"));
    viewSep2 = new TiledView(viewEnrollContainer, QStringLiteral("user_detail_sep"));
    viewSep2->setObjectName(QStringLiteral("viewSep2"));
    const ActivityProjectModel::Inputs inputs = m_model->initialInputs();
    txtName->setText(inputs.name);
    txtPhone->setText(inputs.phone);
    txtCompany->setText(inputs.company);
    // Read back from the fields and not taken from the model, so that backForePage() compares like
    // with like. It has to follow the three setText() calls.
    m_openedTexts = inputTexts();
    // A setFocus() without a reason reports OtherFocusReason, which eventFilter() treats like a
    // tap, so moving on by return also scrolls the page.
    connect(txtName, &QLineEdit::returnPressed, txtPhone, [this] { txtPhone->setFocus(); });
    connect(txtPhone, &QLineEdit::returnPressed, txtCompany, [this] { txtCompany->setFocus(); });
    connect(txtCompany, &QLineEdit::returnPressed, this, [this] { txtCompany->clearFocus(); });
    for (QLineEdit *txt : {txtName, txtPhone, txtCompany}) {
        txt->installEventFilter(this);
        // Set once, since the state does not change while the form is open. During a sending just
        // the button goes off; the fields stay as they are.
        txt->setEnabled(m_model->editable());
    }

    btnCommit = new Button(Button::Custom, page);
    btnCommit->setObjectName(QStringLiteral("ActivitySignupButton"));
    btnCommit->setTitle(m_model->buttonTitle());
    // Signed up or ended, the title says so and the button looks disabled.
    Common::stylePrimaryButton(btnCommit);
    btnCommit->setTitleColor(Common::pressedTitleOnFill(), Button::Highlighted);
    QFont font = btnCommit->font();
    font.setPixelSize(17);
    btnCommit->setFont(font);
    renderButton();
    connect(btnCommit, &Button::clicked, this, &ActivityProjectViewController::signupActivity);
    layoutViews();
}

void ActivityProjectViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Runs each time the page shows, also on the way back from the success page, and pairs with
    // the end logged in viewWillDisappear().
    VirIvovurere::beginLogPageView(kPage);
}

void ActivityProjectViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    VirIvovurere::endLogPageView(kPage);
}

void ActivityProjectViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutViews();
}

void ActivityProjectViewController::layoutViews()
{
    // A resize can arrive before viewDidLoad() has made the views.
    if (!scrollViewProject)
        return;
    const double w = width();
    Views::setFrame(scrollViewProject, QRectF(rect()));
    // The card's texts keep the same padding from its left and right edges.
    const double inner = w - 26 - 2 * kCardPadding;
    // The minimum keeps room for one line when the text is short or empty; longer texts grow with
    // their wrapping.
    const double titleH = qMax(22, lblTitle->heightForWidth(int(inner)));
    const double addressH = qMax(18, lblAddress->heightForWidth(int(inner)));
    Views::setFrame(lblTitle, QRectF(kCardPadding, kHoleBand + 12, inner, titleH));
    // Down to the card's frame y counts inside the card. With every text on one line the rule lies
    // at 59, the deadline at 69, the period at 93 and the address at 117, which makes the card 162
    // high, the lower hole strip included.
    double y = kHoleBand + 12 + titleH + 10;
    Views::setFrame(viewMiddleSep, QRectF(kCardPadding, y, inner, 0.5));
    y += 10;
    Views::setFrame(lblDeadline, QRectF(kCardPadding, y, inner, 18));
    y += 24;
    const double dateH = qMax(18, lblActivityDate->heightForWidth(int(inner)));
    Views::setFrame(lblActivityDate, QRectF(kCardPadding, y, inner, dateH));
    y += dateH + 6;
    Views::setFrame(lblAddress, QRectF(kCardPadding, y, inner, addressH));
    y += addressH + 12 + kHoleBand;
    Views::setFrame(viewTopContainer, QRectF(13, 15, w - 26, y));
    // The punched strips at the card's top and bottom edges.
    Views::setFrame(viewTopCircle, QRectF(14, 15 + 1, w - 28, kHoleBand));
    // One point inside the card on each side, so its border stays visible: a card from 15 to 177
    // gets its lower band from 161 to 176.
    Views::setFrame(viewBottomCircle, QRectF(14, 15 + y - kHoleBand - 1, w - 28, kHoleBand));
    for (QWidget *band : {viewTopCircle, viewBottomCircle}) {
        // The inset of 1 is the band's 14 less the card's 13; change it together with those
        // frames.
        placeHoles(band, w - 26, 1);
        band->raise();
    }
    // From here y counts on the page: the card's top at 15 and a gap of 20 are added, so a card of
    // 162 puts the form's heading at 197.
    y += 15 + 20;
    Views::setFrame(lblEnrollTip, QRectF(25, y, w - 50, 22));
    y += 32;
    Views::setFrame(viewEnrollContainer, QRectF(0, y, w, 3 * kRowHeight));
    const QList<QLabel *> tips = {lblNameTip, lblPhoneTip, lblCompanyTip};
    const QList<QLineEdit *> inputs = {txtName, txtPhone, txtCompany};
    for (int i = 0; i < 3; ++i) {
        Views::setFrame(tips.at(i), QRectF(25, i * kRowHeight, 60, kRowHeight));
        Views::setFrame(inputs.at(i), QRectF(90, i * kRowHeight, w - 115, kRowHeight));
    }
    // The rules lie on the borders between the rows, at 44 and 88, and run from the captions to
    // the page's right edge.
    Views::setFrame(viewSep1, QRectF(25, kRowHeight, w - 25, 1));
    Views::setFrame(viewSep2, QRectF(25, 2 * kRowHeight, w - 25, 1));
    y += 3 * kRowHeight + 30;
    Views::setFrame(btnCommit, QRectF(25, y, w - 50, 44));
    y += 44 + 30;
    // The content is at least one point taller than the page, so even a short form has something
    // to scroll.
    scrollViewProject->setContentSize(QSizeF(w, qMax(y, double(height()) + 1)));
}

bool ActivityProjectViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // A field the user taps or reaches by return; not one that the window
        // gives the focus to as the screen shows.
        auto *txt = qobject_cast<QLineEdit *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Tab and the window's own focus changes carry other reasons and leave the page where it
        // is.
        if (txt && (reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason))
            fieldOffset(txt);
    } else if (event->type() == QEvent::MouseButtonPress && scrollViewProject &&
               watched == scrollViewProject->contentView()) {
        backgroundTap();
    }
    return CommonViewController::eventFilter(watched, event);
}

void ActivityProjectViewController::fieldOffset(QLineEdit *input)
{
    // The field's frame counts from its container, so the container's y is added to get a place on
    // the page, and 10 more keep a gap below the field. With the container at 229 the third field
    // gives 229 + 10 + 88 + 44 = 371.
    const double bottom = viewEnrollContainer->y() + 10 + input->y() + input->height();
    if (const auto offset = ActivityProjectModel::scrollFor(bottom, scrollViewProject->height(),
                                                            scrollViewProject->contentOffset().y()))
        scrollViewProject->setContentOffset(QPointF(0, *offset), true);
}

void ActivityProjectViewController::backgroundTap()
{
    // The page's event filter is installed before the fields are made, hence the test for null.
    for (QLineEdit *txt : {txtName, txtPhone, txtCompany})
        if (txt)
            txt->clearFocus();
}

void ActivityProjectViewController::renderButton()
{
    // The model's signals are connected before the button is made, so a call may come without one.
    if (!btnCommit)
        return;
    btnCommit->setTitle(m_model->buttonTitle());
    btnCommit->setEnabled(m_model->canSignUp());
}

QStringList ActivityProjectViewController::inputTexts() const
{
    // Before the page has loaded the list is empty, as m_openedTexts is then, so the two compare
    // equal and nothing counts as changed.
    return txtName ? QStringList{txtName->text(), txtPhone->text(), txtCompany->text()} : QStringList();
}

void ActivityProjectViewController::backForePage()
{
    // Prefilled from the user, the form asks only when it was changed.
    const bool changed = inputTexts() != m_openedTexts;
    // All three conditions are needed for the question: a closed form has nothing to lose, texts
    // already on their way are not dropped by leaving, and untouched prefilled texts are not the
    // user's work. A refusal keeps the page open.
    if (!Common::mayDropEdits(m_model->editable() && !m_model->isSending() && changed, this))
        return;
    CommonViewController::backForePage();
}

void ActivityProjectViewController::signupActivity()
{
    const ActivityProjectModel::Inputs inputs{txtName->text(), txtPhone->text(), txtCompany->text()};
    // The focus is given up only when no field is empty; otherwise the user can go on typing where
    // the cursor is. The model repeats the check and decides whether to send.
    if (ActivityProjectModel::check(inputs).isEmpty())
        backgroundTap();
    m_model->signup(inputs);
}

} // namespace kerav
