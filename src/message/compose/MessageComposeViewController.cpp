/*
 * Builds the form the message composers share and keeps it in step with its model. viewDidLoad()
 * makes the widgets once; refreshLayout() then places them again after a resize or when the Cc and
 * Bcc rows come or go. Typing goes from the fields straight into the model, while receivers, the
 * copies flag and the send state come back as model signals. Those can fire before the widgets
 * exist, so the handlers that touch widgets check for null first. Subclasses join in through
 * look(), buildBelowBody(), bodyHeight() and layoutBelowBody(), reached in that order while the
 * view loads.
 */
#include "message/compose/MessageComposeViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "message/MessageNotices.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/UiNotices.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/CommonViews.h"

#include <QLineEdit>
#include <QTextEdit>

namespace kerav {

namespace {

QFont formFont()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(17);
    return font;
}

// Sets both text roles because labels paint with WindowText and Qt's edit fields with Text, so one
// helper serves both. The clear Base lets the row's own colour show through a field.
void setTextColors(QWidget *widget, const QColor &text, const QColor &placeholder)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    palette.setColor(QPalette::Base, FixedColors::kClear);
    widget->setPalette(palette);
}

} // namespace

MessageComposeViewController::MessageComposeViewController(MessageComposeModel *model, QWidget *parent)
    : QNavigationViewController(parent), m_model(model)
{
    // The screen takes ownership here: the model is deleted along with it, so subclasses may pass
    // a bare new.
    m_model->setParent(this);
    connect(m_model, &MessageComposeModel::receiversChanged, this,
            [this](MessageComposeModel::Row row) { refreshNames(row); });
    connect(m_model, &MessageComposeModel::copiesShownChanged, this, [this] { refreshLayout(); });
    followModelCallsSmall(m_model, this);
    connect(m_model, &ServerModel::sendingChanged, this, &MessageComposeViewController::showSendState);
    connect(m_model, &MessageComposeModel::sent, this, [this] { doBack(); });
    // The notice's content is ignored: any post of it closes this form, just as a finished send
    // does.
    NotificationCenter::defaultCenter().addObserver(MessageNotices::kPublishEnterType, this,
                                                    [this](const Notification &) { doBack(); });
}

MessageComposeViewController::~MessageComposeViewController() = default;

// viewDidLoad() reads this once into m_look before it builds anything; page and scroll area share
// one skin colour. It is virtual, so it must not be called from the constructor.
MessageComposeViewController::Look MessageComposeViewController::look() const
{
    const auto skin = [](const char *key) { return SkinManage::colorNamed(QString::fromLatin1(key)); };
    // A translucent black would leave the placeholder all but unseen: the hint grey.
    return Look{skin("Page_BK_Color"), skin("Page_BK_Color"), skin("myjob_Button_title_color"),
                skin("Wire_Frame_Color"), skin("NoSearch_Text_Color")};
}

double MessageComposeViewController::bodyHeight(double) const
{
    return 250;
}

void MessageComposeViewController::buildBelowBody(QWidget *)
{}

// With nothing below the body, the content ends where the body does.
double MessageComposeViewController::layoutBelowBody(double y)
{
    return y;
}

// QLineEdit centres its text in what the margins leave, so a top margin moves the text by only
// half its size, hence the doubling. For a distance of 3 the margin is 6: the free area loses 6 at
// the top and its centre drops by 3.
void MessageComposeViewController::putOnLabelLine(QLineEdit *field, const QString &labelText,
                                                  double rowHeight)
{
    field->setTextMargins(0, 2 * Common::fieldBelowLabel(labelText, field->font(), int(rowHeight)), 0, 0);
}

// Returns the line so that a caller can move it later, as refreshLayout() does with the one under
// the body. The colour comes from m_look, which must be filled by then.
QWidget *MessageComposeViewController::addRowLine(QWidget *parent, double y, double width)
{
    return Views::makeView(parent, QRectF(0, y, width, 0.5), m_look.line);
}

// Builds one receiver row at the top of the content; refreshLayout() moves it to its place. The
// row value is also the index into m_rows, lblNames and btnAdd, so To, Cc and Bcc have to stay at
// 0 to 2, with the subject in slot 3.
void MessageComposeViewController::buildRow(MessageComposeModel::Row row, const QString &title)
{
    const double W = kScreenWidth > 0 ? kScreenWidth : 320;
    QWidget *content = scrollViewPublic->contentView();
    QWidget *box = Views::makeView(content, QRectF(0, 0, W, kRowHeight), m_look.scroll);
    box->setObjectName(QStringLiteral("receiverRow%1").arg(int(row)));
    // The To title starts further right to leave room for the arrow icon, which spans 4 to 24.
    const double left = row == MessageComposeModel::To ? 24 : 10;
    auto *label = new Label(title, box);
    label->setFont(formFont());
    setTextColors(label, m_look.text, m_look.placeholder);
    Views::setFrame(label, QRectF(left, 0, kValueLeft - left, kRowHeight));
    auto *names = new Label(box);
    names->setObjectName(QStringLiteral("lblNames%1").arg(int(row)));
    names->setFont(formFont());
    setTextColors(names, m_look.text, m_look.placeholder);
    // At a width of 320 the names get 320 - 94 - 57 = 169, ending at 263 where the add button
    // begins.
    Views::setFrame(names, QRectF(kValueLeft, 0, W - kValueLeft - 57, kRowHeight));
    lblNames[row] = names;
    auto *add =
        Utils::buttonWithImage(SkinManage::imageNamed(QStringLiteral("btn_add_receiver")),
                               QRectF(W - 57, 0, 57, kRowHeight), this, [this, row] { addReceiver(row); });
    add->setParent(box);
    add->setObjectName(QStringLiteral("btnAddReceiver%1").arg(int(row)));
    // QWidget::setParent() hides the widget it moves, so the button has to be shown again.
    add->show();
    btnAdd[row] = add;
    addRowLine(box, kRowHeight - 0.5, W);
    if (row == MessageComposeModel::To) {
        imgViewArrowIcon = new ImageView(SkinManage::imageNamed(QStringLiteral("receiver_icon_right")), box);
        Views::setFrame(imgViewArrowIcon, QRectF(4, 0, 20, kRowHeight));
        // This invisible button is added after the title and the arrow, so it lies on top of both
        // and takes the tap for either.
        auto *reveal = Utils::getTransparentButton(QRectF(0, 0, 80, kRowHeight), this,
                                                   [this] { m_model->toggleCopies(); });
        reveal->setParent(box);
        reveal->setObjectName(QStringLiteral("btnAddArrowIcon"));
        reveal->show();
    }
    m_rows[row] = box;
}

// The order matters: the look comes before any row because the rows take their colours from it,
// and the subclass's part is built before refreshLayout() asks for it to be laid out.
void MessageComposeViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    m_look = look();
    const double W = kScreenWidth > 0 ? kScreenWidth : 320;
    setTopNavBarTitle(screenTitle());
    Views::setBackgroundColor(this, m_look.page);
    setLeftBarButton(Utils::buttonWithTitle(
        QStringLiteral("取消"), Utils::getNavLeftBtnFrame(QSizeF(106, 76)), this, [this] { cancel(); }));
    btnSend = Utils::buttonWithTitle(QStringLiteral("发送"), Utils::getNavRightBtnFrame(QSizeF(106, 76)),
                                     this, [this] { doSendMsg(); });
    btnSend->setObjectName(QStringLiteral("btnSend"));
    setRightBarButton(btnSend);
    // Called as soon as the button exists, so a form opened while its send is still out starts
    // with the button disabled and the sending title.
    showSendState();

    scrollViewPublic = new ScrollView(this);
    scrollViewPublic->setObjectName(QStringLiteral("scrollViewPublic"));
    Views::setBackgroundColor(scrollViewPublic, m_look.scroll);
    Views::addSubview(this, scrollViewPublic);
    QWidget *content = scrollViewPublic->contentView();

    buildRow(MessageComposeModel::To, QStringLiteral("收件人:"));
    buildRow(MessageComposeModel::Cc, QStringLiteral("抄送:"));
    buildRow(MessageComposeModel::Bcc, QStringLiteral("密送:"));

    QWidget *subject = Views::makeView(content, QRectF(0, 0, W, kRowHeight), m_look.scroll);
    auto *subjectLabel = new Label(QStringLiteral("主题:"), subject);
    subjectLabel->setFont(formFont());
    setTextColors(subjectLabel, m_look.text, m_look.placeholder);
    Views::setFrame(subjectLabel, QRectF(10, 0, kValueLeft - 10, kRowHeight));
    txtConTitle = new QLineEdit(subject);
    txtConTitle->setObjectName(QStringLiteral("txtConTitle"));
    txtConTitle->setFrame(false);
    txtConTitle->setFont(formFont());
    txtConTitle->setMaxLength(200);
    setTextColors(txtConTitle, m_look.text, m_look.placeholder);
    // The field begins 2 left of the value column because a frameless field draws its text 2 in;
    // the subject then lines up with the names above.
    Views::setFrame(txtConTitle, QRectF(kValueLeft - 2, 0, W - kValueLeft - 8, kRowHeight));
    // Needs the field's font in place already, since the distance is worked out from it.
    putOnLabelLine(txtConTitle, subjectLabel->text(), kRowHeight);
    // Filled before textChanged is connected, so the starting subject is not written back to the
    // model as if typed. The body below follows the same order.
    txtConTitle->setText(m_model->subject());
    connect(txtConTitle, &QLineEdit::textChanged, m_model, &MessageComposeModel::setSubject);
    connect(txtConTitle, &QLineEdit::returnPressed, txtConTitle, &QWidget::clearFocus);
    addRowLine(subject, kRowHeight - 0.5, W);
    m_rows[3] = subject;

    txtViewContent = new QTextEdit(content);
    txtViewContent->setObjectName(QStringLiteral("txtViewContent"));
    // Pasted formatting is dropped, which matches the plain text handed to the model.
    txtViewContent->setAcceptRichText(false);
    txtViewContent->setFrameShape(QFrame::NoFrame);
    txtViewContent->setFont(formFont());
    txtViewContent->setPlaceholderText(QStringLiteral("正文:"));
    setTextColors(txtViewContent, m_look.text, m_look.placeholder);
    txtViewContent->viewport()->setAutoFillBackground(false);
    txtViewContent->setPlainText(m_model->body());
    connect(txtViewContent, &QTextEdit::textChanged, this,
            [this] { m_model->setBody(txtViewContent->toPlainText()); });
    m_bodyLine = addRowLine(content, 0, W);

    buildBelowBody(content);
    // Receivers may have been set before the labels existed, when refreshNames() had nothing to
    // write to, so each row is filled once here.
    for (auto row : {MessageComposeModel::To, MessageComposeModel::Cc, MessageComposeModel::Bcc})
        refreshNames(row);
    refreshLayout();
}

void MessageComposeViewController::resizeEvent(QResizeEvent *event)
{
    QNavigationViewController::resizeEvent(event);
    refreshLayout();
}

// Stacks the rows from the top down. With the copies hidden the subject sits at 37 and the body at
// 74; with them shown, at 111 and 148. Hiding the rows leaves their receivers in the model
// untouched.
void MessageComposeViewController::refreshLayout()
{
    // The scroll view stands for the whole form, as the other widgets are made in the same
    // viewDidLoad() call. A resize before that is ignored.
    if (!scrollViewPublic)
        return;
    const double W = kScreenWidth > 0 ? kScreenWidth : 320;
    const double H = kScreenHeight > 0 ? kScreenHeight : 568;
    Views::setFrame(scrollViewPublic, QRectF(0, NAV_BAR_HEIGHT, W, H - NAV_BAR_HEIGHT - scrollBottomInset()));
    const bool copies = m_model->showsCopies();
    Views::setFrame(m_rows[0], QRectF(0, 0, W, kRowHeight));
    m_rows[1]->setVisible(copies);
    m_rows[2]->setVisible(copies);
    Views::setFrame(m_rows[1], QRectF(0, kRowHeight, W, kRowHeight));
    Views::setFrame(m_rows[2], QRectF(0, 2 * kRowHeight, W, kRowHeight));
    const double subjectTop = copies ? 3 * kRowHeight : kRowHeight;
    Views::setFrame(m_rows[3], QRectF(0, subjectTop, W, kRowHeight));
    const double bodyTop = subjectTop + kRowHeight;
    const double body = bodyHeight(subjectTop);
    // The body gives up its last half point to the separating line: a height of 250 from 74 leaves
    // text down to 323.5 and the line ending at 324.
    Views::setFrame(txtViewContent, QRectF(5, bodyTop, W - 10, body - 0.5));
    Views::setFrame(m_bodyLine, QRectF(0, bodyTop + body - 0.5, W, 0.5));
    imgViewArrowIcon->setImage(SkinManage::imageNamed(copies ? QStringLiteral("receiver_icon_down")
                                                             : QStringLiteral("receiver_icon_right")));
    // The answer is the bottom edge measured from the top of the content, not the height of the
    // added part, and it becomes the scrolling range.
    const double height = layoutBelowBody(bodyTop + body);
    scrollViewPublic->setContentSize(QSizeF(W, height));
}

void MessageComposeViewController::refreshNames(MessageComposeModel::Row row)
{
    if (lblNames[row])
        lblNames[row]->setText(m_model->names(row));
}

// The outcome comes back through signals: sendingChanged updates the button and title, and sent
// closes the form.
void MessageComposeViewController::doSendMsg()
{
    m_model->send(QStringLiteral("M"));
}

// Leaves by the way the screen was opened: a presented one is dismissed, a pushed one goes back.
// The notice is posted after either.
void MessageComposeViewController::doBack()
{
    if (presentingViewController())
        dismissViewController(true);
    else
        backButtonClicked();
    NotificationCenter::defaultCenter().postNotification(UiNotices::kRemovePublicView);
}

void MessageComposeViewController::cancel()
{
    // A message whose send is out is no draft: leaving lets it travel on.
    if (!Common::mayDropEdits(!m_model->isSending() && m_model->hasEdits(), this))
        return;
    doBack();
}

// Opens the picker with the row's present choice. The row number travels on the picker as the
// "composeRow" property, so a single delegate method can answer for all three rows. The navigation
// check comes before the picker is created, so none is left without an owner.
void MessageComposeViewController::addReceiver(MessageComposeModel::Row row)
{
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *picker = new ChooseUserAndGroupViewController;
    picker->setObjectName(QStringLiteral("receiverPicker%1").arg(int(row)));
    picker->setProperty("composeRow", int(row));
    picker->setDelegate(this);
    picker->setAryOutUser(m_model->chosenUsers(row));
    picker->setAryOutGroup(m_model->chosenGroups(row));
    navigation->pushViewController(picker, true);
}

void MessageComposeViewController::showCarbonAndBlindCopy()
{
    m_model->toggleCopies();
}

void MessageComposeViewController::completeChooseUserAndGroupAction(
    ChooseUserAndGroupViewController *chooser, const QList<std::shared_ptr<GroupVo>> &groups,
    const QList<std::shared_ptr<UserVo>> &users)
{
    if (!chooser)
        return;
    // Rebuilt here on the main thread: nothing can send half a list.
    m_model->setChosen(MessageComposeModel::Row(chooser->property("composeRow").toInt()), groups, users);
}

// Reads the state from the model rather than from the signal, so viewDidLoad() can call it as
// well. Once the send ends, the subclass's own title returns.
void MessageComposeViewController::showSendState()
{
    if (!btnSend)
        return;
    // This form's send still out, from this screen or one left before: no
    // second one, and the title says so.
    const bool out = m_model->isSending();
    btnSend->setEnabled(!out);
    setTopNavBarTitle(out ? QStringLiteral("发送中...") : screenTitle());
}

} // namespace kerav
