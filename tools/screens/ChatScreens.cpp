// The conversation: its bubbles, the input bar's panels, the recording tip
// and the pasted-picture preview.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SamplePictures.h"
#include "SampleSession.h"

#include "chat/conversation/AudioTipView.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/conversation/ChatPostImageView.h"
#include "chat/conversation/FaceToolBar.h"
#include "core/CommonSession.h"
#include "core/model/ChatContentVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/UserVo.h"
#include "net/ServerReturnInfo.h"
#include "net/ServerURL.h"
#include "platform/AppFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/CommonNavigationController.h"

#include <QDir>
#include <QImage>

using namespace kerav;
using namespace kerav::screens;

namespace {

// The meeting room's photo, drawn by the sample server's painter, at the size asked.
QImage samplePhoto(int width, int height)
{
    const QImage photo = QImage::fromData(sample::samplePicture(QStringLiteral("photo-meeting-room.jpg")));
    // Expanding makes the scaled photo cover the asked size, and the copy then trims what sticks
    // out at the right or bottom. A 900 by 600 source asked for at 640 by 420 would become 640 by
    // 426 and lose its bottom 6 rows.
    return photo.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
        .copy(0, 0, width, height);
}

// Only "1001", named like the account makeConversation signs in, gets that name. Every other
// sender id is named 李娜, so a third person needs a change here too.
std::shared_ptr<ChatContentVo> message(const QString &sender, const QString &time, qint64 type,
                                       const QString &content)
{
    auto vo = std::make_shared<ChatContentVo>();
    vo->strVestId = sender;
    vo->strName = sender == QLatin1String("1001") ? QStringLiteral("小禾") : QStringLiteral("李娜");
    vo->strChatTime = time;
    vo->nChatType = 1;
    vo->nContentType = type;
    vo->strContent = content;
    return vo;
}

// The eight messages run from oldest to newest, and fill appends them in this order without
// sorting.
QList<std::shared_ptr<ChatContentVo>> sampleMessages()
{
    const QString photo = QDir(AppFolders::tmp()).filePath(QStringLiteral("chat_sample_photo.jpg"));
    // QImage::save creates no folders, so the folder has to exist before the photo is written.
    // Each call writes the same file again.
    QDir().mkpath(AppFolders::tmp());
    samplePhoto(480, 320).save(photo, "JPEG", 80);
    QList<std::shared_ptr<ChatContentVo>> list;
    list << message("1002", "2026-12-12 09:00:00", ChatContentTypeNotice, QStringLiteral("李娜 加入了聊天"));
    list << message("1002", "2026-12-12 09:01:00", ChatContentTypeText,
                    QStringLiteral("早上好[微笑]，今天的周会改到十点，在三楼的大会议室。"));
    list << message("1001", "2026-12-12 09:01:30", ChatContentTypeText, QStringLiteral("收到[得意][色]"));
    auto picture = message("1002", "2026-12-12 09:03:00", ChatContentTypeImage, QString());
    picture->nImgSource = 1;
    // A path on disk, not a server address: the bubble's picture is the file saved above.
    picture->strImgURL = photo;
    list << picture;
    list << message("1002", "2026-12-12 09:05:00", ChatContentTypeAudio, QStringLiteral("8"));
    list << message("1001", "2026-12-12 09:05:20", ChatContentTypeAudio, QStringLiteral("2"));
    auto file = message("1002", "2026-12-12 09:15:00", ChatContentTypeFile, QString());
    file->strFileName = QStringLiteral("2026年第四季度部门工作计划与会议纪要（修订版）.pdf");
    file->strFileURL = QStringLiteral("http://127.0.0.1/file.pdf");
    list << file;
    list << message("1001", "2026-12-12 09:16:00", ChatContentTypeText,
                    QStringLiteral("好的，我先看一下纪要，有问题再找你。"));
    return list;
}

// Lets the bar's moves finish before the picture is taken.
void settleBar(ChatContentViewController *screen)
{
    // The wait comes first and runs even for a null screen; only the call after it needs one.
    waitIdle();
    if (screen)
        screen->isHideActivity(true);
}

// The sample account with 李娜 of the sample server, each with their picture.
ViewController *makeConversation()
{
    // The server is chosen before the sign-in and before the two picture addresses are built.
    useSampleServer();
    auto me = signInSampleUser(QStringLiteral("小禾"));
    me->strHeadImageURL = ServerURL::getWholeURL(QStringLiteral("upload/img/avatar-1001.png"));
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeSingle;
    chat->strVestID = QStringLiteral("1002");
    chat->strVestNodeID = QStringLiteral("node-1002");
    chat->strNAME = QStringLiteral("李娜");
    chat->strIMGURL = ServerURL::getWholeURL(QStringLiteral("upload/img/avatar-1002.png"));
    auto *screen = new ChatContentViewController;
    screen->setM_chatObjectVo(chat);
    // The caller gets the navigation controller, not the conversation, so the functions below
    // reach the screen through topOf.
    return new CommonNavigationController(screen);
}

void fill(ChatContentViewController *screen)
{
    if (!screen)
        return;
    // The samples stand in for the history: every page asked is empty.
    PagedList *history = screen->model()->history();
    // Replaced before the reset, so a page asked for from here on gets this answer. It is given
    // within the call itself: success, with no data set.
    history->setFetch([](int, ServerResultBlock result) {
        auto info = std::make_shared<ServerReturnInfo>();
        info->bSuccess = true;
        result(info);
    });
    history->reset();
    for (const auto &message : sampleMessages())
        history->appendRecord(message);
    // Raised by hand once the last sample is in, so listeners find all eight messages in the list.
    emit screen->model()->listChanged(true, false);
    screen->isHideActivity(true);
}

// The filled conversation with one of the input bar's panels open.
ChatContentViewController *withPanel(ViewController *root, Button *FaceToolBar::*button)
{
    auto *screen = topOf<ChatContentViewController>(root);
    // Safe ahead of the null check, since fill returns at once on null. The bar below is
    // dereferenced and has to stay after it.
    fill(screen);
    if (!screen)
        return nullptr;
    FaceToolBar &bar = *screen->chatFaceToolBar();
    // The member pointer names which of the bar's buttons is handed over, so one function serves
    // the face, more and audio panels.
    bar.clickMoreButton(bar.*button);
    settleBar(screen);
    return screen;
}

} // namespace

KERAV_SCREEN("chat_conversation", makeConversation,
             [](ViewController *root) { fill(topOf<ChatContentViewController>(root)); });

KERAV_SCREEN("chat_face_panel", makeConversation,
             [](ViewController *root) { withPanel(root, &FaceToolBar::btnFacial); });

KERAV_SCREEN("chat_more_panel", makeConversation,
             [](ViewController *root) { withPanel(root, &FaceToolBar::btnMore); });

KERAV_SCREEN("chat_recording", makeConversation, [](ViewController *root) {
    // The tip is set only after withPanel has opened the panel and let the bar settle. A null
    // screen leaves the tip alone.
    if (auto *screen = withPanel(root, &FaceToolBar::btnAudio))
        screen->chatFaceToolBar()->audioTipView->updateView(AudioTipView::Recording, 0.55f);
});

KERAV_SCREEN("chat_recording_cancel", makeConversation, [](ViewController *root) {
    if (auto *screen = withPanel(root, &FaceToolBar::btnAudio))
        screen->chatFaceToolBar()->audioTipView->updateView(AudioTipView::ReleaseToCancel, 0);
});

KERAV_SCREEN("chat_paste_preview", makeConversation, [](ViewController *root) {
    auto *screen = topOf<ChatContentViewController>(root);
    fill(screen);
    if (!screen)
        return;
    // Parented to the window rather than the screen, so it can cover the whole window, and Qt
    // deletes it along with that window.
    auto *preview = new ChatPostImageView(samplePhoto(640, 420), screen->window());
    // With the screen as receiver, Qt drops the connection when either side is destroyed.
    QObject::connect(preview, &ChatPostImageView::posted, screen,
                     &ChatContentViewController::postPasteImageOperate);
    // A child added to a window already on display stays hidden until shown; raising it then puts
    // it above its siblings.
    preview->show();
    preview->raise();
});
