/*
 * Shows and drives the editing page around EditShareBodyModel: the text view edits the model's
 * document directly, while link and video changes come back as signals that redraw the area below
 * the text. The page may be given its text, link and video before its views exist, so the layout
 * and refresh methods return early until viewDidLoad() has built them and then run once there.
 * Text changes lead through updateTextViewHeight() to layoutBody(), which places everything from
 * m_bodyHeight and m_keyboardHeight. m_settingText marks changes made by code, so that these do
 * not count as the user's typing.
 */
#include "publish/share/EditShareBodyViewController.h"

#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "publish/share/PublishTextView.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/faces/InlinePictureHandler.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/pickers/PicturePicking.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "video/VideoNotices.h"
#include "video/VideoPreviewView.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace kerav {

namespace {
constexpr double kMargin = 12;
// Room kept under the link when the body scrolls to show it.
constexpr int kLinkGap = 12;

// The type is tested first because the cast to QMouseEvent is valid just for mouse events. Acting
// on the release makes a tap count when the button comes up.
bool isClick(QEvent *event)
{
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
}
} // namespace

EditShareBodyViewController::EditShareBodyViewController(QWidget *parent) : CommonViewController(parent)
{
    connect(&m_model, &EditShareBodyModel::linkChanged, this,
            &EditShareBodyViewController::refreshBottomView);
    connect(&m_model, &EditShareBodyModel::videoChanged, this,
            &EditShareBodyViewController::refreshBottomView);
    // The bar item may not exist before viewDidLoad(), which then reads doneEnabled() itself, so a
    // change missed here is not lost.
    connect(&m_model, &EditShareBodyModel::doneEnabledChanged, this, [this](bool enabled) {
        if (rightBtnItem())
            rightBtnItem()->setEnabled(enabled);
    });
    followModelCalls(&m_model, this);
    // Calls the base class's version, not the override: the published text still differs from the
    // opened one, and the override would ask whether to drop it.
    connect(&m_model, &EditShareBodyModel::answered, this, [this] { CommonViewController::backForePage(); });
    InlinePictureHandler::install(m_model.document());
    // The recorder's video, by its address.
    NotificationCenter::defaultCenter().addObserver(
        VideoNotices::kCompletedVideoCapture, this, [this](const Notification &notification) {
            const QVariant object = notification.object;
            m_model.setVideo(object.canConvert<QUrl>() ? object.toUrl().toString(QUrl::PreferLocalFile)
                                                       : object.toString());
        });
}

EditShareBodyViewController::~EditShareBodyViewController()
{
    // The panel is a child of the window, not of this page, so it would otherwise outlive the page
    // with a delegate pointing to it. If the window has deleted it already, the QPointer is null
    // and the delete does nothing.
    delete m_inPutView;
    // The body view shows the model's document, which goes first.
    delete m_txtViewBody;
}

void EditShareBodyViewController::setText(const QTextDocument *body, const QString &link)
{
    // Replacing the document's content fires textChanged; the flag keeps that from reaching
    // userEdited(), so the done button keeps its state.
    m_settingText = true;
    m_model.setText(body, link);
    m_settingText = false;
    updateTextViewHeight();
}

void EditShareBodyViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // The title, placeholder, done title and tool buttons are read from the mode once, while the
    // page loads, so the mode has to be set before that.
    setTitle(m_model.title());
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(m_model.doneTitle()));
    rightBtnItem()->setEnabled(m_model.doneEnabled());
    const QColor field = SkinManage::colorNamed(QStringLiteral("All_textField_bg_color"));
    Views::setBackgroundColor(view(), field);

    m_scrollViewContent = new QScrollArea(view());
    m_scrollViewContent->setFrameShape(QFrame::NoFrame);
    m_scrollViewContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollViewContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area must not resize its content, since layoutBody() computes the container's
    // size itself.
    m_scrollViewContent->setWidgetResizable(false);
    m_viewContainer = Views::makeView(nullptr, QRectF(0, 0, kScreenWidth, 600), field);
    m_scrollViewContent->setWidget(m_viewContainer);

    m_txtViewBody = new PublishTextView(m_viewContainer);
    m_txtViewBody->setObjectName(QStringLiteral("txtViewBody"));
    m_txtViewBody->setDocument(m_model.document());
    m_txtViewBody->setPlaceholderText(m_model.placeholder());
    m_txtViewBody->setColors(QStringLiteral("share_text_textColor"),
                             QStringLiteral("share_text_placeholderColor"),
                             QStringLiteral("All_textField_bg_color"));
    // The signal also fires for changes made by code. The height has to follow those too, but just
    // the user's own edits may switch the done button.
    connect(m_txtViewBody, &QTextEdit::textChanged, this, [this] {
        updateTextViewHeight();
        if (!m_settingText)
            m_model.userEdited();
    });

    m_viewBottom = Views::makeView(m_viewContainer, QRectF(), field);
    // The empty area under the text takes taps through eventFilter(), so a tap there puts the
    // caret at the end of the text.
    m_viewBottom->installEventFilter(this);
    const double w = kScreenWidth - 2 * kMargin;
    m_viewSepLine = Views::makeView(m_viewBottom, QRectF(kMargin, kMargin, w, 0.5),
                                    SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    m_viewLinkContainer = Views::makeView(m_viewBottom, QRectF(kMargin, kMargin, w, 70),
                                          SkinManage::colorNamed(QStringLiteral("link_bg")));
    m_viewLinkContainer->setObjectName(QStringLiteral("viewLinkContainer"));
    m_viewLinkContainer->installEventFilter(this);
    auto *icon = new ImageView(SkinManage::imageNamed(QStringLiteral("share_link")), m_viewLinkContainer);
    Views::setFrame(icon, QRectF(10, 10, 50, 50));
    auto *label = new Label(QStringLiteral("文章链接"), m_viewLinkContainer);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    label->setPalette(palette);
    Views::setFrame(label, QRectF(70, 10, w - 80, 50));

    // The video's tile: a tap previews it, the corner button removes it.
    auto *tile = new VideoPreviewView(
        QRectF(kMargin, kMargin, w, w),
        [this] {
            // checkVideo() may answer null, and then no player is presented.
            if (ViewController *player = Routes::checkVideo(m_model.video()))
                presentViewController(new CommonNavigationController(player), true);
        },
        [this] { m_model.removeVideo(); }, m_viewBottom);
    tile->setObjectName(QStringLiteral("videoTile"));
    m_videoTile = tile;

    buildToolBar();
    KeyboardService &keyboard = KeyboardService::shared();
    // Showing and changing frame both pass the keyboard's final height, so a keyboard that changes
    // size while open moves the bar as well. Hiding passes 0, which brings the bar back to the
    // bottom.
    connect(&keyboard, &KeyboardService::keyboardWillShow, this,
            [this](const KeyboardService::Event &event) { keyboardMoved(event.frameEnd.height()); });
    connect(&keyboard, &KeyboardService::keyboardWillChangeFrame, this,
            [this](const KeyboardService::Event &event) { keyboardMoved(event.frameEnd.height()); });
    connect(&keyboard, &KeyboardService::keyboardWillHide, this,
            [this](const KeyboardService::Event &) { keyboardMoved(0); });
    // A link or video set before loading found no views to refresh, so they are brought up to date
    // here. layoutBody() has to precede updateTextViewHeight(), which wraps the text to the width
    // of the laid out text view.
    refreshBottomView();
    layoutBody();
    updateTextViewHeight();
}

void EditShareBodyViewController::buildToolBar()
{
    m_toolBar =
        Views::makeView(view(), QRectF(), SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    m_toolBar->setObjectName(QStringLiteral("publicToolView"));
    const QColor wire = SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color"));
    Views::makeView(m_toolBar, QRectF(0, 0, kScreenWidth, 0.5), wire);
    const bool answer = m_model.mode() == EditShareBodyModel::Answer;
    const QStringList images = {QStringLiteral("public_camera"), QStringLiteral("public_pic"),
                                QStringLiteral("public_link")};
    // An answer has no link button. On a screen 360 wide its two buttons take 180 each, and a
    // share's three take 120 each.
    const int count = answer ? 2 : 3;
    const double slot = kScreenWidth / count;
    for (int i = 0; i < count; ++i) {
        auto *button = new Button(m_toolBar);
        button->setObjectName(QStringLiteral("toolButton%1").arg(i));
        button->setImage(SkinManage::imageNamed(images.at(i)));
        Views::setFrame(button, QRectF(slot * i, 0, slot, kToolBarHeight));
        // The loop index is the number toolButtonAction() switches on, so the order of the images
        // and its cases must stay in step.
        connect(button, &QAbstractButton::clicked, this, [this, i] { toolButtonAction(i); });
        // Dividers stand between buttons, so the first button has none on its left.
        if (i > 0)
            Views::makeView(m_toolBar, QRectF(slot * i, 10, 0.5, kToolBarHeight - 20), wire);
        if (i == 2)
            m_linkButton = button;
    }
}

void EditShareBodyViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    layoutBody();
    m_txtViewBody->moveCursor(QTextCursor::End);
    m_txtViewBody->setFocus();
    // The link is scrolled into view first and the caret's line second, so when both do not fit,
    // the caret wins.
    showLink();
    // The caret's line stays in sight above the bar.
    m_scrollViewContent->ensureVisible(0, int(m_txtViewBody->y() + m_txtViewBody->cursorRect().bottom()), 0,
                                       40);
}

void EditShareBodyViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutBody();
}

void EditShareBodyViewController::layoutBody()
{
    // Resizing can happen before viewDidLoad(). This one check covers the other views used below,
    // as they are built in the same pass.
    if (!m_scrollViewContent)
        return;
    const double w = width();
    const double h = height();
    // With a height of 700 and a keyboard of 300, the bar's top is 700 - 44 - 300 = 356: the text
    // scrolls in 0 to 356 and the bar ends at 400, where the keyboard begins.
    const double barTop = h - kToolBarHeight - m_keyboardHeight;
    Views::setFrame(m_toolBar, QRectF(0, barTop, w, kToolBarHeight));
    m_toolBar->raise();
    Views::setFrame(m_scrollViewContent, QRectF(0, 0, w, barTop));
    // The text view reaches 4 points past the margin on both sides: at a width of 360 it starts at
    // 8 and is 344 wide.
    Views::setFrame(m_txtViewBody, QRectF(kMargin - 4, 4, w - 2 * (kMargin - 4), m_bodyHeight));
    // The area below the text keeps its height whatever the keyboard does, and is held at zero or
    // more on a small screen.
    const double bottomHeight = qMax(kScreenHeight - 128 - NAV_BAR_HEIGHT, 0.0);
    Views::setFrame(m_viewBottom, QRectF(0, 4 + m_bodyHeight, w, bottomHeight));
    m_viewContainer->resize(int(w), int(4 + m_bodyHeight + bottomHeight));
}

void EditShareBodyViewController::keyboardMoved(double height)
{
    m_keyboardHeight = height;
    layoutBody();
}

void EditShareBodyViewController::updateTextViewHeight()
{
    if (!m_txtViewBody)
        return;
    // The document has to be wrapped at the view's inner width before fittingHeight() is asked, as
    // the height depends on where the lines break.
    m_txtViewBody->document()->setTextWidth(Views::frame(m_txtViewBody).width() -
                                            2 * m_txtViewBody->frameWidth());
    const double grown = EditShareBodyModel::grownHeight(m_txtViewBody->fittingHeight(), m_bodyHeight);
    if (grown < 0)
        return;
    // Stored before the layout, which reads it; the stored value also makes the next call with the
    // same text answer negative and stop early.
    m_bodyHeight = grown;
    layoutBody();
    m_scrollViewContent->ensureWidgetVisible(m_txtViewBody, 0, 60);
}

void EditShareBodyViewController::refreshBottomView()
{
    // The model's signals can arrive before the views are built; viewDidLoad() calls this again.
    if (!m_viewBottom)
        return;
    const double w = kScreenWidth - 2 * kMargin;
    const bool link = !m_model.link().isEmpty();
    const bool video = !m_model.video().isEmpty();
    m_viewSepLine->setVisible(link || video);
    // The video tile starts at 24 without a link, and at 24 + 70 + 12 = 106 below a link card.
    double next = 24;
    m_viewLinkContainer->setVisible(link);
    if (link) {
        Views::setFrame(m_viewLinkContainer, QRectF(kMargin, 24, w, 70));
        next = 24 + 70 + 12;
        showLink();
    }
    m_videoTile->setVisible(video);
    if (video) {
        Views::setFrame(m_videoTile, QRectF(kMargin, next, w, w));
        // The address is set again just when it differs, so a change of the link alone does not
        // reload the tile.
        if (m_videoTile->videoFileURL() != m_model.video())
            m_videoTile->setVideoFileURL(m_model.video());
    }
}

// Visibility is asked relative to m_viewBottom, because isVisible() would answer false for a shown
// card while the page itself is not yet on screen.
void EditShareBodyViewController::showLink()
{
    // The body scrolls so that the link, under the text, shows whole above
    // the tool bar.
    if (m_viewLinkContainer && m_viewLinkContainer->isVisibleTo(m_viewBottom))
        m_scrollViewContent->ensureWidgetVisible(m_viewLinkContainer, 0, kLinkGap);
}

bool EditShareBodyViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the click here. Otherwise a tap on the link card could go on to the area
    // behind it and move the caret too.
    if (isClick(event)) {
        if (watched == m_viewLinkContainer) {
            tapToDeleteLinkAction();
            return true;
        }
        if (watched == m_viewBottom) {
            m_txtViewBody->moveCursor(QTextCursor::End);
            m_txtViewBody->setFocus();
            return true;
        }
    }
    return CommonViewController::eventFilter(watched, event);
}

void EditShareBodyViewController::toolButtonAction(int index)
{
    switch (index) {
    case 0: {
        m_txtViewBody->clearFocus();
        if (m_model.mode() == EditShareBodyModel::Answer) {
            pickPictures(true);
            return;
        }
        // The answer counts the listed choices from 1: 1 takes a photo, 2 records a video, and
        // other answers do nothing.
        const int chosen = Common::ask(QString(), QStringLiteral("取消"),
                                       {QStringLiteral("拍照"), QStringLiteral("小视频")}, this);
        if (chosen == 1) {
            pickPictures(true);
        } else if (chosen == 2) {
            if (ViewController *recorder = Routes::videoCapture(m_model.video())) {
                CommonNavigationController::presentWithoutBar(this, recorder);
            }
        }
        return;
    }
    case 1:
        pickPictures(false);
        return;
    // The mode is checked here as well, since this method is public and can be called with 2
    // although an answer's bar has no such button.
    default:
        if (m_model.mode() == EditShareBodyModel::ShareBody)
            openLinkPanel();
    }
}

void EditShareBodyViewController::pickPictures(bool camera)
{
    // A picker that is still there blocks a second one; the QPointer becomes null once the picker
    // is deleted.
    if (m_picker)
        return;
    if (camera && !ImagePicker::cameraOrTell())
        return;
    const auto source = camera ? ImagePicker::SourceTypeCamera : ImagePicker::SourceTypePhotoLibrary;
    PicturePicking::present(m_picker, this, source, !camera, [this](const PickedImageList &images) {
        QList<QImage> pictures;
        // Pictures beyond the limit are dropped in picked order: of 12 picked, the first 9 go in.
        for (const PickedImage &image : images.mid(0, EditShareBodyModel::kMaxPicturesPicked))
            pictures << image.image;
        appendTextAttachment(m_model.storePictures(pictures));
    });
}

void EditShareBodyViewController::appendTextAttachment(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // The insertion is not counted as typing, so pictures alone do not enable the done button; the
    // user's next edit does.
    m_settingText = true;
    // Before the view exists there is no caret of the user's, and a fresh cursor on the document
    // inserts at its start.
    QTextCursor cursor = m_txtViewBody ? m_txtViewBody->textCursor() : QTextCursor(m_model.document());
    const int caret = m_model.insertPictures(cursor.position(), paths, kScreenWidth - 24);
    m_settingText = false;
    if (m_txtViewBody) {
        // The caret goes behind the last picture's line break, so typing continues on the line
        // below it.
        cursor.setPosition(caret);
        m_txtViewBody->setTextCursor(cursor);
        m_txtViewBody->setFocus();
    }
    updateTextViewHeight();
}

void EditShareBodyViewController::openLinkPanel()
{
    m_txtViewBody->clearFocus();
    QWidget *host = window();
    // The panel is built once and kept for later openings, so just its size, values and text are
    // renewed below.
    if (!m_inPutView) {
        m_inPutView = new InPutView(QRect(QPoint(), host->size()), host);
        m_inPutView->setObjectName(QStringLiteral("inPutView"));
        m_inPutView->delegate = this;
        m_inPutView->initView();
        m_inPutView->hideFaceAndPhotoButtons();
        m_inPutView->setTitle(QStringLiteral("链接"));
        m_inPutView->setSendTitle(QStringLiteral("确定"));
    }
    // The window may have been resized since the panel was made, so its geometry is set at each
    // opening.
    m_inPutView->setGeometry(QRect(QPoint(), host->size()));
    m_inPutView->show();
    m_inPutView->raise();
    m_inPutView->initInputViewControlValue();
    // The current link goes in after the panel's values are initialised, so that it is what the
    // user starts from.
    m_inPutView->setText(m_model.link());
}

void EditShareBodyViewController::completeSend(const QString &text)
{
    switch (m_model.sendLink(text)) {
    // The panel is not cancelled here, so the refused text can be corrected; the model still holds
    // its earlier link.
    case EditShareBodyModel::LinkResult::Invalid:
        Common::tipAlert(EditShareBodyModel::kInvalidLink);
        return;
    case EditShareBodyModel::LinkResult::Removed:
    case EditShareBodyModel::LinkResult::Accepted:
        if (m_inPutView)
            m_inPutView->doCancel();
        return;
    }
}

void EditShareBodyViewController::previewAttachedPhoto(const QString &path)
{
    auto *viewer = new PhotoPagerViewController(
        std::make_shared<WebPhotoDataSource>(QList<QVariantList>{{path, path}}), 0);
    viewer->setBShowToolBarBtn(false);
    // The viewer is created without a parent. The navigation controller receives it, and when
    // there is none it has to be deleted here or it would leak.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(viewer, true);
    else
        delete viewer;
}

void EditShareBodyViewController::tapToDeleteLinkAction()
{
    // Deleting is choice 1; other answers keep the link. The card disappears through linkChanged
    // and refreshBottomView().
    if (Common::ask(QStringLiteral("删除链接"), QStringLiteral("取消"), {QStringLiteral("删除")}, this) == 1)
        m_model.removeLink();
}

void EditShareBodyViewController::completeAction()
{
    if (m_model.mode() == EditShareBodyModel::Answer) {
        // The page stays open while the answer is sent and is left when the model emits
        // answered().
        m_model.publishAnswer();
        return;
    }
    if (delegate) {
        // Marks the video as the composer's before the page goes. Without this, the model's
        // destructor would treat a newly recorded file as its own and remove it.
        m_model.videoHandedBack();
        // The delegate gets the model's own document, not a copy, so it has to take what it needs
        // while the editor still exists.
        delegate->completedEditShareBody(m_model.document(), m_model.video(), m_model.link());
    }
    // The base class's version leaves without asking, since the edits have been handed over.
    CommonViewController::backForePage();
}

void EditShareBodyViewController::backForePage()
{
    // An answer on its way is no draft: leaving lets it travel on.
    if (!Common::mayDropEdits(!m_model.isBusy() && m_model.hasEdits(), this))
        return;
    CommonViewController::backForePage();
}

} // namespace kerav
