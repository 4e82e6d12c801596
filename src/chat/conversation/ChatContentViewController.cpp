/*
 * Runs one conversation screen: a message list above an input bar, with a model that holds the
 * messages and does the sending. viewDidLoad builds the model, the voice playback, the list and
 * the bar, and joins them; the user's actions go down to the model or the voice object, and the
 * model's signals come back to reload the list, empty the box or redraw the back button. The chat
 * has to be set before the view loads, because the model is built from it there. The text in the
 * box is saved as a draft at several moments, the last of them in the destructor.
 */
#include "chat/conversation/ChatContentViewController.h"

#include "chat/ChatCountDao.h"
#include "chat/ChatNotices.h"
#include "chat/conversation/ChatContentCell.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatDrafts.h"
#include "chat/conversation/ChatPostImageView.h"
#include "chat/conversation/ChatVoicePlayback.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/group/ChatInfoViewController.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/ChatContentVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/RepeatingTimer.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/AppState.h"
#include "ui/UiNotices.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/files/FileBrowserViewController.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/pickers/PicturePicking.h"
#include "ui/screens/Routes.h"
#include "ui/views/GrowingTextView.h"

#include <QDir>
#include <QFontDatabase>
#include <QPointer>
#include <QTextDocument>
#include <QUrl>

namespace kerav {

ChatContentViewController::ChatContentViewController(QWidget *parent) : QNavigationViewController(parent)
{}

// Takes the screen apart in a fixed order: save what needs the box and the model, cut the
// callbacks that lead back here, then tell the sessions list. It also has to work when the view
// was never loaded, hence the null tests.
ChatContentViewController::~ChatContentViewController()
{
    // Comes first because it reads the box's document and asks the model where the unsent text
    // begins.
    keepDraft();
    // The contentsChanged handler starts the draft timer through this object, so a change to the
    // document during teardown must not reach it.
    if (faceToolBar && faceToolBar->textView)
        faceToolBar->textView->document()->disconnect(this);
    if (tableViewChat) {
        // The list asks this object for rows and heights; without these two lines it could still
        // call into a controller that is being destroyed.
        tableViewChat->setDataSource(nullptr);
        tableViewChat->setDelegate(nullptr);
    }
    if (m_voice)
        m_voice->stopAudioPlaying();
    // The preview is created with the window, not this screen, so it is deleted here rather than
    // left showing after the chat is gone.
    delete m_preview;
    QDir(ChatContentModel::chatFilePath()).removeRecursively();
    // Without a model this is false and the notice below still goes out, as a local refresh.
    const bool fromServer = m_model && m_model->bReturnRefresh;
    // A send still out tells the list once it is answered.
    if (!m_model || !m_model->hasSendOut())
        NotificationCenter::defaultCenter().postNotification(
            ChatNotices::kRefreshChatList,
            QVariantMap{{ChatNotices::kRefreshPara,
                         fromServer ? ChatNotices::kFromServer : ChatNotices::kFromLocal}});
    // The handlers registered in viewDidLoad capture this object, so they must be gone before it
    // is.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Call this before the view loads. A later call changes only the pointer held here, while the
// model keeps the chat it was constructed with.
void ChatContentViewController::setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat)
{
    m_chatObjectVo = chat;
}

// Title of the back button for a total of unread messages: 0 or less gives the bare name, 5 gives
// "(5)" after it, 99 gives "(99)", and from 100 on it reads "(99+)".
QString ChatContentViewController::backTitle(qint64 unread)
{
    const QString name = QStringLiteral("消息");
    if (unread >= 100)
        return QStringLiteral("\u3000 %1(99+)").arg(name);
    if (unread >= 1)
        return QStringLiteral("\u3000 %1(%2)").arg(name).arg(unread);
    return QStringLiteral("\u3000 ") + name;
}

void ChatContentViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    // An empty chat stands in for a null one, because the code below and the button handlers read
    // its fields without testing the pointer.
    if (!m_chatObjectVo)
        m_chatObjectVo = std::make_shared<ChatObjectVo>();
    m_model = new ChatContentModel(m_chatObjectVo, this);
    m_voice = new ChatVoicePlayback(this);
    const bool single = m_model->isSingle();
    makeRightButton();

    NotificationCenter &center = NotificationCenter::defaultCenter();
    // A notification object that is no map turns into an empty map here, so handlePush has to cope
    // with missing keys.
    center.addObserver(ChatNotices::kPushRefreshChatContent, this,
                       [this](const Notification &n) { m_model->handlePush(n.object.toMap()); });
    center.addObserver(UiNotices::kPaste, this,
                       [this](const Notification &n) { doCustomPasteNotify(n.object.value<QObject *>()); });
    center.addObserver(ChatNotices::kRefreshChatContent, this, [this](const Notification &n) {
        // One notice serves two requests, told apart by the kRefreshPara entry; any other value is
        // ignored.
        const QVariantMap para = n.object.toMap();
        const QString what = para.value(ChatNotices::kRefreshPara).toString();
        if (what == ChatNotices::kRefreshData)
            m_model->refreshData();
        else if (what == ChatNotices::kRefreshTitle)
            setTopNavBarTitle(para.value(ChatNotices::kTitle).toString());
    });
    // Its group left, from its settings or after them: its sends would fail.
    center.addObserver(ChatNotices::kGroupExited, this, [this](const Notification &n) {
        // A chat without a group node ID is ruled out first, since its empty ID would equal an
        // empty notice. The screen need not be on top: being anywhere in the navigation stack is
        // enough, as when its settings page covers it.
        NavigationController *navigation = navigationController();
        if (!m_chatObjectVo->strGroupNodeID.isEmpty() &&
            n.object.toString() == m_chatObjectVo->strGroupNodeID && navigation &&
            navigation->viewControllers().contains(this))
            ChatListViewController::popBackTo(navigation);
    });
    if (KeyboardService::shared().isVisible())
        KeyboardService::shared().hide();

    QWidget *root = view();
    Views::setBackgroundColor(root, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    setTopNavBarTitle(single ? m_chatObjectVo->strNAME : m_chatObjectVo->strGroupName);
    tableViewChat = new TableView(TableView::Plain, root);
    // Only the starting frame: toolBarYOffsetChange later sizes the list to the offset the bar
    // reports.
    Views::setFrame(tableViewChat,
                    QRectF(0, NAV_BAR_HEIGHT, kScreenWidth, kScreenHeight - NAV_BAR_HEIGHT - 45));
    tableViewChat->setSeparatorStyle(TableView::SeparatorNone);
    tableViewChat->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewChat->setRefreshEnabled(true);
    tableViewChat->setDataSource(this);
    tableViewChat->setDelegate(this);
    // A tap, a sideways swipe or any drag on the list closes the keyboard.
    connect(tableViewChat, &TableView::willBeginDragging, this, [this] { faceToolBar->dismissKeyBoard(); });
    connect(tableViewChat, &TableView::tapped, this, [this] { faceToolBar->dismissKeyBoard(); });
    connect(tableViewChat, &TableView::refreshRequested, this, [this] {
        // A pull asks for older messages, so it no longer counts as the first load.
        m_model->bFirstLoad = false;
        // The completion runs even when no request starts, so the refresh indicator does not stay
        // on. It may run after the list was destroyed, which is why it holds a guarded pointer.
        m_model->loadDataTask([table = QPointer<TableView>(tableViewChat)] {
            if (table)
                table->endRefreshing();
        });
    });

    faceToolBar = std::make_unique<FaceToolBar>(QRectF(0, 0, kScreenWidth, kScreenHeight), root);
    faceToolBar->delegateFaceToolBar = this;
    faceToolBar->dismissKeyBoard();
    const QColor function = SkinManage::colorNamed(QStringLiteral("Function_BK_Color"));
    Views::setBackgroundColor(faceToolBar->viewContainer, function);
    Views::setBackgroundColor(faceToolBar->scrollViewMore, function);
    if (SkinManage::getCurrentSkin() == 1)
        faceToolBar->toolBar->setImage(QPixmap());
    Views::setBackgroundColor(faceToolBar->toolBar, function);
    const QColor page = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    const QColor text = SkinManage::colorNamed(QStringLiteral("Menu_Title_Color"));
    const QString border =
        FixedColors::css(SkinManage::colorNamed(QStringLiteral("Chat_Input_Border_Color")));
    // The three-argument arg() fills all the places in one pass. name() gives the colour as
    // #RRGGBB, so any transparency of the page and text colours is dropped.
    faceToolBar->textView->setStyleSheet(
        QStringLiteral("QTextEdit { border: 1px solid %1; border-radius: 5px; background: %2; color: %3;"
                       " padding-left: 5px; padding-right: 5px; }")
            .arg(border, page.name(), text.name()));

    // What was typed here before and not sent is back in the box, and kept
    // once typing rests: a quit app finds it again too.
    QTextDocument *box = faceToolBar->textView->document();
    // Restored before contentsChanged is connected, so putting the old draft back does not itself
    // start the draft timer. The box's height is then refreshed to fit the restored text.
    if (ChatDrafts::restore(m_model->unreadKey(), box))
        faceToolBar->textView->refreshHeight();
    // The timer repeats, but keepDraft stops it on each run, so a pause in typing saves once and
    // not over and over.
    m_draftTimer = RepeatingTimer::create(this);
    connect(m_draftTimer, &RepeatingTimer::timeout, this, &ChatContentViewController::keepDraft);
    connect(box, &QTextDocument::contentsChanged, this, [this] { m_draftTimer->start(kDraftKeepMs); });

    followModelCallsSmall(m_model, this);
    connect(m_model, &ChatContentModel::listChanged, this, &ChatContentViewController::listChanged);
    connect(m_model, &ChatContentModel::unreadTotalChanged, this, &ChatContentViewController::makeBackButton);
    // The text sent leaves the box; what was typed after it stays.
    connect(m_model, &ChatContentModel::textSent, this, [this](const QString &before, const QString &sent) {
        ChatContentModel::removeSentText(faceToolBar->textView->document(), before, sent);
    });
    // A send's state moves the start of the draft. With "abc" out and "de" typed after it, the
    // draft is "de"; if that only send fails, unsentFrom() goes back to 0 and the draft is "abcde"
    // again.
    connect(m_model, &ChatContentModel::textsOutChanged, this, &ChatContentViewController::keepDraft);
    connect(m_voice, &ChatVoicePlayback::reloadRequested, tableViewChat, &TableView::reloadData);
    // While locked, the list lets mouse events pass through it, so it reacts to neither taps nor
    // drags.
    connect(m_voice, &ChatVoicePlayback::listLockChanged, this,
            [this](bool locked) { tableViewChat->setAttribute(Qt::WA_TransparentForMouseEvents, locked); });
    connect(m_voice, &ChatVoicePlayback::tipRequested, this,
            [this](const QString &text) { Common::bubbleTip(text, view()); });

    // The two avatars arrive in the background; rows drawn before show them
    // once they come.
    const auto me = Common::getCurrentUserVo();
    ImageLoader::shared().load(tableViewChat, QUrl(me ? me->strHeadImageURL : QString()),
                               [this](const QImage &image) {
                                   // A failed load leaves the pixmap as it was. Cells receive the
                                   // pixmaps in cellForRow, so rows already drawn need the reload
                                   // below to show a new one.
                                   if (image.isNull())
                                       return;
                                   imgHeadSelf = QPixmap::fromImage(image);
                                   tableViewChat->reloadData();
                               });
    ImageLoader::shared().load(faceToolBar->toolBar, QUrl(m_chatObjectVo->strIMGURL),
                               [this](const QImage &image) {
                                   if (image.isNull())
                                       return;
                                   imgHeadOther = QPixmap::fromImage(image);
                                   tableViewChat->reloadData();
                               });

    // Removed before makeBackButton counts the unread messages, so that this chat's own messages
    // are not in the total on its back button.
    ChatCountDao::removeObjectByKey(m_model->unreadKey());
    center.postNotification(ChatNotices::kUnreadChanged);
    makeBackButton();
    RepeatingTimer::once(kFirstLoadDelayMs, this, [this] {
        // Set at the moment of loading, because a pull during the delay would have cleared it.
        m_model->bFirstLoad = true;
        m_model->loadDataTask();
    });
}

void ChatContentViewController::viewWillAppear(bool animated)
{
    QNavigationViewController::viewWillAppear(animated);
    // Chat pushes reach this screen only while it is the page on screen.
    AppState::setCurrentPageName(AppState::PAGE_CHAT_CONTENT);
    if (faceToolBar)
        faceToolBar->dismissKeyBoard();
}

// Runs also when another page is pushed over the chat, so the draft is saved then and not only
// when the screen is destroyed.
void ChatContentViewController::viewWillDisappear(bool animated)
{
    QNavigationViewController::viewWillDisappear(animated);
    AppState::setCurrentPageName(AppState::PAGE_OTHER);
    keepDraft();
}

// Saves the unsent part of the box under the chat's unread key. The draft timer, a change in the
// texts out, the screen's disappearance and the destructor all call it, so it must stand being
// called repeatedly and before the view has loaded.
void ChatContentViewController::keepDraft()
{
    if (m_draftTimer)
        m_draftTimer->stop();
    if (!m_model || !faceToolBar || !faceToolBar->textView)
        return;
    const QTextDocument *text = faceToolBar->textView->document();
    // A text on its way is no draft: its answer takes it from the box.
    ChatDrafts::keep(m_model->unreadKey(), *text, m_model->unsentFrom(text));
}

// Builds a new button each time, since both its title and its width depend on the unread total.
// Called on load and whenever the model reports a changed total.
void ChatContentViewController::makeBackButton()
{
    const QString title = backTitle(ChatCountDao::getUnseenChatSumNum());
    Button *back = Utils::leftButtonWithTitle(title, QRectF(), this, [this] { backButtonClicked(); });
    // Measured in the button's own font, so that the title keeps clear of it.
    const double width = Common::getStringSize(title, back->font(), QSizeF(100000, 20)).width();
    // Short titles share one width and longer ones get 105 more than their text: a text 48 wide
    // gives a button of 120, one 60 wide gives 165.
    Views::setFrame(back, Utils::getNavLeftBtnFrame(QSizeF(width <= 48 ? 120 : width + 105, 76)));
    setLeftBarButton(back);
    changeTitleFrameByBackBtn();
}

// The rejected state outranks the chat type when the icon is chosen. Icon and size are fixed when
// the button is made.
void ChatContentViewController::makeRightButton()
{
    const bool reject = m_chatObjectVo->bReject;
    const QString name =
        reject ? QStringLiteral("chatNotPush_white")
               : (m_chatObjectVo->nType == ChatSessionTypeSingle ? QStringLiteral("chat_single_info")
                                                                 : QStringLiteral("chat_group_info"));
    const QSizeF size = reject ? QSizeF(100, 76) : QSizeF(86, 66);
    setRightBarButton(
        Utils::buttonWithImage(SkinManage::imageNamed(name), Utils::getNavRightBtnFrame(size), this, [this] {
            // Tested again on each tap, because the chat may have become rejected after the button
            // was drawn.
            if (m_chatObjectVo->bReject) {
                Common::tipAlert(QStringLiteral("您已不在该聊天组"));
                return;
            }
            auto *details = new ChatInfoViewController;
            details->setM_chatObjectVo(m_chatObjectVo);
            // Pushing hands the details page over to the navigation controller; without one nobody
            // would own it, so it is deleted.
            if (navigationController())
                navigationController()->pushViewController(details, true);
            else
                delete details;
        }));
}

// The reload has to come first, because the scroll goes by the new row count and content height.
void ChatContentViewController::listChanged(bool scrollToEnd, bool animated)
{
    tableViewChat->reloadData();
    if (scrollToEnd)
        scrollToEndIfTaller(animated);
}

// Leaves a list that fits its view where it is. The row test also guards the index, which would be
// -1 for an empty list.
void ChatContentViewController::scrollToEndIfTaller(bool animated)
{
    const int rows = numberOfRows(tableViewChat, 0);
    if (rows > 0 && tableViewChat->contentHeight() > tableViewChat->height())
        tableViewChat->scrollToRow(IndexPath{0, rows - 1}, TableView::PositionBottom, animated);
}

// Time of the message above a row, empty for row 0. Both cellForRow and heightForRow take it from
// here; if they used different times, a row's measured height might not match what its cell draws.
QString ChatContentViewController::previousTime(int row) const
{
    return row > 0 ? m_model->messageAt(row - 1)->strChatTime : QString();
}

// Answers 0 until the model exists, so the list can be asked at any time.
int ChatContentViewController::numberOfRows(TableView *, int)
{
    return m_model ? m_model->messageCount() : 0;
}

TableViewCell *ChatContentViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<ChatContentCell *>(tableView->dequeueReusableCell(ChatContentCell::kReuseIdentifier));
    if (!cell) {
        cell = new ChatContentCell;
        ++cellsCreated;
    }
    // A reused cell still carries the values of the row it showed before, so everything is set
    // again for both new and reused cells.
    cell->imgHeadSelf = imgHeadSelf;
    cell->imgHeadOther = imgHeadOther;
    cell->topNavController = this;
    cell->strLastChatTime = previousTime(indexPath.row);
    cell->initWithChatContent(m_model->messageAt(indexPath.row));
    return cell;
}

double ChatContentViewController::heightForRow(TableView *, const IndexPath &indexPath)
{
    return ChatContentCell::calculateCellHeight(*m_model->messageAt(indexPath.row),
                                                previousTime(indexPath.row));
}

void ChatContentViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
}

// The text is not cleared here. It stays in the box until the model emits textSent, so a failed
// send does not lose it.
void ChatContentViewController::sendTextAction(QTextDocument *text)
{
    m_model->sendText(text);
}

void ChatContentViewController::sendAudioAction(const QString &amrPath, const QString &duration)
{
    m_model->sendAudio(amrPath, duration);
}

// Fits the list between the navigation bar and the offset y reported by the input bar. A y of
// NAV_BAR_HEIGHT + 400 gives a list 400 high; a y less than NAV_BAR_HEIGHT gives height 0 instead
// of a negative one.
void ChatContentViewController::toolBarYOffsetChange(float y)
{
    if (!tableViewChat)
        return;
    // Rounded outward to whole pixels, so that it can be compared with the widget's integer
    // geometry and used as the animation's end value.
    const QRect target =
        QRectF(0, NAV_BAR_HEIGHT, kScreenWidth, std::max(0.0, y - NAV_BAR_HEIGHT)).toAlignedRect();
    // A move still under way is dropped first; otherwise two animations would both be setting the
    // list's geometry.
    delete m_tableMove.data();
    // With nothing to see or nowhere to move, the frame is set at once and only the scroll is
    // animated.
    if (!tableViewChat->isVisible() || tableViewChat->geometry() == target) {
        tableViewChat->setGeometry(target);
        scrollToEndIfTaller(true);
        return;
    }
    // The list moves with the bar, its end kept in view when it is taller.
    auto *move = new QVariantAnimation(this);
    move->setDuration(kTableMoveMs);
    move->setStartValue(tableViewChat->geometry());
    move->setEndValue(target);
    // The offset is set directly at each step, because the largest offset changes as the list's
    // height does; this holds the last message at the bottom edge throughout the move.
    connect(move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        tableViewChat->setGeometry(value.toRect());
        if (numberOfRows(tableViewChat, 0) > 0 && tableViewChat->contentHeight() > tableViewChat->height())
            tableViewChat->setContentOffset(tableViewChat->maximumOffset());
    });
    m_tableMove = move;
    move->start(QAbstractAnimation::DeleteWhenStopped);
}

// Only the photo and camera buttons do anything here. cameraOrTell is asked only for the camera
// button, and when it answers false no picker opens.
void ChatContentViewController::clickMoreBtnAction(Button *button)
{
    ImagePicker::SourceType source;
    if (Views::tag(button) == FaceToolBar::kPhotoTag)
        source = ImagePicker::SourceTypePhotoLibrary;
    else if (Views::tag(button) == FaceToolBar::kCameraTag && ImagePicker::cameraOrTell())
        source = ImagePicker::SourceTypeCamera;
    else
        return;
    // Decoded off the main thread and bounded; a file that is no picture is
    // told as a tip.
    PicturePicking::present(m_picker, this, source, false, [this](const PickedImageList &images) {
        // An empty result sends nothing and leaves the panel open. Otherwise only the first
        // picture is sent, with its origin, since the model also saves camera pictures to the
        // album.
        if (images.isEmpty())
            return;
        // The panel goes as the picture is sent: the messages show it on its
        // way.
        faceToolBar->dismissKeyBoard();
        m_model->sendPickedImage(images.first().image, images.first().fromCamera);
    });
}

void ChatContentViewController::recordAudioStateChanged(bool recording)
{
    m_voice->recordAudioStateChanged(recording);
}

void ChatContentViewController::tackleAudioAction(const std::shared_ptr<ChatContentVo> &message,
                                                  ImageView *icon)
{
    m_voice->tackleAudioAction(message, icon);
}

// Before the view has loaded there is no voice object, and the cells get an empty list; the
// receiver's icons work the same way.
QList<QPixmap> ChatContentViewController::senderAudioIcons() const
{
    return m_voice ? m_voice->arySenderAudioIcon : QList<QPixmap>();
}

QList<QPixmap> ChatContentViewController::receiverAudioIcons() const
{
    return m_voice ? m_voice->aryReceiverAudioIcon : QList<QPixmap>();
}

void ChatContentViewController::doCustomPasteNotify(QObject *source)
{
    // Only the bar of this conversation pastes here.
    if (!faceToolBar || source != faceToolBar->textView)
        return;
    const QImage image = ChatPostImageView::pasteboardImage();
    if (image.isNull())
        return;
    faceToolBar->dismissKeyBoard();
    // A second paste replaces a preview still open, so at most one is up. Nothing is sent until
    // the preview emits posted.
    delete m_preview;
    m_preview = new ChatPostImageView(image, window());
    connect(m_preview, &ChatPostImageView::posted, this, &ChatContentViewController::postPasteImageOperate);
    m_preview->show();
    m_preview->raise();
}

// Shows one picture by wrapping its address as a single row with a single entry, opened at index
// 0. The navigation controller is tested before the viewer is created, so no viewer is left
// without an owner.
void ChatContentViewController::openChatPicture(const QString &address)
{
    if (!navigationController())
        return;
    auto source = std::make_shared<WebPhotoDataSource>(QList<QVariantList>{QVariantList{address}});
    auto *viewer = new PhotoPagerViewController(source, 0);
    viewer->setBShowToolBarBtn(false);
    navigationController()->pushViewController(viewer, true);
}

void ChatContentViewController::openChatFile(const std::shared_ptr<FileVo> &file)
{
    if (!navigationController())
        return;
    auto *viewer = new FileBrowserViewController;
    viewer->setM_fileVo(file);
    navigationController()->pushViewController(viewer, true);
}

void ChatContentViewController::openChatDocument(const QString &address, const QString &name)
{
    if (!navigationController())
        return;
    // Routes::document may give no viewer for an address, and then the tap has no effect.
    if (ViewController *viewer = Routes::document(address, name))
        navigationController()->pushViewController(viewer, true);
}

// Goes through sendPastedImage and not sendPickedImage, so the picture keeps its full size instead
// of being reduced to 1024 pixels.
void ChatContentViewController::postPasteImageOperate(const QImage &image)
{
    m_model->sendPastedImage(image);
}

} // namespace kerav
