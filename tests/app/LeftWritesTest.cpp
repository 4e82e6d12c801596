// Each kind of write whose screen is popped while its request travels: the
// request reaches the server once, its outcome is told once on the window,
// and what shows the change hears of it.
#include "support/MeetingWithSurvey.h"
#include "support/NetTest.h"
#include "support/ScreenTest.h"
#include "support/SuggestionReview.h"

#include "activity/ActivityNotices.h"
#include "activity/ActivityService.h"
#include "activity/signup/ActivityDetailOldModel.h"
#include "activity/signup/ActivityProjectModel.h"
#include "album/AlbumFolderListModel.h"
#include "album/AlbumImageListModel.h"
#include "album/AlbumNotices.h"
#include "album/CreateAlbumModel.h"
#include "brand/BrandNotices.h"
#include "brand/JobVo.h"
#include "brand/jobs/JobWebModel.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/VelmoraJobModel.h"
#include "chat/ChatNotices.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/group/ChatDiscussionNameModel.h"
#include "chat/group/ChatInfoModel.h"
#include "chat/group/ChatInfoViewController.h"
#include "chat/sessions/ChatListModel.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/CommonSession.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/AlbumInfoVO.h"
#include "core/model/BlogVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/CommentVo.h"
#include "core/model/LotteryVo.h"
#include "core/model/MenuVo.h"
#include "core/model/MessageVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "meeting/MeetingNotices.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetingBookDetailModel.h"
#include "meeting/records/BookingRecordModel.h"
#include "message/MessageNotices.h"
#include "message/compose/MessageComposeModel.h"
#include "message/detail/MessageDetailModel.h"
#include "message/list/MainMessageListModel.h"
#include "message/survey/SurveyModel.h"
#include "people/list/CommonUserListModel.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewController.h"
#include "points/PointsNotices.h"
#include "points/football/LeagueVo.h"
#include "points/football/LotteryCommitModel.h"
#include "publish/share/PublishShareModel.h"
#include "settings/options/EditPasswordModel.h"
#include "settings/options/PrivacySettingModel.h"
#include "share/ShareNotices.h"
#include "share/detail/ShareDetailModel.h"
#include "suggestion/SuggestionNotices.h"
#include "suggestion/detail/SuggestionDetailModel.h"
#include "suggestion/edit/AddSuggestionModel.h"
#include "ui/UiNotices.h"
#include "ui/alerts/ScreenCall.h"
#include "users/UsersNotices.h"
#include "users/edit/EditUserHeaderModel.h"
#include "users/edit/UserEditViewController.h"
#include "users/profile/UserProfileModel.h"

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QPointer>
#include <QTextDocument>
#include <QUrl>

#include <functional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// A share detail's model with post 88 loaded.
ShareDetailModel *openPost(QObject *screen, FakeServer &server, const std::shared_ptr<BlogVo> &original)
{
    // The post is served with 25 comments, the count the loop below also gives the list's record
    // before each case. One comment more therefore makes 26, and one deleted makes 24.
    server.on(
        "GET", "/kvr/mobile/blog/88",
        Reply::json(QJsonObject{{"id", 88}, {"type", "blog"}, {"titleName", "标题"}, {"commentCount", 25}}));
    // An empty last page, so that loading the post leaves no request for comments without a reply.
    server.on("POST", "/kvr/mobile/blogComment/commentList",
              Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    // The model is a child of the screen and goes with it when the screen is popped, while the
    // write it sent is still out.
    auto *model = new ShareDetailModel(screen);
    // Set before refresh. This is the list's record, held outside the screen, and the cases read
    // their counts from it.
    model->setOriginal(original);
    model->refresh();
    // The write under test has to start from a loaded post. EXPECT is used because a function that
    // returns a value cannot use ASSERT; after a timeout the model is returned without its post.
    EXPECT_TRUE(waitUntil([model] { return model->blog() != nullptr; }));
    return model;
}

// Logs a user in and writes down the notices posted during a test, so that a case can count how
// often one was sent. The settings it changes are static, so they outlast the fixture unless
// TearDown puts something else in their place.
class LeftWritesTest : public NetTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since the log-in that follows already needs what it sets up.
        NetTest::SetUp();
        logIn(QStringLiteral("13800138000"), QStringLiteral("pw"));
        // Set after the log-in, which is what provides the current user.
        Common::getCurrentUserVo()->fIntegrationCount = 1000;
        // No transition time, so a pop is over once the events are drained, and the screen can be
        // checked as gone right after.
        ViewController::setTransitionDurationMs(0);
        // Pairs with setLeftWriteHandler({}) in TearDown: the handler is there just for the length
        // of a test.
        installLeftWriteTeller();
        // These are recorded under their bare names, the form heard() looks for. A notice that a
        // new case wants to check has to be added here, or it will count as never sent.
        for (const QLatin1StringView notice :
             {MeetingNotices::kReservationEnded, UiNotices::kRefreshShareList,
              ShareNotices::kRefreshShareListFromDetail, PointsNotices::kLotterySuccess,
              ActivityNotices::kRefreshActivityList, SuggestionNotices::kRefreshSuggestionList,
              SuggestionNotices::kRefreshSuggestionDetail, UsersNotices::kRefreshUserDetail,
              MessageNotices::kLotteryDrawn, MessageNotices::kMessageDeleted,
              MessageNotices::kCompletedSurvey, AlbumNotices::kRefreshAlbumList, BrandNotices::kRefreshJob}) {
            NotificationCenter::defaultCenter().addObserver(
                notice, &m_observer, [this](const Notification &n) { notices << n.name; });
        }
        // The chat's notices say how their hearers load again: "name/how".
        for (const QLatin1StringView notice :
             {ChatNotices::kRefreshChatList, ChatNotices::kRefreshChatContent,
              ChatNotices::kRefreshChatInfo}) {
            NotificationCenter::defaultCenter().addObserver(
                notice, &m_observer, [this](const Notification &n) {
                    // The object is read as a map. If it has no value for kRefreshPara, the entry
                    // ends in the slash, for example "name/", and does not match what how()
                    // builds.
                    notices << n.name + u'/' + n.object.toMap().value(ChatNotices::kRefreshPara).toString();
                });
        }
    }
    void TearDown() override
    {
        // Taken out before the base is torn down, so no left write is told through the handler
        // from here on.
        ServerResultBlock::setLeftWriteHandler({});
        ViewController::setTransitionDurationMs(-1);
        NetTest::TearDown();
    }

    // The one observer under which the hearers of both loops are registered.
    QObject m_observer;
    // In order of arrival with repeats kept, which is what lets a case tell one notice from two.
    // The loop empties it before each case.
    QStringList notices;
};

} // namespace

// The cases run one after another on one fixture, so log-in, routes and user carry over. What a
// case changes stays changed: after "password" the stored password is "new-pw", and routes laid by
// one case are still there for the next. A case that depends on such a thing has to set it itself.
TEST_F(LeftWritesTest, AWriteWhoseScreenIsPoppedMidRequestEndsTellsAndShows)
{
    // One write: the request to watch, how to send it, and what must be told and shown once its
    // reply is let go.
    struct Case
    {
        // Also the key into whileOut and roots. A key that is not found gives an empty function,
        // so a case renamed here alone loses its check or its own root without any failure saying
        // so.
        const char *name;
        // Method and path pick out the one request that is held back and counted. A case may cause
        // other requests; those get their replies inside start or root.
        QString method;
        QString path;
        // Sent off only after the screen has been popped.
        Reply reply;
        // Makes the write's model on the screen and sends the write.
        std::function<void(ViewController *screen)> start;
        // The one bubble expected on the window. Empty means that no bubble may show, and the loop
        // then waits for shown instead.
        QString told;
        // What shows the change has heard of it.
        std::function<bool(const QStringList &notices)> shown;
    };
    // Makes a check that the notice came exactly once: none and two both fail.
    const auto heard = [](QLatin1StringView notice) {
        return [notice](const QStringList &notices) { return notices.count(notice) == 1; };
    };
    // Shared by the comment, praise and delete cases; its two counts are put back before each
    // case, so one case's change does not add to the next.
    const auto original = std::make_shared<BlogVo>();
    original->streamId = "88";
    original->setType("blog");
    // Held here so that it outlives the screen. The case asks isReserving about this very object
    // by its address, after the model that booked it is gone.
    const auto book = std::make_shared<MeetingBookVo>();
    book->roomVo = std::make_shared<MeetingRoomVo>();
    book->roomVo->strID = "12";
    book->strBookDate = "2026-05-14";
    book->aryTimeSegment = {900};
    book->strTitle = "周会";

    const auto betFixture = std::make_shared<LeagueVo>();
    betFixture->strID = "3";
    betFixture->fWinOdds = 2;
    betFixture->nCommitGuess = 1;
    // The same selection goes to three models in turn: the one that sends, one made while the
    // request is out, and one made after its end. Whether the bet is out must therefore be known
    // apart from the model that sent it.
    const auto bet = std::make_shared<LeagueSelectVo>();
    bet->aryLeague = {betFixture};
    bet->nLeagueNum = 1;
    // Held outside the popped screen, so the case can read bAttentioned from the same record that
    // was handed in.
    const auto followed = std::make_shared<UserVo>();
    followed->strUserID = "1009";
    // The row as the editing screen beneath would hold it; the avatar case compares its value with
    // the user's new picture.
    const auto avatarRow = std::make_shared<UserEditVo>();
    avatarRow->strKey = "headerImage";
    // Fills in the same receiver, subject and body on each call, so a second composer stands for
    // the same message opened again. The parent is passed in because one is made on the screen and
    // others just for a check.
    const auto composeMessage = [](QObject *parent) {
        auto *model = new MessageComposeModel(parent);
        auto receiver = std::make_shared<UserVo>();
        receiver->strUserID = "1002";
        receiver->strUserName = "李雷";
        model->setChosen(MessageComposeModel::To, {}, {receiver});
        model->setSubject("周报");
        model->setBody("本周进展");
        return model;
    };
    // The message of lottery 4 opened again, as the server gives it.
    const auto reopenDraw = [] {
        auto message = std::make_shared<MessageVo>();
        message->strMsgType = "N";
        message->lotteryVo = std::make_shared<LotteryVo>();
        // The id is all this record shares with the one the draw was sent for. What the reopened
        // message knows of the draw cannot have come through a common object.
        message->lotteryVo->strLotteryID = "4";
        auto reopened = std::make_unique<MessageDetailModel>();
        reopened->setMessage(message);
        // The message has to be set first, since it is what gets loaded.
        reopened->load();
        return reopened;
    };
    // What a form opened again shows while the write is out: it sends no
    // second one.
    const QHash<QString, std::function<bool()>> whileOut{
        {"bet", [bet] { return LotteryCommitModel(bet, {10}).isBetOut(); }},
        {"message",
         [composeMessage] {
             // A parent for this check alone: the composer is destroyed with it when the lambda
             // returns.
             QObject parent;
             return composeMessage(&parent)->isSendOut();
         }},
        {"draw", [reopenDraw] { return reopenDraw()->isSending(); }},
        {"survey",
         [] {
             // Nothing is submitted by this model. The id 21 is its one tie to the survey being
             // sent.
             SurveyModel reopened;
             reopened.setSurveyID("21");
             return reopened.isSending();
         }},
        {"activity sign-up",
         [] {
             ActivityDetailOldModel page;
             auto meeting = std::make_shared<BlogVo>();
             // The page is given a new record that carries just the reference 31, not the record
             // the sign-up was sent with.
             meeting->strRefID = "31";
             page.setPost(meeting);
             return page.isSigningUp();
         }},
    };
    // What shows a change from below the screen that goes: a model a row
    // makes on the screen beneath, or that screen itself (roots).
    QPointer<MainMessageListModel> messages;
    // The cases capture these by reference, because they are still null when the table is built
    // and are filled when a case runs. They own nothing: each turns null when its object is
    // destroyed.
    QPointer<ActivityDetailOldModel> activity;
    QPointer<AlbumFolderListModel> folders;
    QPointer<ChatListViewController> sessions;
    QPointer<ChatInfoViewController> settings;
    QPointer<MyJobListModel> ownJobs;
    const auto beneath = [](ViewController *screen) {
        // The first screen on the stack is the root. The pop takes the one above it, so a model
        // made on the root lives on and can hear of the change.
        return screen->navigationController()->viewControllers().first();
    };
    // A chat notice as the fixture records it.
    const auto how = [](QLatin1StringView notice, QLatin1StringView para) {
        // Joins the two parts as SetUp does when it records a chat notice; both must keep the same
        // form.
        return QString(notice) + u'/' + para;
    };
    const auto picture = [] {
        QImage image(8, 8, QImage::Format_RGB32);
        // A new QImage of this kind has undefined pixels until it is filled.
        image.fill(Qt::darkGreen);
        return image;
    };
    // The two addresses differ so that the cases can tell them apart: the avatar case expects
    // img/a-min.png, and the cover case img/a.png.
    const Reply uploaded = Reply::json(QJsonArray{
        QJsonObject{{"id", 101}, {"sign", "image"}, {"img", "img/a.png"}, {"img-min", "img/a-min.png"}}});
    // The discussion "研发部" (node "team-5") of which the user is a member.
    const auto group = [] {
        // Made anew on each call, so the model on the popped screen and the screen beneath hold
        // separate records. A change seen beneath did not travel through a shared object.
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeGroup;
        chat->strGroupID = "5";
        chat->strGroupNodeID = "team-5";
        chat->bDiscussion = true;
        return chat;
    };
    // The name is a parameter because the rename case serves the group twice, first as 研发部 and
    // then as 项目组.
    const auto groupInfo = [](const char *name) {
        return QJsonObject{{"refId", 5},
                           {"_id", "team-5"},
                           {"name", name},
                           {"founderRefId", 1234},
                           {"isDiscussion", true},
                           {"members", QJsonArray{QJsonObject{{"refId", 1234}, {"_id", "node-me"}}}}};
    };
    // The discussion's row in the sessions list, with its last message.
    const auto session = [](const char *last) {
        // The last message is a parameter because the message case serves this row first with 开会
        // and later with 到了.
        return QJsonArray{QJsonObject{{"isGroup", true},
                                      {"toRefId", 5},
                                      {"to", "team-5"},
                                      {"toNickName", "研发部"},
                                      {"fromRefId", 88},
                                      {"fromNickName", "赵六"},
                                      {"contentText", last},
                                      {"dateFmt", "2016-03-01 09:00:00"}}};
    };
    const auto openSessions = [this, &sessions, session] {
        // Laid before the list is made, so its first read finds the one session the cases wait
        // for.
        server->on("GET", "/api/historySession", Reply::json(session("开会")));
        sessions = new ChatListViewController;
        return sessions.data();
    };
    // The screen beneath the one that goes, where a row needs one.
    const QHash<QString, std::function<ViewController *()>> roots{
        {"group exit", openSessions},
        {"chat message", openSessions},
        {"rename",
         [this, &settings, group, groupInfo] {
             // The old name is served first. The rename case waits for it on this screen before it
             // changes the reply.
             server->on("POST", "/api/getGroup", Reply::json(groupInfo("研发部")));
             settings = new ChatInfoViewController;
             settings->setM_chatObjectVo(group());
             return settings.data();
         }},
    };
    const QList<Case> cases{
        {"book", "POST", "/kvr/mobile/meetingRoom/book", Reply::json(QJsonObject{}),
         [book](ViewController *screen) {
             auto *model = new MeetingBookDetailModel(screen);
             model->setBook(book);
             model->reserve();
         },
         "会议预订成功",
         [book](const QStringList &notices) {
             // A model made for this book again must not find it still being reserved, so the mark
             // has to be cleared although the booking screen is gone.
             return notices.count(MeetingNotices::kReservationEnded) == 1 &&
                    !MeetingBookDetailModel::isReserving(book.get());
         }},
        {"cancel", "POST", "/kvr/mobile/meetingRoom/cancel/booklist", Reply::json(QJsonObject{}),
         [](ViewController *screen) {
             auto record = std::make_shared<MeetingBookVo>();
             // The booking to cancel is named by the 7 in this array.
             record->bookList = QJsonArray{7};
             (new BookingRecordModel(screen))->cancel(record);
         },
         // The list of bookings was the screen that went.
         "取消成功!", [](const QStringList &) { return true; }},
        {"publish", "POST", "/kvr/mobile/blog/create", Reply::json(QJsonObject{{"integral", 5}}),
         [](ViewController *screen) {
             auto *model = new PublishShareModel(screen);
             model->setTitle("标题");
             // The text is a local document, gone when start returns and so well before the reply
             // is let go.
             QTextDocument body("正文");
             model->setBody(&body, QString(), QString());
             model->publish();
         },
         "发布成功", heard(UiNotices::kRefreshShareList)},
        {"comment", "POST", "/kvr/mobile/blogComment/create",
         Reply::json(QJsonObject{{"id", 501}, {"commentText", "好"}, {"userId", "1234"}}),
         [this, original](ViewController *screen) { openPost(screen, *server, original)->sendComment("好"); },
         "评论成功",
         [original, heard](const QStringList &notices) {
             // 25 before the case plus the one comment sent. Count and notice are both checked,
             // since a list told to refresh could still hold an old number.
             return original->nCommentCount == 26 &&
                    heard(ShareNotices::kRefreshShareListFromDetail)(notices);
         }},
        {"praise", "GET", "/kvr/mobile/blog/mentionBlog/88", Reply::json(QJsonObject{{"id", 601}}),
         [this, original](ViewController *screen) { openPost(screen, *server, original)->praisePost(); },
         "点赞成功",
         [original, heard](const QStringList &notices) {
             // The loop sets the praises to 0, so a single praise gives 1; a second telling of the
             // same outcome would not pass.
             return original->nPraiseCount == 1 && heard(ShareNotices::kRefreshShareListFromDetail)(notices);
         }},
        {"delete", "GET", "/kvr/mobile/blog/delete/88", Reply::json(QJsonObject{}),
         [this, original](ViewController *screen) { openPost(screen, *server, original)->deletePost(); },
         "删除成功", heard(ShareNotices::kRefreshShareListFromDetail)},
        {"bet", "POST", "/kvr/mobile/3.0/football/quiz", Reply::json(QJsonObject{}),
         [bet](ViewController *screen) { (new LotteryCommitModel(bet, {10}, screen))->send(); }, "投注成功",
         [bet, heard](const QStringList &notices) {
             // While the request was out, whileOut expected isBetOut() to be true for this bet.
             // After its end the same question must give false, or the form would stay blocked.
             return heard(PointsNotices::kLotterySuccess)(notices) &&
                    !LotteryCommitModel(bet, {10}).isBetOut();
         }},
        {"sign-up", "POST", "/kvr/mobile/3.0/project/signup", Reply::json(QJsonObject{}),
         [](ViewController *screen) {
             auto project = std::make_shared<ActivityProjectVo>();
             project->strID = "201";
             project->nStatus = 3;
             auto *model = new ActivityProjectModel(project, std::make_shared<BlogVo>(), screen);
             model->signup({"王芳", "13800000000", "研发部"});
         },
         "报名成功", heard(ActivityNotices::kRefreshActivityList)},
        {"review", "POST", "/kvr/mobile/suggestion/update", Reply::json(QJsonObject{}),
         [this](ViewController *screen) {
             serveSuggestionUnderReview(*server);
             SuggestionDetailModel *model = openSuggestionReview(screen);
             // A failed ASSERT leaves this lambda alone; the loop then goes on to wait for a
             // request that was not sent.
             ASSERT_NE(model->commit(3002, {{2001, ""}}), nullptr);
         },
         "提交审核成功", heard(SuggestionNotices::kRefreshSuggestionList)},
        {"draw", "GET", "/kvr/mobile/lottery/4", Reply::json(QJsonObject{{"id", 2}, {"content", "茶杯"}}),
         [](ViewController *screen) {
             auto lottery = std::make_shared<LotteryVo>();
             // Must agree with the 4 in the path and in reopenDraw, since the id is what links the
             // draw to the message opened again.
             lottery->strLotteryID = "4";
             (new MessageDetailModel(screen))->draw(lottery);
         },
         "恭喜你抽中了：茶杯",
         [heard, reopenDraw](const QStringList &notices) {
             // The message opened again as the server still gives it: not drawn.
             const auto reopened = reopenDraw();
             const auto lottery = reopened->current()->lotteryVo;
             // The reopened record was made without a win, so both values must come from the
             // outcome kept since the draw. The 2 is the id in the reply, while the bubble uses
             // its content, 茶杯.
             return heard(MessageNotices::kLotteryDrawn)(notices) && lottery->bDrawLottery &&
                    lottery->strWinOptionID == "2";
         }},
        {"profile edit", "POST", "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [](ViewController *screen) {
             auto row = std::make_shared<UserEditVo>();
             row->strTitle = "昵称";
             row->strKey = "userName";
             row->strValue = "小张";
             row->nMaxLength = 20;
             auto *editor = new UserEditViewController(screen);
             editor->setMenuVo(row);
             // The editor is never pushed, so nothing else loads its view before the text is set.
             editor->loadViewIfNeeded();
             // Differs from the row's value 小张, so there is a real change to send, and it is well
             // within the length of 20.
             editor->setText("小王");
             editor->righBarClick();
         },
         "修改成功", heard(UsersNotices::kRefreshUserDetail)},
        {"comment delete", "GET", "/kvr/mobile/blogComment/delete/301", Reply::json(QJsonObject{}),
         [this, original](ViewController *screen) {
             auto comment = std::make_shared<CommentVo>();
             comment->strID = "301";
             openPost(screen, *server, original)->deleteComment(comment);
         },
         "删除成功",
         [original, heard](const QStringList &notices) {
             // 25 before the case less the one comment deleted.
             return original->nCommentCount == 24 &&
                    heard(ShareNotices::kRefreshShareListFromDetail)(notices);
         }},
        {"message", "POST", "/kvr/mobile/stream/new", Reply::json(QJsonObject{}),
         [composeMessage](ViewController *screen) { composeMessage(screen)->send(); }, "「周报」发送成功",
         [composeMessage](const QStringList &) {
             // After the outcome a composer with the same contents must count as free again, the
             // opposite of what whileOut expected.
             QObject parent;
             return !composeMessage(&parent)->isSendOut();
         }},
        {"privacy", "POST", "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [](ViewController *screen) {
             auto *model = new PrivacySettingModel(screen);
             // The settings are loaded before one is changed; the menu entry then names the switch
             // by its id alone.
             model->load();
             auto menu = std::make_shared<MenuVo>();
             menu->strID = "viewPhone";
             model->change(menu, true);
         },
         // Nothing to tell: the switch is kept.
         "", [](const QStringList &) { return Common::getCurrentUserVo()->bViewPhone; }},
        {"album create", "POST", "/kvr/mobile/imageFolder/addImageFolder", Reply::json(QJsonObject{}),
         [](ViewController *screen) { (new CreateAlbumModel(screen))->create("旅行"); }, "相册创建成功",
         heard(AlbumNotices::kRefreshAlbumList)},
        {"follow", "GET", "/kvr/mobile/relation/addRelation/1009", Reply::json(QJsonObject{}),
         [followed](ViewController *screen) { (new CommonUserListModel(screen))->toggleFollow(followed); },
         "关注成功", [followed](const QStringList &) { return followed->bAttentioned; }},
        {"job remove", "GET", "/kvr/mobile/webUser/velmora/logout", Reply::json(QJsonObject{}),
         [this](ViewController *screen) {
             // The held request is the unbind. This second one is sent after the reply to it, so
             // its route has to be there beforehand.
             server->on("GET", "/kvr/mobile/3.0/user/work/remove/9", Reply::json(QJsonObject{}));
             (new VelmoraJobModel("acc", "http://sample-server/bench", "9", screen))->remove();
         },
         // The job's removal follows the unbind without the screen.
         "移除成功",
         [this, heard](const QStringList &notices) {
             // The second request must have gone out once as well; the loop's own count covers
             // just the unbind.
             return heard(BrandNotices::kRefreshJob)(notices) &&
                    server->countOf("/kvr/mobile/3.0/user/work/remove/9", "GET") == 1;
         }},
        {"job add", "GET", "/kvr/mobile/3.0/user/work/add/4", Reply::json(QJsonObject{}),
         [this, &ownJobs, beneath](ViewController *screen) {
             const QJsonObject crm{{"id", 4}, {"sysDesc", "CRM"}};
             server->on("GET", "/kvr/mobile/3.0/user/work/list", Reply::json(QJsonArray{crm}));
             server->on("GET", "/kvr/mobile/3.0/user/work/self", Reply::json(QJsonArray{crm}));
             // Made on the root and not loaded here by start. The job it is later expected to show
             // has to come from reading the list after the notice.
             ownJobs = new MyJobListModel(0, beneath(screen));
             auto *open = new MyJobListModel(1, screen);
             open->load();
             // add(0) takes the job by its row, so the list of open jobs must have arrived.
             ASSERT_TRUE(waitUntil([open] { return open->jobAt(0, 0) != nullptr; }));
             open->add(0);
         },
         // The own jobs beneath read their list again and show it.
         "添加工作成功",
         [&ownJobs, heard](const QStringList &notices) {
             // The pointer is checked before use, so a model that is gone makes the check fail
             // instead of crashing.
             const auto first = ownJobs ? ownJobs->jobAt(0, 0) : nullptr;
             return heard(BrandNotices::kRefreshJob)(notices) && first && first->strID == "4";
         }},
        {"job page remove", "GET", "/kvr/mobile/3.0/user/work/remove/7", Reply::json(QJsonObject{}),
         [this, &ownJobs, beneath](ViewController *screen) {
             // The own jobs are served empty, as they are after the removal, so a list that reads
             // again has no job to show.
             server->on("GET", "/kvr/mobile/3.0/user/work/self", Reply::json(QJsonArray{}));
             ownJobs = new MyJobListModel(0, beneath(screen));
             auto job = std::make_shared<JobVo>();
             job->strID = "7";
             (new JobWebModel(job, 0, screen))->remove();
         },
         "移除成功",
         [&ownJobs, heard](const QStringList &notices) {
             // Only the add row is left.
             const auto first = ownJobs ? ownJobs->jobAt(0, 0) : nullptr;
             // Row 0 is the add row and row 1 does not exist, which together mean that no job is
             // left.
             return heard(BrandNotices::kRefreshJob)(notices) && first &&
                    first->strID == MyJobListModel::kAddRowID && !ownJobs->jobAt(1, 0);
         }},
        {"password", "POST", "/kvr/mobile/account/user/updateSelfPasswd", Reply::json(QJsonObject{}),
         [](ViewController *screen) { (new EditPasswordModel(screen))->change("pw", "new-pw", "new-pw"); },
         "密码修改成功", [](const QStringList &) { return Common::getUserPwd() == "new-pw"; }},
        {"message delete", "GET", "/kvr/mobile/stream/delete/5", Reply::json(QJsonObject{}),
         [this, &messages, beneath](ViewController *screen) {
             const auto row = [](int id) {
                 return QJsonObject{{"id", id}, {"titleName", "周报"}, {"titleId", 100}, {"streamType", "M"}};
             };
             server->on(
                 "POST", "/kvr/mobile/search/stream/toMe",
                 Reply::json(QJsonObject{{"content", QJsonArray{row(5), row(6)}}, {"totalElements", 2}}));
             messages = new MainMessageListModel(1, beneath(screen));
             messages->load(true);
             // Both messages must be listed before one is deleted; otherwise a list of one at the
             // end would not prove that message 5 was taken off.
             WAIT_FOR(messages->messages().size() == 2);
             auto *thread = new MessageDetailModel(screen);
             // The first row is message 5, the id that ends the path of the delete.
             thread->setMessage(messages->messageAt(0));
             thread->deleteCurrent();
         },
         "删除成功",
         [&messages, heard](const QStringList &notices) {
             // Message 6 has to be the one that stays; the size alone would also pass if the wrong
             // row had gone.
             const auto left = messages->messages();
             return heard(MessageNotices::kMessageDeleted)(notices) && left.size() == 1 &&
                    left.first()->strID == "6";
         }},
        {"group exit", "POST", "/api/exitGroup", Reply::json(QJsonObject{}),
         [this, &sessions, group](ViewController *screen) {
             // The order matters: the list must have read the session before the reply is changed
             // to an empty one. Otherwise it could be empty from the start, and the check would
             // pass without the exit being heard of.
             WAIT_FOR(sessions->model()->sessions().size() == 1);
             // The server lists the group no more.
             server->on("GET", "/api/historySession", Reply::json(QJsonArray{}));
             auto *model = new ChatInfoModel(screen);
             model->setM_chatObjectVo(group());
             model->exitGroup();
         },
         // Nothing to tell: the sessions list shows it.
         "",
         [&sessions, how](const QStringList &notices) {
             // Counted with its way of loading, so a chat list notice that asks for another kind
             // of refresh does not pass.
             return notices.count(how(ChatNotices::kRefreshChatList, ChatNotices::kFromServer)) == 1 &&
                    sessions->model()->sessions().isEmpty();
         }},
        {"chat clear", "POST", "/api/clearChatRecord", Reply::json(QJsonObject{}),
         [group](ViewController *screen) {
             auto *model = new ChatInfoModel(screen);
             model->setM_chatObjectVo(group());
             model->clearHistory();
         },
         // The conversation reads its history again, the list its sessions.
         "",
         [how](const QStringList &notices) {
             // Two separate notices, each expected once and each with its own way of loading.
             return notices.count(how(ChatNotices::kRefreshChatContent, ChatNotices::kRefreshData)) == 1 &&
                    notices.count(how(ChatNotices::kRefreshChatList, ChatNotices::kFromServer)) == 1;
         }},
        {"chat message", "POST", "/api/gmessage", Reply::json(QJsonObject{}),
         [this, &sessions, group, session](ViewController *screen) {
             // The list first has to show 开会 from the earlier reply. Only then does finding 到了
             // prove that it read the server again.
             WAIT_FOR(sessions->model()->sessions().size() == 1);
             server->on("GET", "/api/historySession", Reply::json(session("到了")));
             // The document lives until start returns, which covers the call to sendText but not
             // the time the request is out.
             QTextDocument text("到了");
             (new ChatContentModel(group(), screen))->sendText(&text);
         },
         "发送成功",
         [&sessions](const QStringList &) {
             // Still one session: the new text must replace the last message of that row and not
             // add a second row.
             const auto all = sessions->model()->sessions();
             return all.size() == 1 && all.first()->strLastChatCon == "到了";
         }},
        {"activity sign-up", "POST", "/kvr/mobile/meeting/signup", Reply::json(QJsonObject{}),
         [this, &activity, beneath](ViewController *screen) {
             serveMeetingWithSurvey(*server);
             // The page beneath and the form are two models, each given its post by its own call.
             // The page has to learn of the sign-up without the form, which goes with the screen.
             activity = new ActivityDetailOldModel(beneath(screen));
             activity->setPost(meetingPost());
             auto *form = new ActivityDetailOldModel(screen);
             form->setPost(meetingPost());
             form->signup({"王芳", "女", "13800000000", "wf@example.com", "11"});
         },
         "报名成功",
         [&activity, heard](const QStringList &notices) {
             // The notice and the state are checked together: the state shows that the page
             // beneath took the outcome over.
             return heard(ActivityNotices::kRefreshActivityList)(notices) &&
                    activity->meetingState() == ActivityDetailOldModel::MeetingState::SignedUp;
         }},
        {"rename", "POST", "/api/renameGroup", Reply::json(QJsonObject{}),
         [this, &settings, group, groupInfo](ViewController *screen) {
             // The settings screen must have read the old name before the reply is switched, or it
             // might show the new one without having heard of the rename.
             WAIT_FOR(settings->m_chatObjectVo()->strGroupName == "研发部");
             server->on("POST", "/api/getGroup", Reply::json(groupInfo("项目组")));
             auto *model = new ChatDiscussionNameModel(screen);
             model->setChat(group());
             model->rename("项目组");
         },
         "修改成功",
         [&settings](const QStringList &) { return settings->m_chatObjectVo()->strGroupName == "项目组"; }},
        {"album upload", "POST", "/kvr/mobile/imageFolder/addImages", Reply::json(QJsonObject{}),
         [this, &folders, beneath, picture, uploaded](ViewController *screen) {
             // The picture goes to the upload address first, which answers at once. Its result is
             // then sent in the request that is held back, so the screen is popped after the first
             // step and during the second.
             server->on("POST", "/kvr/upload", uploaded);
             server->on("GET", "/kvr/mobile/imageFolder/myfolder",
                        Reply::json(QJsonObject{
                            {"folders",
                             QJsonArray{QJsonObject{{"id", 31},
                                                    {"folderName", "旅行"},
                                                    {"imageList", QJsonArray{QJsonObject{{"id", 1}}}}}}}}));
             // Made on the root and not loaded by start, so the folder with its one picture is
             // expected to arrive after the upload has ended.
             folders = new AlbumFolderListModel(0, beneath(screen));
             auto album = std::make_shared<AlbumInfoVO>();
             album->albumFolderID = "31";
             (new AlbumImageListModel(album, 0, screen))->upload({picture()});
         },
         "上传成功",
         [&folders](const QStringList &) {
             return folders->folders().size() == 1 && folders->folders().first()->albumImageList.size() == 1;
         }},
        {"avatar", "POST", "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [this, avatarRow, picture, uploaded](ViewController *screen) {
             server->on("POST", "/kvr/upload", uploaded);
             auto *model = new EditUserHeaderModel(screen);
             model->setRow(avatarRow);
             // The model is started before the picture is changed, with its row already set.
             model->start();
             model->changePicture(picture());
         },
         "头像已更换",
         [avatarRow, heard](const QStringList &notices) {
             const auto me = Common::getCurrentUserVo();
             // User record, row and notice must agree. endsWith leaves open what precedes the
             // path, and comparing the row with the user's own address makes sure both got the
             // same one.
             return heard(UsersNotices::kRefreshUserDetail)(notices) &&
                    me->strHeadImageURL.endsWith("img/a-min.png") &&
                    avatarRow->strValue == me->strHeadImageURL;
         }},
        {"cover", "POST", "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [this, picture, uploaded](ViewController *screen) {
             server->on("POST", "/kvr/upload", uploaded);
             (new UserProfileModel("1234", screen))->changeCover(picture());
         },
         "封面已更换",
         [heard](const QStringList &notices) {
             // The cover takes the full picture, where the avatar takes the small one from the
             // same upload reply.
             return heard(UsersNotices::kRefreshUserDetail)(notices) &&
                    Common::getCurrentUserVo()->strCoverImageURL.endsWith("img/a.png");
         }},
        {"survey", "POST", "/kvr/mobile/survey/values/submit/21", Reply::json(QJsonObject{}),
         [](ViewController *screen) {
             auto *model = new SurveyModel(screen);
             // The same 21 stands in the path and in the whileOut check; all three must stay
             // alike.
             model->setSurveyID("21");
             model->submit();
         },
         "提交成功", heard(MessageNotices::kCompletedSurvey)},
        {"suggestion", "POST", "/kvr/mobile/suggestion/create", Reply::json(QJsonObject{{"id", 8}}),
         [](ViewController *screen) {
             (new AddSuggestionModel(screen))
                 ->submit({"张三", "11", "研发部", "节能", "k1", "节能类", "空调常开", "定时关闭"});
         },
         "提交成功", heard(SuggestionNotices::kRefreshSuggestionList)},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, which would otherwise show just a line of this
        // shared loop.
        SCOPED_TRACE(c.name);
        // The counts below have to concern this case alone: four of the cases write to
        // /kvr/mobile/webUser/update.
        server->clearRequests();
        // The held reply is made from a copy, since the case is const. It is laid before start, so
        // the write cannot be answered too early.
        server->on(c.method, c.path, Reply(c.reply).untilReleased());
        notices.clear();
        original->nCommentCount = 25;
        original->nPraiseCount = 0;
        // Declared inside the loop, so each case has its own window and bubbles of an earlier one
        // are not counted here.
        PhoneWindow window;
        // Empty for a case without an entry, which then gets a plain screen as its root.
        const auto root = roots.value(c.name);
        // The root is made here, before start, because some starts wait for what it has loaded.
        auto *navigation = new NavigationController(root ? root() : new ViewController);
        window.setRootViewController(navigation);
        window.show();
        // Watches the screen without keeping it alive, so it turns null when the pop destroys it.
        QPointer<ViewController> screen = new ViewController;
        navigation->pushViewController(screen, false);
        drainEvents();

        c.start(screen);
        // The pop may only come once the server has the request. Popped earlier, the case would be
        // about a write that was never sent, or about an upload still on its first step.
        WAIT_FOR(server->countOf(c.path, c.method) == 1);
        navigation->popViewController(false);
        drainEvents();
        // If something still held the screen, the write would end as it does for one who stays,
        // and the rest would prove nothing.
        ASSERT_TRUE(screen.isNull());
        // Asked between the pop and the release, the one stretch in which the screen is gone and
        // the write still out.
        if (const auto check = whileOut.value(c.name))
            EXPECT_TRUE(check()) << "the form opened again knows its write is out";
        ASSERT_TRUE(server->releaseWhenWaiting());

        // Where something is to be told, an alert ends the wait as well as a bubble. An outcome
        // told in the wrong way is then reported below with its text, and not as a mere timeout.
        if (c.told.isEmpty())
            WAIT_FOR(c.shown(notices));
        else
            WAIT_FOR(!bubbleTips(&window).isEmpty() || !AlertView::visibleAlerts().isEmpty());
        // Gives a second telling the chance to appear before the bubbles are counted.
        drainEvents();
        QStringList alerts;
        for (AlertView *alert : AlertView::visibleAlerts()) {
            alerts << alert->message();
            // Closed after being noted, so an alert does not stay up and get counted in the next
            // case.
            alert->dismissWithClickedButtonIndex(0, false);
        }
        // The outcome belongs in a bubble, so any alert fails the case.
        EXPECT_EQ(alerts, QStringList());
        // The whole list is compared: the same text told twice fails as much as a wrong text does.
        EXPECT_EQ(bubbleTips(&window), c.told.isEmpty() ? QStringList() : QStringList{c.told});
        // Counted again at the end, to catch a write sent a second time after its screen had gone.
        EXPECT_EQ(server->countOf(c.path, c.method), 1);
        // What shows it may read the server again first.
        EXPECT_TRUE(waitUntil([&] { return c.shown(notices); })) << notices.join(' ').toStdString();
    }
}
