/*
 * Lays out an activity post as one scrolling page: title, HTML body, points line, attachments,
 * then the meeting form or the project list, and the author. refreshView() does the whole layout
 * from the top down, and runs again when the post is loaded, a sign-up succeeds, the projects
 * change or the body has been measured. Each section's layout method takes its top and returns the
 * height it used. Form inputs are found by tag, 501 to 505 for the fixed ones and from 2000 for
 * the custom ones. The model keeps the post and the custom values, so views can be rebuilt freely.
 */
#include "activity/signup/ActivityDetailOldViewController.h"

#include "activity/ActivityNotices.h"
#include "activity/ActivityViews.h"
#include "activity/signup/ActivityDetailOldModel.h"
#include "core/CommonDate.h"
#include "core/CommonFile.h"
#include "core/CommonImage.h"
#include "core/Globals.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/AttachmentVo.h"
#include "core/model/DepartmentVo.h"
#include "core/model/FieldVo.h"
#include "core/model/FileVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/files/FileBrowserViewController.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/FullScreenWebViewController.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace kerav {

namespace {

// Both the fixed and the custom inputs are made here, so they look alike.
QLineEdit *field(QWidget *parent)
{
    auto *txt = new QLineEdit(parent);
    txt->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2;"
                                      " border-radius: 3px; padding: 0 6px; font-size: 15px; color: %3; }")
                           .arg(skin("All_textField_bg_color").name(), skin("Wire_Frame_Color").name(),
                                skin("Menu_Title_Color").name()));
    return txt;
}

using ActivityViews::textHeight;
// At most this many measures of one body: a page whose height never settles
// keeps the last one.
constexpr int kMaxMeasures = 3;

// A project's status as its row says it.
std::pair<QString, QColor> projectStatus(qint64 status)
{
    switch (status) {
    case 1:
        return {QStringLiteral("报名已经结束"), skin("Content_Color")};
    case 2:
        return {QStringLiteral("报名尚未开始"), skin("Signup_Soon_Color")};
    case 3:
        return {QStringLiteral("报名正在进行"), skin("Signup_Open_Color")};
    // An unknown status gives an empty text and an invalid colour.
    default:
        return {};
    }
}

// A project row is a button in a styled box, where a label's palette gives
// way to the style: its labels take their colours by style sheet.
void colourRowLabel(QLabel *label, const QColor &text, const QColor &ground = FixedColors::kClear)
{
    label->setStyleSheet(
        QStringLiteral("color: %1; background: %2;").arg(FixedColors::css(text), FixedColors::css(ground)));
}

} // namespace

ActivityDetailOldViewController::ActivityDetailOldViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new ActivityDetailOldModel(this))
{
    followModelCallsSmall(m_model, this);
    // The button is null until viewDidLoad() has run, while the model can already report a
    // sending.
    connect(m_model, &ServerModel::sendingChanged, this, [this](bool sending) {
        // No second sign-up while one is in flight, from this page or another.
        if (btnSignup)
            btnSignup->setEnabled(m_model->meetingState() == ActivityDetailOldModel::MeetingState::Open &&
                                  !sending);
    });
    connect(m_model, &ActivityDetailOldModel::loaded, this, &ActivityDetailOldViewController::refreshView);
    // A success is shown through the same full layout as a loaded post, which turns the form into
    // the closed button.
    connect(m_model, &ActivityDetailOldModel::signedUp, this, &ActivityDetailOldViewController::refreshView);
}

ActivityDetailOldViewController::~ActivityDetailOldViewController() = default;

// Has to come before viewDidLoad(): without a post both the load and the layout there return at
// once.
void ActivityDetailOldViewController::setBlog(std::shared_ptr<BlogVo> blog)
{
    m_model->setPost(std::move(blog));
}

void ActivityDetailOldViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    setTopNavBarTitle(QStringLiteral("活动"));
    Views::setBackgroundColor(this, skin("Function_BK_Color"));
    NotificationCenter::defaultCenter().addObserver(ActivityNotices::kPublishNewComment, this,
                                                    [this](const auto &) { m_model->publishNewComment(); });
    m_scrollView = new ScrollView(this);
    m_scrollView->setAlwaysBounceVertical(true);
    Views::setBackgroundColor(m_scrollView, skin("Page_BK_Color"));
    QWidget *page = m_scrollView->contentView();
    // A press on the bare page takes the focus from the inputs, see eventFilter().
    page->installEventFilter(this);
    // The sheet draws the rounded card; a palette fill would square it.
    viewContainer = Views::makeView(page, QRectF());
    viewContainer->setObjectName(QStringLiteral("DetailCard"));
    viewContainer->setStyleSheet(QStringLiteral("#DetailCard { background: %1; border: 0.5px solid %2;"
                                                " border-radius: 6px; }")
                                     .arg(skin("Function_BK_Color").name(), skin("Wire_Frame_Color").name()));
    lblArticleTitle = ActivityViews::wrappingLabel(page, 16, true, skin("Menu_Title_Color"));
    viewLine1 = Views::makeView(page, QRectF(), skin("Wire_Frame_Color"));
    webViewContent = new ContentWebView(page);
    // Only the post's own HTML, without its scripts; links come out here.
    webViewContent->setContentOnly(true);
    // The body does not scroll by itself: it is made as tall as its content and the page scrolls
    // as a whole.
    webViewContent->setScrollBarsShown(false);
    webViewContent->setPageBackgroundColor(skin("Function_BK_Color"));
    // A failed load is not measured and keeps the height it had.
    connect(webViewContent, &ContentWebView::loadFinished, this, [this](bool ok) {
        if (ok)
            measureBody();
    });
    connect(webViewContent, &ContentWebView::linkClicked, this, &ActivityDetailOldViewController::openLink);
    connect(webViewContent, &ContentWebView::tapped, this,
            &ActivityDetailOldViewController::handleWebViewImage);
    lblActivityRemark = ActivityViews::wrappingLabel(page, 14, false, skin("Accent_Deep_Color"));
    viewAttachmentContainer = Views::makeView(page, QRectF());
    viewProjectList = Views::makeView(page, QRectF());
    viewMeetingContainer = Views::makeView(page, QRectF(), skin("Table_Selected_Color"));
    // Stays hidden until refreshView() finds that the post is a meeting.
    viewMeetingContainer->hide();
    const QStringList titles = {QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("电话"),
                                QStringLiteral("邮箱"), QStringLiteral("所属公司")};
    for (int i = 0; i < titles.size(); ++i) {
        QLabel *lbl = ActivityViews::wrappingLabel(viewMeetingContainer, 15, true, skin("Menu_Title_Color"));
        lbl->setText(titles.at(i));
        m_labels << lbl;
        QLineEdit *txt = field(viewMeetingContainer);
        // Name, gender, phone, email and company get the tags 501 to 505, so the index in m_inputs
        // is the tag less 501. The event filter and the scroll offsets go by these tags.
        txt->setProperty("tag", 501 + i);
        txt->installEventFilter(this);
        m_inputs << txt;
    }
    // Gender and company are chosen, never typed.
    m_inputs.at(1)->setReadOnly(true);
    m_inputs.at(4)->setReadOnly(true);
    // The hints steer an on-screen keyboard; the typed text is judged by the model's check at
    // sign-up.
    m_inputs.at(2)->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_inputs.at(3)->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // Return leads on through the form: the name opens the gender sheet, the phone moves to the
    // email, and the email opens the company picker.
    connect(m_inputs.at(0), &QLineEdit::returnPressed, this, [this] { doSelectGender(); });
    connect(m_inputs.at(2), &QLineEdit::returnPressed, this, [this] { m_inputs.at(3)->setFocus(); });
    connect(m_inputs.at(3), &QLineEdit::returnPressed, this, [this] { doSelectPickerView(); });
    // Holds the custom fields, which layoutMeeting() makes anew at each layout of the open form.
    viewFieldContainer = Views::makeView(viewMeetingContainer, QRectF());
    btnSignup = ActivityViews::signupButton(viewMeetingContainer, QStringLiteral("MeetingSignupButton"));
    connect(btnSignup, &Button::clicked, this, &ActivityDetailOldViewController::signupMeeting);
    imageHead = new ImageView(page);
    imageHead->setContentMode(ImageView::ScaleAspectFill);
    imageHead->setCornerRadius(3);
    lblName = ActivityViews::wrappingLabel(page, 17, false, skin("Menu_Title_Color"));
    lblTime = ActivityViews::wrappingLabel(page, 13, false, skin("Share_Time"));
    lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // A child of the screen, not of the page, so the bar stays put while the page scrolls.
    viewBottom = Views::makeView(this, QRectF(), skin("ShareView_Bottom_bg"));
    btnPraise = new Button(Button::Custom, viewBottom);
    btnForward = new Button(Button::Custom, viewBottom);
    btnComment = new Button(Button::Custom, viewBottom);
    const QStringList images = {QStringLiteral("btn_share_praise"), QStringLiteral("tab_reply_forward"),
                                QStringLiteral("btn_share_comment")};
    // Same order as the pictures above, since both are read by one index.
    const QList<Button *> buttons = {btnPraise, btnForward, btnComment};
    for (int i = 0; i < 3; ++i) {
        buttons.at(i)->setImage(SkinManage::imageNamed(images.at(i)));
        buttons.at(i)->setTitleColor(skin("Share_Praise_Txt_Color"));
    }
    btnForward->setTitle(QStringLiteral("转发"));
    connect(btnForward, &Button::clicked, this, &ActivityDetailOldViewController::doForward);
    m_model->load();
    // Shows the post handed in by setBlog() at once; the answer to the load lays it out again.
    refreshView();
}

QLineEdit *ActivityDetailOldViewController::input(int tag) const
{
    // Tag 501 gives the first input and 505 the last; 500 or 506 gives null.
    const int index = tag - 501;
    return index >= 0 && index < m_inputs.size() ? m_inputs.at(index) : nullptr;
}

void ActivityDetailOldViewController::refreshView()
{
    const auto post = m_model->post();
    // Callers may come before viewDidLoad() or without a post.
    if (!m_scrollView || !post)
        return;
    const double w = width();
    const double top = NAV_BAR_HEIGHT;
    // The last 50 points belong to the bottom bar.
    Views::setFrame(m_scrollView, QRectF(0, top, w, height() - top - 50));
    Views::setFrame(viewBottom, QRectF(0, height() - 50, w, 50));
    const double third = w / 3;
    const QList<Button *> buttons = {btnPraise, btnForward, btnComment};
    for (int i = 0; i < 3; ++i)
        Views::setFrame(buttons.at(i), QRectF(third * i, 0, third, 50));
    // The content keeps 25 points on each side: a screen 375 wide leaves 325.
    const double inner = w - 50;
    lblArticleTitle->setText(post->strTitle);
    const double titleH = textHeight(lblArticleTitle, inner);
    Views::setFrame(lblArticleTitle, QRectF(25, 28, inner, titleH));
    // From here y is the bottom of what is laid out so far, in the page's coordinates. A title 20
    // high puts the line at 28 + 20 + 5 = 53.
    double y = 28 + titleH + 5;
    Views::setFrame(viewLine1, QRectF(25, y, inner, 0.5));
    Views::setFrame(webViewContent, QRectF(17, y + 5, w - 33, nWebViewHeight));
    const QString html = m_model->html();
    // The body is set only when it changed. Setting it at each layout would load the web page
    // again, and the measure after that load calls this method once more.
    if (html != m_shownHtml) {
        m_shownHtml = html;
        // A new body gets its own count of measures.
        m_measures = 0;
        webViewContent->setHtml(html);
    }
    y += 5 + nWebViewHeight;
    const QString remark = m_model->remarkText();
    lblActivityRemark->setText(remark);
    lblActivityRemark->setVisible(!remark.isEmpty());
    // Without a points line no gap is left for it.
    if (!remark.isEmpty()) {
        const double h = textHeight(lblActivityRemark, inner);
        Views::setFrame(lblActivityRemark, QRectF(25, y + 5, inner, h));
        y += 5 + h;
    }
    y += layoutAttachments(y);
    // A post shows either the meeting form or the project list, and the other box is hidden.
    if (m_model->showsMeeting()) {
        viewProjectList->hide();
        y += layoutMeeting(y);
    } else {
        viewMeetingContainer->hide();
        y += 15;
        y += layoutProjects(y);
    }
    y += 20;
    Views::setFrame(imageHead, QRectF(25, y, 40, 40));
    // The placeholder picture is handed along with the address of the author's own.
    ImageLoader::shared().loadInto(imageHead, QUrl(post->vestImg),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(post->strCreateByName);
    Views::setFrame(lblName, QRectF(70, y + 11.5, inner - 160, 20));
    lblTime->setText(Common::getDateTimeAndNoSecond(post->strCreateDate));
    Views::setFrame(lblTime, QRectF(w - 175, y + 11.5, 150, 20));
    y += 40;
    // The card starts at 15 and ends 5 below the author's picture plus that start, and the page
    // ends 15 further down. With y at 500 the card runs from 15 to 520 and the page is 535 high.
    Views::setFrame(viewContainer, QRectF(10, 15, w - 20, y + 5));
    // The card shares its parent with the texts it frames, so it has to lie beneath them.
    viewContainer->lower();
    m_scrollView->setContentSize(QSizeF(w, y + 35));
    btnPraise->setTitle(QStringLiteral("赞 %1").arg(post->nPraiseCount));
    btnComment->setTitle(QStringLiteral("评论 %1").arg(post->nCommentCount));
}

void ActivityDetailOldViewController::measureBody()
{
    // A height of 2 or more counts as measured. A height of 1 is what an empty answer leaves, so a
    // later load may measure again.
    if (nWebViewHeight >= 2 || m_measures >= kMaxMeasures) {
        isHideActivity(true);
        return;
    }
    ++m_measures;
    // The script answers later, when the page may already be closed; the guarded pointer is then
    // null.
    QPointer<ActivityDetailOldViewController> self(this);
    webViewContent->runJavaScript(QStringLiteral("document.body.scrollHeight;"), ContentWebView::World::App,
                                  [self](const QVariant &value) {
                                      if (!self)
                                          return;
                                      // An answer that is no number converts to 0 and is raised to
                                      // 1.
                                      self->nWebViewHeight = qMax(1, int(value.toDouble()));
                                      // Everything below the body moves with its height, so the
                                      // whole page is laid out again. The unchanged HTML is not
                                      // set a second time.
                                      self->refreshView();
                                      self->isHideActivity(true);
                                  });
}

// Makes the rows anew and returns their total height. A row takes 57 points, a gap of 10 and 47
// for itself, so the third one starts at 10 + 2 * 57 = 124.
double ActivityDetailOldViewController::layoutAttachments(double y)
{
    // Only the direct children are deleted, because each row takes its own labels with it. A
    // recursive list would name those labels as well and delete them twice.
    qDeleteAll(viewAttachmentContainer->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const auto post = m_model->post();
    const auto &files = post->aryAttachmentList;
    const double w = width() - 50;
    Views::setFrame(viewAttachmentContainer, QRectF(25, y, w, 57.0 * files.size()));
    for (int i = 0; i < files.size(); ++i) {
        const auto &file = files.at(i);
        // A missing record leaves its slot blank, since the height counts it too.
        if (!file)
            continue;
        auto *row = new Button(Button::Custom, viewAttachmentContainer);
        row->setObjectName(QStringLiteral("AttachmentRow"));
        row->setBackgroundColor(skin("link_bg"));
        row->setBackgroundColor(skin("Table_Selected_Color"), Button::Highlighted);
        row->setCornerRadius(3);
        Views::setFrame(row, QRectF(0, 10 + 57 * i, w, 47));
        auto *icon = new ImageView(row);
        icon->setImage(SkinManage::imageNamed(Common::getFileIconImageByName(file->strAttachmentName)));
        Views::setFrame(icon, QRectF(8, 7.5, 32, 32));
        QLabel *name = ActivityViews::wrappingLabel(row, 14, false, skin("Menu_Title_Color"));
        name->setWordWrap(false);
        // Cut in the middle, so that the file's extension stays readable.
        name->setText(
            QFontMetricsF(name->font()).elidedText(file->strAttachmentName, Qt::ElideMiddle, w - 80));
        Views::setFrame(name, QRectF(48, 5, w - 80, 20));
        QLabel *size = ActivityViews::wrappingLabel(row, 12, false, skin("Share_Time"));
        size->setText(ActivityDetailOldModel::attachmentSizeText(file->lAttachmentSize));
        Views::setFrame(size, QRectF(48, 25, w - 80, 16));
        // A press on the icon or a label has to reach the row's button beneath it.
        for (QWidget *child : row->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The lambda holds its own share of the record, so it stays valid when a reload replaces
        // the post.
        connect(row, &Button::clicked, this, [this, file] {
            auto vo = std::make_shared<FileVo>();
            vo->strID = file->strID;
            vo->strName = file->strAttachmentName;
            vo->strFileURL = file->strAttachmentURL;
            vo->lFileSize = file->lAttachmentSize;
            auto *browser = new FileBrowserViewController;
            browser->setM_fileVo(vo);
            navigationController()->pushViewController(browser, true);
        });
        // A child added to a parent already on screen stays hidden until it is shown.
        row->show();
    }
    return 57.0 * files.size();
}

void ActivityDetailOldViewController::setProjects(const QList<std::shared_ptr<ActivityProjectVo>> &projects)
{
    aryProjectList = projects;
    // The author line and the card below depend on the list's height, so the whole page is laid
    // out again.
    refreshView();
}

// Makes the project box anew and returns its height, so the caller can place what follows.
double ActivityDetailOldViewController::layoutProjects(double y)
{
    qDeleteAll(viewProjectList->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    viewProjectList->show();
    const double w = width() - 50;
    // Without projects the box holds just its heading. Three projects give 40 + 3 * 64 + 10 = 242.
    const double height = aryProjectList.isEmpty() ? 50 : 40 + 64.0 * aryProjectList.size() + 10;
    Views::setFrame(viewProjectList, QRectF(25, y, w, height));
    viewProjectList->setObjectName(QStringLiteral("ProjectBox"));
    // The rule names the box, so its border and fill do not pass on to the rows and labels inside.
    viewProjectList->setStyleSheet(
        QStringLiteral("#ProjectBox { background: %1; border: 0.5px solid %2;"
                       " border-radius: 6px; }")
            .arg(skin("Table_Selected_Color").name(), skin("Wire_Frame_Color").name()));
    QLabel *heading = ActivityViews::wrappingLabel(viewProjectList, 16, true, skin("Menu_Title_Color"));
    heading->setText(QStringLiteral("报名项目"));
    Views::setFrame(heading, QRectF(15, 10, width() - 80, 22));
    heading->show();
    for (int i = 0; i < aryProjectList.size(); ++i) {
        const auto project = aryProjectList.at(i);
        if (!project)
            continue;
        auto *row = new Button(Button::Custom, viewProjectList);
        row->setObjectName(QStringLiteral("ProjectRow"));
        row->setBackgroundColor(skin("Function_BK_Color"));
        row->setCornerRadius(6);
        // Rows are 48 high and 64 apart, which leaves 16 between them: the first starts at 40, the
        // second at 104.
        Views::setFrame(row, QRectF(10, 40 + 64.0 * i, w - 20, 48));
        QLabel *name = ActivityViews::wrappingLabel(row, 15, false, skin("Menu_Title_Color"));
        name->setWordWrap(false);
        name->setText(project->strProjectName);
        // Set after the label is made, because its palette colour does not hold inside the styled
        // box.
        colourRowLabel(name, skin("Menu_Title_Color"));
        Views::setFrame(name, QRectF(10, 4, w - 120, 20));
        const auto [statusText, statusColor] = projectStatus(project->nStatus);
        QLabel *state = ActivityViews::wrappingLabel(row, 12, false, statusColor);
        state->setText(statusText);
        colourRowLabel(state, statusColor);
        Views::setFrame(state, QRectF(10, 26, w - 120, 16));
        QLabel *count = ActivityViews::wrappingLabel(row, 12, false, FixedColors::kOnFill);
        count->setText(QStringLiteral("%1 人").arg(project->nSignupCount));
        count->setAlignment(Qt::AlignCenter);
        colourRowLabel(count, FixedColors::kOnFill, skin("Swipe_Button_Color"));
        // The badge is as wide as its text plus 10 and grows to the left. With w at 325 it ends at
        // 275 in the row, and the arrow starts at 280.
        const double countW = QFontMetricsF(count->font()).horizontalAdvance(count->text()) + 10;
        Views::setFrame(count, QRectF(w - 20 - 30 - countW, 14, countW, 20));
        auto *arrow = new ImageView(row);
        arrow->setImage(SkinManage::imageNamed(QStringLiteral("arrow_gray_right")));
        // The square picture kept square, in the 14 points the arrow was given.
        arrow->setContentMode(ImageView::ScaleAspectFit);
        Views::setFrame(arrow, QRectF(w - 20 - 25, 17, 14, 14));
        for (QWidget *child : row->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The project is kept from the time of the layout, while the post is read at the click and
        // so is the latest one.
        connect(row, &Button::clicked, this, [this, project] {
            if (ViewController *page = Routes::activityProject(project, m_model->post()))
                navigationController()->pushViewController(page, true);
        });
        row->show();
    }
    return height;
}

// Places the sign-up form, or just the button with the reason why there is none, and returns the
// height used.
double ActivityDetailOldViewController::layoutMeeting(double y)
{
    const auto post = m_model->post();
    const double w = width();
    viewMeetingContainer->show();
    // All fixed fields are hidden first; only the open form shows them again, so none remain after
    // a sign-up.
    for (QLabel *lbl : std::as_const(m_labels))
        lbl->hide();
    for (QLineEdit *txt : std::as_const(m_inputs))
        txt->hide();
    const ActivityDetailOldModel::MeetingState state = m_model->meetingState();
    btnSignup->setTitle(ActivityDetailOldModel::meetingTitle(state));
    // The offsets hold for one layout: they change with y, and a custom field may be gone. A tag
    // without an entry reads as 0.
    dicOffsetY.clear();
    // The button alone: 20 above it, 46 for itself and 22 below.
    double height = 88;
    if (state != ActivityDetailOldModel::MeetingState::Open) {
        viewFieldContainer->hide();
        // The button now serves as a label that says why no sign-up is possible.
        btnSignup->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        btnSignup->setEnabled(false);
        Views::setFrame(btnSignup, QRectF(22, 20, w - 94, 46));
    } else {
        // Each fixed field takes 63 points. The fifth input starts at 55 + 4 * 63 = 307 and ends
        // at 335, which is where the custom fields begin.
        for (int i = 0; i < m_inputs.size(); ++i) {
            m_labels.at(i)->show();
            m_inputs.at(i)->show();
            Views::setFrame(m_labels.at(i), QRectF(20, 30 + 63 * i, w - 70, 16));
            Views::setFrame(m_inputs.at(i), QRectF(20, 55 + 63 * i, w - 90, 28));
            // Kept in the page's coordinates for fieldOffset(), hence the added y: with y at 400
            // the company input (505) lies at 707.
            dicOffsetY.insert(501 + i, y + 55 + 63 * i);
        }
        // The custom inputs are made again; what was typed comes back from
        // the model.
        qDeleteAll(m_customInputs);
        m_customInputs.clear();
        // Takes the labels that are left. The inputs were deleted before this, so they are no
        // longer among the children and are not deleted twice.
        qDeleteAll(viewFieldContainer->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        const auto &fields = post->aryMeetingField;
        viewFieldContainer->setVisible(!fields.isEmpty());
        Views::setFrame(viewFieldContainer, QRectF(0, 335, w - 50, 63.0 * fields.size()));
        for (int i = 0; i < fields.size(); ++i) {
            QLabel *lbl =
                ActivityViews::wrappingLabel(viewFieldContainer, 15, true, skin("Menu_Title_Color"));
            // A missing field keeps an empty label and its slot, so the positions agree with those
            // signup() reads the values by.
            lbl->setText(fields.at(i) ? fields.at(i)->strName : QString());
            Views::setFrame(lbl, QRectF(20, 10 + 63 * i, w - 70, 16));
            lbl->show();
            QLineEdit *txt = field(viewFieldContainer);
            txt->setProperty("tag", 2000 + i);
            txt->setText(m_model->fieldValue(i));
            // textEdited comes from the user's typing alone, so the text put back above is not
            // written to the model again.
            connect(txt, &QLineEdit::textEdited, m_model,
                    [this, i](const QString &text) { m_model->setFieldValue(i, text); });
            txt->installEventFilter(this);
            Views::setFrame(txt, QRectF(20, 35 + 63 * i, w - 90, 28));
            txt->show();
            m_customInputs << txt;
            // The container's top at 335 and the input's 35 within it: with y at 400 the first
            // custom input lies at 770, the second at 833.
            dicOffsetY.insert(2000 + i, y + 335 + 35 + 63 * i);
        }
        btnSignup->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // A layout can happen while a sign-up is on its way; the button must not come back on
        // then.
        btnSignup->setEnabled(!m_model->isSending());
        // Two custom fields put the button at 335 + 126 + 20 = 481. It ends at 527, and the height
        // of 549 leaves 22 below it.
        Views::setFrame(btnSignup, QRectF(22, 335 + 63 * fields.size() + 20, w - 94, 46));
        height = 335 + 63 * fields.size() + 88;
    }
    Views::setFrame(viewMeetingContainer, QRectF(25, y, w - 50, height));
    return height;
}

void ActivityDetailOldViewController::doForward()
{
    const auto message = m_model->forwardMessage();
    // Without a post there is no message, and without a message or a page from the route nothing
    // opens.
    ViewController *compose = message ? Routes::publishMessage(2, message) : nullptr;
    if (!compose)
        return;
    CommonNavigationController::presentWithoutBar(this, compose);
}

void ActivityDetailOldViewController::doSelectGender()
{
    // Takes the focus from the text inputs before the sheet covers the form.
    for (QLineEdit *txt : std::as_const(m_inputs))
        txt->clearFocus();
    auto *sheet = new AlertView(QStringLiteral("性别修改"), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("男"), QStringLiteral("女")});
    sheet->setObjectName(QStringLiteral("GenderSheet"));
    QPointer<ActivityDetailOldViewController> self(this);
    // The choices answer with 1 and 2 in the order given above; any other index leaves the gender
    // as it was.
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        if (self && index == 1)
            self->chooseGender(QStringLiteral("男"));
        else if (self && index == 2)
            self->chooseGender(QStringLiteral("女"));
    });
    sheet->show(window());
}

void ActivityDetailOldViewController::chooseGender(const QString &gender)
{
    // The text is also what the model turns into the form's number, so it has to be exactly "男" or
    // "女".
    m_inputs.at(1)->setText(gender);
}

// Opens the company wheel, which is made on first use and kept for the next time.
void ActivityDetailOldViewController::doSelectPickerView()
{
    for (QLineEdit *txt : std::as_const(m_inputs))
        txt->clearFocus();
    // 505 is the company input, which should stay in view while the wheel is open.
    fieldOffset(505);
    if (!m_picker) {
        m_picker = new CustomPicker(QRectF(0, height() - 260, width(), 260), this, this);
        m_picker->setObjectName(QStringLiteral("DepartmentPicker"));
    }
    // Set at each opening, since the screen may have changed its size since the wheel was made.
    Views::setFrame(m_picker, QRectF(0, height() - 260, width(), 260));
    m_picker->pickerView->reloadAllComponents();
    const auto departments = m_model->departments();
    // Puts the wheel on the company chosen before, found by its id because its row may have
    // changed with the list. Without a choice the loop does not run and the wheel stays where it
    // was.
    for (int i = 0; i < departments.size() && !strDepartmentID.isEmpty(); ++i) {
        if (departments.at(i) && departments.at(i)->strDepartmentID == strDepartmentID) {
            m_picker->pickerView->selectRow(i, 0, true);
            break;
        }
    }
    m_picker->raise();
    setPickerHidden(false);
}

void ActivityDetailOldViewController::setPickerHidden(bool hidden)
{
    if (m_picker) {
        m_picker->setVisible(!hidden);
        // The action handed over is the cancel path, which leaves the chosen company unchanged.
        Sheets::setOpen(m_picker, !hidden, [this] { cancelPickerButtonClick(m_picker); });
    }
    // The bar and the wheel share the bottom of the screen, so one shows when the other does not.
    viewBottom->setVisible(hidden);
    // The page ends above the wheel while it shows.
    const double top = NAV_BAR_HEIGHT;
    const double bottom = hidden ? height() - 50 : height() - 216;
    Views::setFrame(m_scrollView, QRectF(0, top, width(), bottom - top));
}

void ActivityDetailOldViewController::donePickerButtonClick(CustomPicker *picker)
{
    Q_UNUSED(picker)
    setPickerHidden(true);
    // Checked after the wheel is hidden, so that Done closes it even when there is no company to
    // choose.
    if (m_model->departments().isEmpty())
        return;
    chooseDepartment(picker->getSelectedRowNum());
    picker->pickerView->reloadComponent(0);
}

void ActivityDetailOldViewController::cancelPickerButtonClick(CustomPicker *)
{
    setPickerHidden(true);
}

int ActivityDetailOldViewController::numberOfRowsInComponent(PickerView *, int)
{
    // The rows are read from the current user at each question, not from a copy made at opening.
    return int(m_model->departments().size());
}

QString ActivityDetailOldViewController::titleForRow(PickerView *, int row, int)
{
    const auto departments = m_model->departments();
    // The list may have become shorter since the wheel counted its rows; such a row, or a missing
    // record, gets an empty title.
    if (row < 0 || row >= departments.size() || !departments.at(row))
        return QString();
    return departments.at(row)->strDepartmentName;
}

void ActivityDetailOldViewController::chooseDepartment(int row)
{
    const auto departments = m_model->departments();
    if (row < 0 || row >= departments.size() || !departments.at(row))
        return;
    // The id goes into the sign-up and the name is only shown, so the two are set together.
    strDepartmentID = departments.at(row)->strDepartmentID;
    m_inputs.at(4)->setText(departments.at(row)->strDepartmentName);
}

void ActivityDetailOldViewController::fieldOffset(int tag)
{
    // An unknown tag gives 0.
    const double y = dicOffsetY.value(tag);
    // Scrolls when the input lies in the lowest 252 points of the page's area or below it. If
    // height() less NAV_BAR_HEIGHT is 700, the limit is 448: an unscrolled input at 707 is past it
    // and the page moves to 627, which leaves the input 80 from the top.
    if (y - m_scrollView->contentOffset().y() > height() - NAV_BAR_HEIGHT - 252)
        m_scrollView->setContentOffset(QPointF(0, y - 80), true);
}

// Watches the fixed inputs, the custom inputs and the bare page.
bool ActivityDetailOldViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *txt = qobject_cast<QLineEdit *>(watched)) {
        const int tag = txt->property("tag").toInt();
        if (event->type() == QEvent::MouseButtonPress && tag == 502) {
            doSelectGender();
            // The press ends here, so the read-only input does not take the focus; the company
            // input below works the same way.
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && tag == 505) {
            doSelectPickerView();
            return true;
        }
        // Covers focus by press, by Tab and by Return from another input, for the custom fields
        // too.
        if (event->type() == QEvent::FocusIn)
            fieldOffset(tag);
    } else if (event->type() == QEvent::MouseButtonPress && m_scrollView &&
               watched == m_scrollView->contentView()) {
        for (QLineEdit *txt : std::as_const(m_inputs))
            txt->clearFocus();
        for (QLineEdit *txt : std::as_const(m_customInputs))
            txt->clearFocus();
    }
    // Presses on other inputs and all other events go on their usual way.
    return QNavigationViewController::eventFilter(watched, event);
}

void ActivityDetailOldViewController::signupMeeting()
{
    // The order is that of the struct's members. The company goes in as its id, since the input
    // shows just the name; the custom values are already in the model.
    const ActivityDetailOldModel::Inputs inputs{m_inputs.at(0)->text(), m_inputs.at(1)->text(),
                                                m_inputs.at(2)->text(), m_inputs.at(3)->text(),
                                                strDepartmentID};
    // This check only decides whether to put the focus and the wheel away. The model checks again
    // and shows the refusal, and a refused form keeps its focus for the correction.
    if (ActivityDetailOldModel::check(inputs).isEmpty()) {
        for (QLineEdit *txt : std::as_const(m_inputs))
            txt->clearFocus();
        // The wheel goes as the sign-up is sent.
        if (m_picker && m_picker->isVisible())
            setPickerHidden(true);
    }
    m_model->signup(inputs);
}

void ActivityDetailOldViewController::handleWebViewImage(const QPointF &position)
{
    // A drag over the body is the page's and never reaches here (the drag
    // arbiter takes it).
    // A picture's larger address ("img-max") when it names one, else its own.
    const QString script =
        QStringLiteral("(function(){var e=document.elementFromPoint(%1,%2);if(!e)return '';"
                       "var m=e.getAttribute('img-max');return m?String(m):(e.src?String(e.src):'');})()")
            .arg(position.x())
            .arg(position.y());
    // The page may be closed before the script answers.
    QPointer<ActivityDetailOldViewController> self = this;
    webViewContent->runJavaScript(script, ContentWebView::World::App, [self](const QVariant &value) {
        if (self && !value.toString().isEmpty())
            self->previewImage(value.toString());
    });
}

void ActivityDetailOldViewController::previewImage(const QString &address)
{
    if (!navigationController())
        return;
    // A set of one picture, with the same address for both of its values.
    auto *viewer = new PhotoPagerViewController(
        std::make_shared<WebPhotoDataSource>(QList<QVariantList>{{address, address}}), 0);
    navigationController()->pushViewController(viewer, true);
}

void ActivityDetailOldViewController::openLink(const QUrl &url)
{
    const QString address = url.toString();
    if (address.isEmpty())
        return;
    // A link that askToCall() takes over opens no page.
    if (Common::askToCall(url, this))
        return;
    auto *page = new FullScreenWebViewController;
    page->setUrlFile(url);
    navigationController()->pushViewController(page, true);
}

void ActivityDetailOldViewController::backButtonClicked()
{
    // A sign-up form typed in (it opens empty) asks before its text goes.
    const auto typed = [](const QList<QLineEdit *> &inputs) {
        return std::any_of(inputs.cbegin(), inputs.cend(),
                           [](QLineEdit *txt) { return !txt->text().isEmpty(); });
    };
    // Asks only while the form is open and holds some text, in a fixed or a custom input. A
    // sign-up on its way no longer counts as an edit, as its values have been sent.
    const bool edited = m_model->showsMeeting() &&
                        m_model->meetingState() == ActivityDetailOldModel::MeetingState::Open &&
                        !m_model->isSending() && (typed(m_inputs) || typed(m_customInputs));
    // A refusal keeps the user on the page with the form as it was.
    if (!Common::mayDropEdits(edited, this))
        return;
    // A comment was published while the page was shown, so the activity list, which listens for
    // this notice, loads from page 1 again.
    if (m_model->returnRefresh())
        NotificationCenter::defaultCenter().postNotification(ActivityNotices::kRefreshActivityList);
    QNavigationViewController::backButtonClicked();
}

} // namespace kerav
