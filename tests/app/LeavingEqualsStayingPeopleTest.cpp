// The writes of chats, follows, the own profile and albums.
#include "LeavingEqualsStaying.h"

#include "album/AlbumFolderListModel.h"
#include "album/AlbumImageListModel.h"
#include "album/AlbumImageListViewController.h"
#include "album/CreateAlbumModel.h"
#include "chat/ChatCountDao.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/group/ChatDiscussionNameModel.h"
#include "chat/group/ChatInfoModel.h"
#include "chat/group/ChatInfoViewController.h"
#include "chat/sessions/ChatListModel.h"
#include "core/model/AlbumInfoVO.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "people/chooser/ChooseUserModel.h"
#include "people/chooser/ChooseUserViewController.h"
#include "people/list/CommonUserListModel.h"
#include "platform/AppFolders.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "ui/views/GrowingTextView.h"
#include "users/edit/EditUserHeaderModel.h"
#include "users/edit/EditUserHeaderViewController.h"
#include "users/edit/UserEditViewController.h"
#include "users/profile/UserProfileModel.h"

#include <QJsonArray>
#include <QPointer>
#include <QTextDocument>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

// Builds the table for chats, follows, the own profile and albums, with rows that start a write
// and return a report to be read afterwards. Simple rows create a model on the screen they are
// given. Others need a particular controller as the screen, so they end with a function that makes
// it, and the write then casts the screen back to that type or searches its children. Reports read
// shared objects, the current user, static counts or a controller beneath the screen, not the
// model that wrote.
QList<LeavingEqualsStayingTest::Row> LeavingEqualsStayingTest::peopleRows()
{
    return {
        {"album/CreateAlbumModel.cpp CreateAlbumModel::create", "POST",
         "/kvr/mobile/imageFolder/addImageFolder", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new CreateAlbumModel(screen))->create(QStringLiteral("旅行"));
             // Asks a new, empty model, so a 1 could come only from a creation still recorded
             // outside the model that started it.
             return [] {
                 return QStringList{QStringLiteral("creating: %1").arg(CreateAlbumModel().isSending())};
             };
         }},
        {"people/FollowWrite.cpp block", "GET", "/kvr/mobile/relation/addRelation/1009",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The row is named for FollowWrite, but the write is started through the list's
             // toggleFollow. The user begins with the default follow flag, and the path is the one
             // that adds a relation, so the toggle must start from not followed.
             auto followed = std::make_shared<UserVo>();
             followed->strUserID = QStringLiteral("1009");
             (new CommonUserListModel(screen))->toggleFollow(followed);
             return [followed] {
                 return QStringList{QStringLiteral("followed: %1").arg(followed->bAttentioned)};
             };
         }},
        {"users/edit/UserEditModel.cpp UserEditModel::commit", "POST", "/kvr/mobile/webUser/update",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto row = std::make_shared<UserEditVo>();
             row->strTitle = QStringLiteral("昵称");
             row->strKey = QStringLiteral("userName");
             // The old name differs from the one typed below, so the commit carries a real change,
             // and both are well within the limit of 20.
             row->strValue = QStringLiteral("小张");
             row->nMaxLength = 20;
             auto *editor = new UserEditViewController(screen);
             editor->setMenuVo(row);
             // The editor gets its row first, then its view, then the text. righBarClick comes
             // last and commits what was entered.
             editor->loadViewIfNeeded();
             editor->setText(QStringLiteral("小王"));
             editor->righBarClick();
             return [] {
                 // The name is read from the shared current user, which outlives the editor, so
                 // the line shows whether the change reached the rest of the app.
                 return QStringList{QStringLiteral("name: ") + Common::getCurrentUserVo()->strUserName};
             };
         }},
        {"users/profile/UserProfileModel.cpp UserProfileModel::changeCover", "POST",
         "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             // Changing the cover takes two requests: the picture goes to /kvr/upload, and the
             // update named by the row follows. The upload needs a reply of its own or the update
             // would not be reached.
             server->on("POST", "/kvr/upload", uploaded());
             (new UserProfileModel(QStringLiteral("1234"), screen))->changeCover(picture());
             return [] {
                 return QStringList{QStringLiteral("cover: ") + Common::getCurrentUserVo()->strCoverImageURL};
             };
         }},
        {"chat/group/ChatDiscussionNameModel.cpp ChatDiscussionNameModel::rename", "POST", "/api/renameGroup",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto chat = std::make_shared<ChatObjectVo>();
             chat->nType = 2;
             chat->strGroupNodeID = QStringLiteral("g-3");
             auto *model = new ChatDiscussionNameModel(screen);
             // The chat must be set before rename, whose only argument is the new name.
             model->setChat(chat);
             model->rename(QStringLiteral("项目组"));
             return [] { return QStringList(); };
         }},
        {"chat/sessions/ChatListModel.cpp ChatListModel::deleteSession", "POST", "/api/removeHistorySession",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto chat = std::make_shared<ChatObjectVo>();
             chat->nType = 1;
             chat->strVestNodeID = QStringLiteral("u-9");
             // The key is worked out up front and captured as a string, so the report needs
             // neither the chat nor the model.
             const QString key = ChatListModel::unreadKey(*chat);
             // Gives the session unread messages before it is deleted. Without them the report
             // could not tell a cleared count from one that was never there; a deletion that
             // leaves the count alone still shows the 3.
             ChatCountDao::addUnseenChatNumByKey(key, 3);
             (new ChatListModel(screen))->deleteSession(chat);
             return [key] {
                 return QStringList{
                     QStringLiteral("unread: %1").arg(ChatCountDao::getUnseenChatNumByKey(key))};
             };
         }},
        {"album/AlbumFolderListModel.cpp AlbumFolderListModel::remove", "GET",
         "/kvr/mobile/imageFolder/deleteImageFolder/5", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto album = std::make_shared<AlbumInfoVO>();
             album->albumFolderID = QStringLiteral("5");
             (new AlbumFolderListModel(0, screen))->remove(album);
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"users/edit/EditUserHeaderModel.cpp EditUserHeaderModel::upload", "POST",
         "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             // As with the cover, the picture is uploaded first and the row's own path is the
             // profile update after it.
             server->on("POST", "/kvr/upload", uploaded());
             const QString path = AppFolders::root() + QStringLiteral("/avatar.png");
             // upload is given a path, so the picture has to be on disk by then.
             picture().save(path);
             // The cast holds only because the last entry of this row makes the screen an
             // EditUserHeaderViewController. Dropping that entry would make it undefined
             // behaviour.
             static_cast<EditUserHeaderViewController *>(screen)->model()->upload(path);
             return [] {
                 return QStringList{QStringLiteral("avatar: ") + Common::getCurrentUserVo()->strHeadImageURL};
             };
         },
         Trace::Local, [] { return new EditUserHeaderViewController; }},
        {"album/AlbumImageListModel.cpp AlbumImageListModel::upload", "POST",
         "/kvr/mobile/imageFolder/addImages", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             server->on("POST", "/kvr/upload", uploaded());
             // The model is found among the screen's child objects, and findChild returns null if
             // there is none. The row therefore depends on the controller made below, which brings
             // the model with it.
             screen->findChild<AlbumImageListModel *>()->upload({picture()});
             return [] { return QStringList(); };
         },
         Trace::Local,
         [] {
             // The album is given its id before the controller is built on it, so the upload has a
             // folder to add to.
             auto album = std::make_shared<AlbumInfoVO>();
             album->albumFolderID = QStringLiteral("5");
             return new AlbumImageListViewController(album, 0);
         }},
        {"chat/group/ChatInfoModel.cpp ChatInfoModel::write", "POST", "/api/clearChatRecord",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The row is named for write, which is reached here through clearHistory; the path is
             // the one for clearing the record. The cast relies on the controller made at the end
             // of the row.
             static_cast<ChatInfoViewController *>(screen)->model()->clearHistory();
             return [] { return QStringList(); };
         },
         Trace::Local,
         [] {
             auto chat = std::make_shared<ChatObjectVo>();
             chat->nType = ChatSessionTypeGroup;
             chat->strGroupNodeID = QStringLiteral("g-3");
             auto *settings = new ChatInfoViewController;
             // The chat is handed over while the controller is being made, so clearHistory already
             // knows which group it acts on.
             settings->setM_chatObjectVo(chat);
             return settings;
         }},
        {"chat/conversation/ChatContentModel.cpp ChatContentModel::send", "POST", "/api/smessage",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The box's text, which a refusal leaves to the box or, the
             // screen gone, to its draft.
             FaceToolBar *bar = static_cast<ChatContentViewController *>(screen)->chatFaceToolBar();
             bar->textView->setPlainText(QStringLiteral("在吗"));
             // Sends through the tool bar and not through the model directly, so that what happens
             // to the text in the box is part of the run.
             bar->sendAction();
             return [] { return QStringList(); };
         },
         Trace::Local,
         [] {
             // A single chat is described by both the other person's id and their node id, and the
             // controller receives it before it is used as the screen.
             auto chat = std::make_shared<ChatObjectVo>();
             chat->nType = ChatSessionTypeSingle;
             chat->strVestID = QStringLiteral("1009");
             chat->strVestNodeID = QStringLiteral("u-9");
             auto *conversation = new ChatContentViewController;
             conversation->setM_chatObjectVo(chat);
             return conversation;
         }},
        {"people/chooser/ChooseUserModel.cpp ChooseUserModel::startChat", "POST", "/api/invite",
         Reply::json(QJsonObject{{"refId", 5}, {"_id", "team-5"}}),
         [this](ViewController *root, ViewController *screen) {
             // The settings of an unnamed discussion, beneath the picker
             // they opened to add a member.
             const auto discussion = [](const QJsonArray &members) {
                 // Only the members vary between calls, so the replies describe the same unnamed
                 // discussion before and after someone is added.
                 return Reply::json(QJsonObject{{"refId", 5},
                                                {"_id", "team-5"},
                                                {"founderRefId", 1234},
                                                {"isDiscussion", true},
                                                {"unnamed", true},
                                                {"members", members}});
             };
             // The id equals the founderRefId above, so the first reply shows a discussion holding
             // just its founder.
             const QJsonObject me{{"refId", 1234}, {"_id", "node-me"}};
             server->on("POST", "/api/getGroup", discussion({me}));
             auto chat = std::make_shared<ChatObjectVo>();
             chat->nType = ChatSessionTypeGroup;
             chat->strGroupID = QStringLiteral("5");
             // Both ids match the refId and _id in the invite's reply and in getGroup's, so all of
             // them speak of one group.
             chat->strGroupNodeID = QStringLiteral("team-5");
             chat->bDiscussion = true;
             QPointer<ChatInfoViewController> settings = new ChatInfoViewController;
             settings->setM_chatObjectVo(chat);
             // Puts the settings between the root and the picker, so that they are still there
             // when the picker leaves.
             screen->navigationController()->setViewControllers({root, settings, screen}, false);
             settings->loadViewIfNeeded();
             // The first read must be finished before the reply is swapped below. Otherwise it
             // could already bring two members, and the report could not show that adding one had
             // any effect.
             EXPECT_TRUE(waitUntil([settings] { return settings->model()->memberCount() == 1; }));
             // From here on getGroup answers with two members, so settings that read the group
             // again go from 1 to 2.
             server->on("POST", "/api/getGroup",
                        discussion({me, QJsonObject{{"refId", 1009}, {"_id", "u-9"}}}));
             auto *picker = static_cast<ChooseUserViewController *>(screen);
             // The delegate links the picker to the settings beneath it, and the next line gives
             // it the same chat object they show.
             picker->setDelegate(settings);
             picker->setM_chatObjectVo(settings->m_chatObjectVo());
             auto added = std::make_shared<UserVo>();
             added->strUserID = QStringLiteral("1009");
             // The user is chosen first and the bar button then confirms the choice. The id 1009
             // is the one that the second getGroup reply lists as the new member.
             picker->model()->tapUser(added);
             picker->righBarClick();
             // Reads the settings, as the picker may be gone by now. The first line is what they
             // display, and the second holds the flags for a reload of the list and a changed
             // title.
             return [settings] {
                 const ChatInfoModel *model = settings->model();
                 return QStringList{QStringLiteral("settings: %1 members, title %2")
                                        .arg(model->memberCount())
                                        .arg(model->title()),
                                    QStringLiteral("told as it leaves: list %1, title %2")
                                        .arg(model->listNeedsReload())
                                        .arg(model->titleChanged())};
             };
         },
         Trace::Local,
         [] {
             auto *picker = new ChooseUserViewController;
             // Sets the picker to adding members before it is used, since the run above confirms
             // its choice as an addition to an existing discussion.
             picker->setChooseUserType(ChooseUserTypeAddMember);
             return picker;
         }},
    };
}

} // namespace kerav::test

TEST_F(LeavingEqualsStayingTest, LeavingAChatPeopleOrAlbumWriteEndsInWhatStayingEndsIn)
{
    // Called from the test body, where the fixture and its server exist for the rows that capture
    // them.
    compareLeavingWithStaying(peopleRows());
}
