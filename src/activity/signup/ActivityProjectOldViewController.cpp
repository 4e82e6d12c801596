/*
 * Builds the earlier sign-up page once and then lays all of it out again whenever something
 * changes. Loading, a resize, an arrived picture and the model's changed() signal all end in
 * refreshView(), which walks down the page with a running y and picks form, notice or nothing from
 * the model's state. The button goes to signupActivity(), which hands the typed texts to the
 * model; the answer comes back through the model's signals. The controller also feeds the member
 * table, so it has to detach itself from the table before it goes.
 */
#include "activity/signup/ActivityProjectOldViewController.h"

#include "activity/ActivityViews.h"
#include "activity/signup/ActivityProjectOldModel.h"
#include "core/Globals.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace kerav {

namespace {

using ActivityViews::textHeight;

} // namespace

// The empty model keeps m_model usable until setProject() brings the real one, so no method here
// tests it for null.
ActivityProjectOldViewController::ActivityProjectOldViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new ActivityProjectOldModel(nullptr, nullptr, this))
{
    connectModel();
}

ActivityProjectOldViewController::~ActivityProjectOldViewController()
{
    // The table is a child widget and is destroyed later, by the base class, when the overrides it
    // would call here are already gone. Before the page has loaded there is no table.
    if (tableViewUser) {
        tableViewUser->setDataSource(nullptr);
        tableViewUser->setDelegate(nullptr);
    }
}

// Pointers obtained earlier from model() dangle after this call. Deleting the old model also drops
// its connections, so the new one has to be connected again. The page is not laid out here: call
// this before it loads, or follow it with refreshView().
void ActivityProjectOldViewController::setProject(std::shared_ptr<ActivityProjectVo> project,
                                                  std::shared_ptr<BlogVo> activity)
{
    delete m_model;
    m_model = new ActivityProjectOldModel(std::move(project), std::move(activity), this);
    connectModel();
}

void ActivityProjectOldViewController::connectModel()
{
    followModelCallsSmall(m_model, this);
    // The flag alone is not enough: once a sending ends, the button may come back on only if the
    // state is still Form. The button does not exist before the page has loaded.
    connect(m_model, &ServerModel::sendingChanged, this, [this](bool sending) {
        // No second sign-up while one is in flight, from this page or another.
        if (btnSignup)
            btnSignup->setEnabled(m_model->state() == ActivityProjectOldModel::State::Form && !sending);
    });
    connect(m_model, &ActivityProjectOldModel::changed, this, &ActivityProjectOldViewController::refreshView);
}

void ActivityProjectOldViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    setTopNavBarTitle(QStringLiteral("活动报名"));
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    m_scrollView = new ScrollView(this);
    m_scrollView->setAlwaysBounceVertical(true);
    QWidget *page = m_scrollView->contentView();
    // Lets eventFilter() see presses on the empty page, which end the typing.
    page->installEventFilter(this);
    // The sheets draw the rounded boxes; a palette fill would square them.
    viewBK = Views::makeView(page, QRectF());
    viewBK->setObjectName(QStringLiteral("ProjectCard"));
    viewBK->setStyleSheet(QStringLiteral("#ProjectCard { background: %1; border: 0.5px solid %2;"
                                         " border-radius: 6px; }")
                              .arg(skin("Function_BK_Color").name(), skin("Wire_Frame_Color").name()));
    lblProjectName = ActivityViews::wrappingLabel(page, 16, true, skin("Menu_Title_Color"));
    lblProjectDateTime = ActivityViews::wrappingLabel(page, 14, false, skin("Content_Color"));
    viewLine1 = Views::makeView(page, QRectF(), skin("Wire_Frame_Color"));
    imgViewProject = new ImageView(page);
    // A tap on the picture opens it large.
    imgViewProject->setTakesClicks(true);
    imgViewProject->installEventFilter(this);
    lblProjectDesc = ActivityViews::wrappingLabel(page, 15, true, skin("Menu_Title_Color"));
    lblProjectDesc->setText(QStringLiteral("描述："));
    viewSignupBK = Views::makeView(page, QRectF());
    viewSignupBK->setObjectName(QStringLiteral("SignupBox"));
    viewSignupBK->setStyleSheet(
        QStringLiteral("#SignupBox { background: %1; border: 0.5px solid %2;"
                       " border-radius: 6px; }")
            .arg(skin("Table_Selected_Color").name(), skin("Wire_Frame_Color").name()));
    const QStringList titles = {QStringLiteral("真实姓名"), QStringLiteral("电话号码"),
                                QStringLiteral("所属单位"), QStringLiteral("职位名称")};
    for (int i = 0; i < 4; ++i) {
        QLabel *lbl = ActivityViews::wrappingLabel(viewSignupBK, 15, true, skin("Menu_Title_Color"));
        lbl->setText(titles.at(i));
        m_labels << lbl;
        auto *txt = new QLineEdit(viewSignupBK);
        // The tags 501 to 504 follow the order of m_inputs; input() and the keys of dicOffsetY
        // count on the same numbers.
        txt->setProperty("tag", 501 + i);
        txt->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; border: 1px solid %2;"
                           " border-radius: 3px; padding: 0 6px; font-size: 15px; color: %3; }")
                .arg(skin("All_textField_bg_color").name(), skin("Wire_Frame_Color").name(),
                     skin("Menu_Title_Color").name()));
        txt->installEventFilter(this);
        m_inputs << txt;
    }
    // This is a hint for on-screen keyboards and does not restrict the text, so a stored number
    // can hold other characters; dialUrl() tests it before dialling.
    m_inputs.at(1)->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Return walks through the fields. A setFocus() without a reason reports OtherFocusReason,
    // which eventFilter() accepts, so the page also scrolls to a field reached this way.
    for (int i = 0; i < 3; ++i) {
        QLineEdit *next = m_inputs.at(i + 1);
        connect(m_inputs.at(i), &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
    connect(m_inputs.at(3), &QLineEdit::returnPressed, this, [this] { m_inputs.at(3)->clearFocus(); });
    btnSignup = ActivityViews::signupButton(page, QStringLiteral("ProjectOldSignupButton"));
    connect(btnSignup, &Button::clicked, this, &ActivityProjectOldViewController::signupActivity);
    // The controller is both data source and delegate, and refreshView() reloads the table, so
    // both are set before the first layout.
    tableViewUser = new TableView(TableView::Plain, page);
    tableViewUser->setBackgroundColor(FixedColors::kClear);
    tableViewUser->setDataSource(this);
    tableViewUser->setDelegate(this);
    // Laid out at once: the page shows the project from the start.
    refreshView();
}

void ActivityProjectOldViewController::resizeEvent(QResizeEvent *event)
{
    QNavigationViewController::resizeEvent(event);
    refreshView();
}

// Tag 501 gives the first field and 504 the last; other tags, and any tag before the page has
// loaded, give null.
QLineEdit *ActivityProjectOldViewController::input(int tag) const
{
    const int index = tag - 501;
    return index >= 0 && index < m_inputs.size() ? m_inputs.at(index) : nullptr;
}

// Can run any number of times, since it sets frames, texts and visibility afresh. The scroll view
// stands for all the views in the test below: a resize can come before viewDidLoad(), which must
// have made every view by the time it calls this.
void ActivityProjectOldViewController::refreshView()
{
    if (!m_scrollView)
        return;
    const auto project = m_model->project();
    const double w = width();
    const double top = NAV_BAR_HEIGHT;
    Views::setFrame(m_scrollView, QRectF(0, top, w, height() - top));
    // Leaves 25 on each side: a page 375 wide gives texts and picture 325. With a name 20 high the
    // period then starts at 53, the line at 98 and the picture at 108.
    const double inner = w - 50;
    lblProjectName->setText(project->strProjectName);
    double y = 28;
    const double nameH = textHeight(lblProjectName, inner);
    Views::setFrame(lblProjectName, QRectF(25, y, inner, nameH));
    y = 28 + nameH + 5;
    lblProjectDateTime->setText(m_model->periodText());
    Views::setFrame(lblProjectDateTime, QRectF(25, y, inner, 40));
    Views::setFrame(viewLine1, QRectF(25, y + 45, inner, 0.5));
    // Asks for the picture until one has arrived. The callback stores it before laying out again,
    // so that pass starts no further load. A null image is dropped without a new layout, which
    // would otherwise ask for the same picture again at once. The guarded pointer covers a page
    // closed while the picture loads.
    if (imgProject.isNull() && !project->strMaxImageURL.isEmpty()) {
        QPointer<ActivityProjectOldViewController> self(this);
        ImageLoader::shared().load(imgViewProject, QUrl(project->strMaxImageURL),
                                   [self](const QImage &image) {
                                       if (self && !image.isNull()) {
                                           self->imgProject = image;
                                           self->refreshView();
                                       }
                                   });
    }
    const QImage shown =
        imgProject.isNull() ? SkinManage::imageNamed(QStringLiteral("default_image")).toImage() : imgProject;
    imgViewProject->setImage(QPixmap::fromImage(shown));
    const double pictureH = ActivityProjectOldModel::pictureHeight(shown.size(), inner);
    Views::setFrame(imgViewProject, QRectF(25, y + 55, inner, pictureH));
    y = y + 55 + pictureH;
    // An empty description takes no room: y stays at the picture's bottom and the label is hidden.
    if (!project->strProjectDesc.isEmpty()) {
        lblProjectDesc->setText(project->strProjectDesc);
        const double descH = textHeight(lblProjectDesc, inner);
        Views::setFrame(lblProjectDesc, QRectF(25, y + 20, inner, descH));
        y += 20 + descH;
    }
    lblProjectDesc->setVisible(!project->strProjectDesc.isEmpty());
    const double t = y + 20;
    const ActivityProjectOldModel::State state = m_model->state();
    // Filled again for the form alone, so offsets of an earlier layout do not outlive it.
    dicOffsetY.clear();
    if (state == ActivityProjectOldModel::State::Form) {
        viewSignupBK->show();
        // Four rows 63 apart put the fields at 35, 98, 161 and 224 inside the box. The button
        // follows from 272 to 318 and leaves 18 of the 336 below it.
        Views::setFrame(viewSignupBK, QRectF(25, t, inner, 336));
        for (int i = 0; i < 4; ++i) {
            Views::setFrame(m_labels.at(i), QRectF(20, 10 + 63 * i, w - 70, 16));
            Views::setFrame(m_inputs.at(i), QRectF(20, 35 + 63 * i, w - 90, 28));
            // Kept in page coordinates, as the scroll offset is, while the field's own frame
            // counts from the box: the third field, tag 503, lies at t + 161.
            dicOffsetY.insert(501 + i, t + 35 + 63 * i);
        }
        // The one button serves form and notice and moves between their parents. Qt hides a widget
        // when its parent changes, so the show() has to come after this.
        btnSignup->setParent(viewSignupBK);
        btnSignup->show();
        Views::setFrame(btnSignup, QRectF(22, 272, w - 94, 46));
        btnSignup->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        btnSignup->setTitle(QStringLiteral("我要报名"));
        btnSignup->setEnabled(!m_model->isSending());
        y = t + 336;
    } else {
        viewSignupBK->hide();
        const QString title = ActivityProjectOldModel::stateTitle(state);
        btnSignup->setParent(m_scrollView->contentView());
        btnSignup->setVisible(!title.isEmpty());
        if (!title.isEmpty()) {
            // The left edge of 47 is the box's 25 plus the button's 22 within it, so the button
            // keeps its place and width when the form gives way to a notice.
            Views::setFrame(btnSignup, QRectF(47, t, w - 94, 46));
            // As a notice the button lets presses through to the page beneath it; the form branch
            // has to undo this, since the same button is used there.
            btnSignup->setAttribute(Qt::WA_TransparentForMouseEvents, true);
            btnSignup->setEnabled(false);
            btnSignup->setTitle(title);
            y = t + 46;
        }
    }
    if (m_model->showsMembers()) {
        tableViewUser->show();
        // Rows of 40 and a header of 30 fit with 14 to spare: three members need 150 and get 164.
        // The table thus shows all its rows and the page does the scrolling.
        Views::setFrame(tableViewUser, QRectF(25, y + 20, inner, 40.0 * m_model->members().size() + 44));
        tableViewUser->reloadData();
        y += 20 + tableViewUser->height();
    } else {
        tableViewUser->hide();
    }
    // Comes last because the card's height is known only now. Starting at 15 and y high, it ends
    // 15 below the last view, and it must stay behind the views it frames.
    Views::setFrame(viewBK, QRectF(10, 15, w - 20, y));
    viewBK->lower();
    m_scrollView->setContentSize(QSizeF(w, y + 270));
}

bool ActivityProjectOldViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // A field tapped, not the one the window gives the focus to as the
        // screen shows, brings the page to it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *txt = qobject_cast<QLineEdit *>(watched);
        // Focus from the Tab key or from the window becoming active has other reasons and does not
        // scroll. The whole height is passed, as scrollFor() takes the bar off itself.
        if (txt && (reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason)) {
            const double y = dicOffsetY.value(txt->property("tag").toInt());
            if (const auto offset = ActivityProjectOldModel::scrollFor(y, m_scrollView->contentOffset().y(),
                                                                       height(), NAV_BAR_HEIGHT))
                m_scrollView->setContentOffset(QPointF(0, *offset), true);
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == imgViewProject) {
        const QString url = m_model->project()->strMaxImageURL;
        if (!url.isEmpty()) {
            auto *pager = new PhotoPagerViewController(
                std::make_shared<WebPhotoDataSource>(QList<QVariantList>{{QUrl(url)}}), 0);
            navigationController()->pushViewController(pager, true);
        }
    } else if (event->type() == QEvent::MouseButtonPress && m_scrollView &&
               watched == m_scrollView->contentView()) {
        for (QLineEdit *txt : std::as_const(m_inputs))
            txt->clearFocus();
    }
    // The handled events are passed on as well, so a field still takes its focus and a press still
    // reaches its view.
    return QNavigationViewController::eventFilter(watched, event);
}

void ActivityProjectOldViewController::signupActivity()
{
    // The fields fill the struct by position, so m_inputs must keep the order name, phone, work
    // unit, position.
    const ActivityProjectOldModel::Inputs inputs{m_inputs.at(0)->text(), m_inputs.at(1)->text(),
                                                 m_inputs.at(2)->text(), m_inputs.at(3)->text()};
    // Checked here just to decide about the focus: with a field still empty the cursor stays where
    // it is for the user to go on. The model checks again before it sends.
    if (ActivityProjectOldModel::check(inputs).isEmpty()) {
        for (QLineEdit *txt : std::as_const(m_inputs))
            txt->clearFocus();
    }
    m_model->signup(inputs);
}

void ActivityProjectOldViewController::backButtonClicked()
{
    // The form opens empty: any text in it was typed.
    const bool typed = std::any_of(m_inputs.cbegin(), m_inputs.cend(),
                                   [](QLineEdit *txt) { return !txt->text().isEmpty(); });
    // The state and the sending count too, because the fields keep their text after they are
    // hidden. Once the sign-up is on its way or has succeeded, that text is no longer unsaved work
    // and leaving needs no question.
    if (!Common::mayDropEdits(
            m_model->state() == ActivityProjectOldModel::State::Form && !m_model->isSending() && typed, this))
        return;
    QNavigationViewController::backButtonClicked();
}

int ActivityProjectOldViewController::numberOfRows(TableView *, int)
{
    return int(m_model->members().size());
}

TableViewCell *ActivityProjectOldViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCell(QStringLiteral("ActivityProjectCell"));
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Subtitle, QStringLiteral("ActivityProjectCell"));
        cell->setBackgroundColor(skin("Function_BK_Color"));
        cell->setSelectedBackgroundColor(skin("Table_Selected_Color"));
        QPalette palette = cell->textLabel()->palette();
        palette.setColor(QPalette::WindowText, skin("Menu_Title_Color"));
        cell->textLabel()->setPalette(palette);
    }
    // A reused cell still carries another member's name, so the text is set for every row, even to
    // empty when the row lies past the end. The colours are the same for all rows and are set
    // once, when the cell is made.
    const auto member = m_model->members().value(indexPath.row);
    QFont font = cell->textLabel()->font();
    font.setPixelSize(15);
    cell->textLabel()->setFont(font);
    cell->textLabel()->setText(member ? member->strUserName : QString());
    return cell;
}

QWidget *ActivityProjectOldViewController::viewForHeader(TableView *, int)
{
    auto *header = Views::makeView(nullptr, QRectF(0, 0, width(), 30), FixedColors::kClear);
    QLabel *lbl = ActivityViews::wrappingLabel(header, 16, false, skin("Content_Color"));
    lbl->setText(QStringLiteral("已报名用户:"));
    Views::setFrame(lbl, QRectF(0, 0, width() - 50, 30));
    return header;
}

void ActivityProjectOldViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const auto member = m_model->members().value(indexPath.row);
    if (!member)
        return;
    const bool creator = m_model->isCreator();
    // The dial button has index 0 for the creator, but so has the single button others get. The
    // handler therefore tests who is looking as well as the index.
    auto *alert =
        creator ? new AlertView(QString(), m_model->memberText(*member), nullptr, QStringLiteral("拨号？"),
                                {QStringLiteral("取消")})
                : new AlertView(QString(), m_model->memberText(*member), nullptr, QStringLiteral("确定"), {});
    alert->setObjectName(QStringLiteral("ProjectMemberAlert"));
    // Copied, so the answer does not depend on the member list, which may change while the alert
    // is open.
    const QString phone = member->strPhoneNumber;
    connect(alert, &AlertView::clickedButtonAtIndex, this, [creator, phone](int index) {
        if (index != 0 || !creator)
            return;
        // A number such as "138-0000" gives no address, and the tap then just closes the alert.
        if (const auto url = ActivityProjectOldModel::dialUrl(phone))
            QDesktopServices::openUrl(*url);
    });
    alert->show(window());
}

} // namespace kerav
