// Leaving a write's screen while the write travels ends in what staying ends
// in. Each write site of src/ (a function whose write says what it tells once
// its screen has gone) is run from the same start with its screen staying,
// then with its screen left while the server holds the answer, for a success
// and for a refusal. After the answer what the app shows and keeps must be
// the same (the screens beneath and what they count, the navigation stack,
// the notices heard, the local records and files); only the screen that went
// and the text told may differ. What a success leaves must also differ from
// what a refusal leaves.
#include "support/NetTest.h"
#include "support/SourceScan.h"
#include "support/SuggestionReview.h"
#include "support/TestRoot.h"

#include "activity/ActivityNotices.h"
#include "activity/card/EditCardModel.h"
#include "activity/signup/ActivityDetailOldModel.h"
#include "activity/signup/ActivityProjectModel.h"
#include "activity/signup/ActivityProjectOldModel.h"
#include "album/AlbumFolderListModel.h"
#include "album/AlbumImageListModel.h"
#include "album/AlbumImageListViewController.h"
#include "album/AlbumNotices.h"
#include "album/CreateAlbumModel.h"
#include "brand/BrandNotices.h"
#include "brand/JobVo.h"
#include "brand/card/WeiXinCardModel.h"
#include "brand/certificate/CertificateUploadModel.h"
#include "brand/jobs/JobWebModel.h"
#include "brand/jobs/MyJobListModel.h"
#include "brand/jobs/VelmoraJobModel.h"
#include "brand/jobs/VerifyJobModel.h"
#include "brand/jobs/VerifyJobViewController.h"
#include "chat/ChatCountDao.h"
#include "chat/ChatNotices.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/group/ChatDiscussionNameModel.h"
#include "chat/group/ChatInfoModel.h"
#include "chat/group/ChatInfoViewController.h"
#include "chat/sessions/ChatListModel.h"
#include "core/db/SQLiteDBOperator.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/AlbumInfoVO.h"
#include "core/model/BlogVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/CommentVo.h"
#include "core/model/LotteryVo.h"
#include "core/model/MenuVo.h"
#include "core/model/MessageVo.h"
#include "core/model/ScheduleJoinStateVo.h"
#include "core/model/ScheduleVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "login/LoginUserDao.h"
#include "login/password/ChangePasswordModel.h"
#include "login/register/CodeCountdown.h"
#include "login/register/RegisterCodeModel.h"
#include "login/signin/FirstStartModel.h"
#include "meeting/MeetingNotices.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetingBookDetailModel.h"
#include "meeting/records/BookingRecordModel.h"
#include "message/MessageNotices.h"
#include "message/calendar/CalendarStore.h"
#include "message/compose/MessageComposeModel.h"
#include "message/detail/MessageDetailModel.h"
#include "message/list/MainMessageListModel.h"
#include "message/survey/SurveyModel.h"
#include "notify/NotifyListModel.h"
#include "notify/NotifyNotices.h"
#include "notify/NotifyVo.h"
#include "people/list/CommonUserListModel.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"
#include "platform/SecretStore.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewController.h"
#include "points/PointsNotices.h"
#include "points/football/LeagueVo.h"
#include "points/football/LotteryCommitModel.h"
#include "publish/share/EditShareBodyModel.h"
#include "publish/share/PublishShareModel.h"
#include "settings/menu/DiscoveryModel.h"
#include "settings/options/EditPasswordModel.h"
#include "settings/options/PrivacySettingModel.h"
#include "settings/options/PushSettingModel.h"
#include "settings/options/UserShieldListModel.h"
#include "share/ShareNotices.h"
#include "share/detail/RewardView.h"
#include "share/detail/ShareDetailModel.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/ShareHomeModel.h"
#include "share/rows/ShareVoteView.h"
#include "share/rows/StoreCollectionCell.h"
#include "suggestion/SuggestionNotices.h"
#include "suggestion/detail/SuggestionDetailModel.h"
#include "suggestion/edit/AddSuggestionModel.h"
#include "ui/UiNotices.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/QNavigationViewController.h"
#include "users/UsersNotices.h"
#include "users/edit/EditUserHeaderModel.h"
#include "users/edit/EditUserHeaderViewController.h"
#include "users/edit/UserEditViewController.h"
#include "users/profile/UserProfileModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>
#include <map>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kSources = QStringLiteral(KERAV_SOURCE_DIR "/src");

// The write sites of src/: "path Class::function" of each function that
// states what its write tells once its screen has gone.
QStringList writeSites()
{
    static const QRegularExpression call(QStringLiteral(R"(\bwhenLeft\()"));
    // A function's definition starts its line: a type, then its name and "(".
    static const QRegularExpression definition(
        QStringLiteral(R"(^[A-Za-z][\w:<>,\t \*&]*?\b(\w+(?:::~?\w+)*)\()"),
        QRegularExpression::MultilineOption);
    QStringList sites;
    QDirIterator files(kSources, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(kSources).relativeFilePath(path);
        if (relative == QLatin1String("net/ServerReturnInfo.cpp"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = withoutComments(QString::fromUtf8(file.readAll()));
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const qsizetype at = it.next().capturedStart();
            QString function = QStringLiteral("?");
            for (auto defs = definition.globalMatch(code.left(at)); defs.hasNext();)
                function = defs.next().captured(1);
            sites << relative + u' ' + function;
        }
    }
    sites.removeDuplicates();
    sites.sort();
    return sites;
}

// The sites not compared yet. A site leaves this list as its row comes; a
// new site has a row from the start.
const QStringList kWithoutRowYet{
    "people/chooser/ChooseUserModel.cpp ChooseUserModel::startChat",
    "share/rows/ShareListCell.cpp ShareListCell::reportAuthor",
    "share/rows/ShareListCell.cpp ShareListCell::shieldAuthor",
    "ui/business/BusinessCommonShare.cpp BusinessCommon::showShareActionSheet",
};

// The notices whose posts are part of what the app shows.
const QList<QLatin1StringView> kNotices{
    MeetingNotices::kReservationEnded,
    UiNotices::kRefreshShareList,
    UiNotices::kAnswerPublished,
    UiNotices::kPointsMoved,
    UiNotices::kRefreshShareDetail,
    ShareNotices::kRefreshShareListFromDetail,
    PointsNotices::kLotterySuccess,
    PointsNotices::kBetInFlight,
    SuggestionNotices::kRefreshSuggestionList,
    SuggestionNotices::kRefreshSuggestionDetail,
    MessageNotices::kCompletedSurvey,
    MessageNotices::kSaveCalendarEvent,
    AlbumNotices::kRefreshAlbumList,
    AlbumNotices::kRefreshAlbumFolders,
    MessageNotices::kMessageDeleted,
    MessageNotices::kLotteryDrawn,
    ActivityNotices::kRefreshActivityList,
    BrandNotices::kRefreshJob,
    BrandNotices::kVerifyJob,
    ChatNotices::kRefreshChatInfo,
    ChatNotices::kRefreshChatList,
    ChatNotices::kRefreshChatContent,
    MessageNotices::kMessageSendInFlight,
    NotifyNotices::kRefreshNotifyTypeList,
    UsersNotices::kRefreshUserDetail,
};

// What the screens beneath show, read after the write: lines to compare.
using State = std::function<QStringList()>;

class LeavingEqualsStayingTest : public NetTest
{
protected:
    // Each run makes its own start.
    void SetUp() override {}
    void TearDown() override {}

    enum class Trace {
        // Records, counts or screens beneath.
        Local,
        // Only how its in-flight mark ended, which the screens of the same
        // write act on.
        EndNotice,
        // Nothing.
        ServerOnly,
    };
    struct Row
    {
        QString site;
        QString method;
        QString path;
        Reply reply;
        // Opens what lies beneath on root, makes the write's model on
        // screen and sends the write; gives back the reader of its state.
        std::function<State(ViewController *root, ViewController *screen)> start;
        // What its success leaves on this device beyond the text told.
        Trace trace = Trace::Local;
        // The write's own screen, where what it tells as it leaves counts; a
        // bare screen when none.
        std::function<ViewController *()> screen = nullptr;
    };

    // What the app shows and keeps after the write's answer (the row's own,
    // or a refusal), the screen having stayed or gone.
    void runOnce(const Row &row, bool leave, bool refused, QStringList *after)
    {
        QTemporaryDir folder;
        AppFolders::setRoot(folder.path());
        AppFolders::ensure();
        ResetRegistry::resetAll();
        AppConfig::setOverride(QStringLiteral("net/host"), QStringLiteral("127.0.0.1"));
        NetTest::SetUp();
        logIn(QStringLiteral("13800138000"), QStringLiteral("pw"));
        Common::getCurrentUserVo()->fIntegrationCount = 1000;
        ViewController::setTransitionDurationMs(0);
        installLeftWriteTeller();
        QObject observer;
        QHash<QString, int> heard;
        for (const QLatin1StringView notice : kNotices)
            NotificationCenter::defaultCenter().addObserver(
                notice, &observer, [&heard](const Notification &n) {
                    // A write's end known across screens says how it ended.
                    const QVariantMap values = n.object.toMap();
                    QString what = n.name;
                    // Where a list reloads from.
                    if (values.contains(ChatNotices::kRefreshPara))
                        what += u' ' + values.value(ChatNotices::kRefreshPara).toString();
                    if (values.contains(QStringLiteral("ended")))
                        what += !values.value(QStringLiteral("ended")).toBool() ? QStringLiteral(" began")
                                : values.value(QStringLiteral("success")).toBool()
                                    ? QStringLiteral(" ended")
                                    : QStringLiteral(" refused");
                    ++heard[what];
                });
        const Reply answer = refused ? Reply(Reply::json(QJsonObject{{"msg", "服务器忙"}}, 500)) : row.reply;
        server->on(row.method, row.path, Reply(answer).untilReleased());
        {
            PhoneWindow window;
            auto *root = new ViewController;
            auto *navigation = new NavigationController(root);
            window.setRootViewController(navigation);
            window.show();
            QPointer<ViewController> screen = row.screen ? row.screen() : new ViewController;
            navigation->pushViewController(screen, false);
            drainEvents();
            const State state = row.start(root, screen);
            ASSERT_TRUE(waitUntil([&] { return server->countOf(row.path, row.method) == 1; }));
            if (leave) {
                goBack(navigation, screen);
                ASSERT_TRUE(waitUntil([&screen] { return screen.isNull(); }));
            }
            const auto shown = [&] {
                // Each run has its own server: its address is no difference.
                QStringList lines = state();
                lines.replaceInStrings(server->baseUrl(), QStringLiteral("<server>/"));
                QStringList stack;
                for (ViewController *each : navigation->viewControllers())
                    if (each != screen)
                        stack << QString::fromLatin1(each->metaObject()->className());
                lines << QStringLiteral("stack: ") + stack.join(QStringLiteral(" > "));
                QStringList names = heard.keys();
                names.sort();
                for (const QString &name : std::as_const(names))
                    lines << QStringLiteral("notice %1 x%2").arg(name).arg(heard.value(name));
                lines << kept();
                return lines;
            };
            ASSERT_TRUE(server->releaseWhenWaiting());
            ASSERT_TRUE(waitUntil([] { return nothingInFlight(); }));
            drainEvents();
            // The text told is the one allowed difference.
            for (AlertView *alert : AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(0, false);
            // The screen that stayed is left too: what it tells as it
            // leaves counts, and both end at the same screen.
            if (screen) {
                goBack(navigation, screen);
                ASSERT_TRUE(waitUntil([&screen] { return screen.isNull(); }));
            }
            *after = shown();
        }
        ServerResultBlock::setLeftWriteHandler({});
        ViewController::setTransitionDurationMs(-1);
        NetTest::TearDown();
        ResetRegistry::resetAll();
        AppFolders::setRoot(TestRootListener::currentRoot());
    }

    // Leaves the screen as its back item does: what it tells as it leaves
    // is part of leaving.
    static void goBack(NavigationController *navigation, ViewController *screen)
    {
        if (auto *common = qobject_cast<CommonViewController *>(screen))
            common->backForePage();
        else if (auto *container = qobject_cast<QNavigationViewController *>(screen))
            container->backButtonClicked();
        else
            navigation->popViewController(false);
        drainEvents();
    }

    // The local records and files: each table's rows, each folder's files.
    static QStringList kept()
    {
        QStringList lines;
        SQLiteDBOperator *db = SQLiteDBOperator::getDBInstance();
        for (const SqlRow &table : db->QueryInfoFromSQL(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))) {
            const QString name = table.value(QStringLiteral("name"));
            lines << QStringLiteral("table %1: %2 rows")
                         .arg(name)
                         .arg(
                             db->QueryItemsCountSQL(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name)));
        }
        std::map<QString, int> folders;
        QDirIterator files(AppFolders::root(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString folder = QDir(AppFolders::root()).relativeFilePath(QFileInfo(files.next()).path());
            // The usage records are written when their timer says.
            if (!folder.startsWith(QLatin1String("Library/Analytics")))
                ++folders[folder];
        }
        for (const auto &[folder, count] : folders)
            lines << QStringLiteral("folder %1: %2 files").arg(folder).arg(count);
        return lines;
    }

    // A share detail's model with post 88 loaded, opened from original.
    ShareDetailModel *openPost(QObject *parent, const std::shared_ptr<BlogVo> &original,
                               const char *type = "blog")
    {
        routePost(type);
        auto *model = new ShareDetailModel(parent);
        model->setOriginal(original);
        model->refresh();
        EXPECT_TRUE(waitUntil([model] { return model->blog() != nullptr; }));
        return model;
    }

    // What a share detail of post 88 reads.
    void routePost(const char *type = "blog")
    {
        server->on("GET", "/kvr/mobile/blog/88",
                   Reply::json(
                       QJsonObject{{"id", 88}, {"type", type}, {"titleName", "标题"}, {"commentCount", 25}}));
        server->on(
            "GET", "/kvr/mobile/3.0/question/88",
            Reply::json(QJsonObject{{"id", 88}, {"type", type}, {"title", "几点？"}, {"commentCount", 25}}));
        server->on("POST", "/kvr/mobile/blogComment/commentList",
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
        server->on("POST", "/kvr/mobile/3.0/answer/list",
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    }

    static std::shared_ptr<BlogVo> post88()
    {
        auto original = std::make_shared<BlogVo>();
        original->streamId = QStringLiteral("88");
        original->setType(QStringLiteral("blog"));
        original->nCommentCount = 25;
        return original;
    }

    // The opening list's row of post 88.
    static State rowOf(const std::shared_ptr<BlogVo> &original)
    {
        return [original] {
            return QStringList{QStringLiteral("row: %1 comments, %2 praises")
                                   .arg(original->nCommentCount)
                                   .arg(original->nPraiseCount)};
        };
    }

    static QImage picture()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }
    // The upload's answer: the picture's addresses.
    static Reply uploaded()
    {
        return Reply::json(QJsonArray{
            QJsonObject{{"id", 101}, {"sign", "image"}, {"img", "img/a.png"}, {"img-min", "img/a-min.png"}}});
    }

    QList<Row> rows();
};

QList<LeavingEqualsStayingTest::Row> LeavingEqualsStayingTest::rows()
{
    const auto bet = [] {
        auto fixture = std::make_shared<LeagueVo>();
        fixture->strID = QStringLiteral("3");
        fixture->fWinOdds = 2;
        fixture->nCommitGuess = 1;
        auto selected = std::make_shared<LeagueSelectVo>();
        selected->aryLeague = {fixture};
        selected->nLeagueNum = 1;
        return selected;
    };
    const auto composeMessage = [](QObject *parent) {
        auto *model = new MessageComposeModel(parent);
        auto receiver = std::make_shared<UserVo>();
        receiver->strUserID = QStringLiteral("1002");
        receiver->strUserName = QStringLiteral("李雷");
        model->setChosen(MessageComposeModel::To, {}, {receiver});
        model->setSubject(QStringLiteral("周报"));
        model->setBody(QStringLiteral("本周进展"));
        return model;
    };
    // The detail of post 88 as a list's row opens it.
    const auto openDetail = [this]() -> ViewController * {
        routePost();
        auto *detail = new ShareDetailViewController;
        detail->setM_originalBlogVo(post88());
        return detail;
    };
    const auto detailOf = [](ViewController *screen) {
        ShareDetailModel *model = static_cast<ShareDetailViewController *>(screen)->model();
        EXPECT_TRUE(waitUntil([model] { return model->blog() != nullptr && nothingInFlight(); }));
        return model;
    };
    return {
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::sendComment", "POST",
         "/kvr/mobile/blogComment/create",
         Reply::json(QJsonObject{{"id", 501}, {"commentText", "好"}, {"userId", "1234"}}),
         [this](ViewController *, ViewController *screen) {
             const auto original = post88();
             openPost(screen, original)->sendComment(QStringLiteral("好"));
             return rowOf(original);
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::deletePost", "GET",
         "/kvr/mobile/blog/delete/88", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             const auto original = post88();
             openPost(screen, original)->deletePost();
             return rowOf(original);
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::deleteComment", "GET",
         "/kvr/mobile/blogComment/delete/301", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             const auto original = post88();
             auto comment = std::make_shared<CommentVo>();
             comment->strID = QStringLiteral("301");
             openPost(screen, original)->deleteComment(comment);
             return rowOf(original);
         }},
        {"publish/share/EditShareBodyModel.cpp EditShareBodyModel::publishAnswer", "POST",
         "/kvr/mobile/3.0/answer/save",
         Reply::json(QJsonObject{{"answer", QJsonObject{{"id", 9}, {"type", "answer"}}}}),
         [this](ViewController *root, ViewController *screen) {
             // The question beneath, opened from a list's row.
             const auto original = post88();
             original->setType(QStringLiteral("qa"));
             QPointer<ShareDetailModel> question = openPost(root, original, "qa");
             auto *editor = new EditShareBodyModel(screen);
             editor->setMode(EditShareBodyModel::Answer);
             editor->refID = QStringLiteral("88");
             QTextDocument body(QStringLiteral("七点半"));
             editor->setText(&body, QString());
             editor->publishAnswer();
             return [question, original] {
                 QStringList answers;
                 for (const auto &answer : question->answers())
                     answers << answer->streamId;
                 return QStringList{
                            QStringLiteral("answers: ") + answers.join(u','),
                            QStringLiteral("question: %1 answers").arg(question->blog()->nCommentCount),
                            QStringLiteral("opener told: %1").arg(int(question->openerNotice()))} +
                        rowOf(original)();
             };
         }},
        {"points/football/LotteryCommitModel.cpp LotteryCommitModel::send", "POST",
         "/kvr/mobile/3.0/football/quiz", Reply::json(QJsonObject{}),
         [bet](ViewController *, ViewController *screen) {
             (new LotteryCommitModel(bet(), {10}, screen))->send();
             return [bet] {
                 // A confirmation of the fixture opened now.
                 const LotteryCommitModel again(bet(), {10});
                 return QStringList{QStringLiteral("bet out: %1, placed: %2")
                                        .arg(again.isBetOut())
                                        .arg(again.isBetPlaced())};
             };
         }},
        {"settings/options/PrivacySettingModel.cpp PrivacySettingModel::change", "POST",
         "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             Common::getCurrentUserVo()->bViewPhone = true;
             auto *model = new PrivacySettingModel(screen);
             model->load();
             auto menu = std::make_shared<MenuVo>();
             menu->strID = QStringLiteral("viewPhone");
             model->change(menu, false);
             return [] {
                 // The screen opened now.
                 PrivacySettingModel again;
                 again.load();
                 return QStringList{QStringLiteral("record: %1").arg(Common::getCurrentUserVo()->bViewPhone),
                                    QStringLiteral("shown: %1").arg(again.viewPhone())};
             };
         }},
        {"settings/options/EditPasswordModel.cpp EditPasswordModel::change", "POST",
         "/kvr/mobile/account/user/updateSelfPasswd", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new EditPasswordModel(screen))
                 ->change(QStringLiteral("pw"), QStringLiteral("new-pw"), QStringLiteral("new-pw"));
             return [] { return QStringList{QStringLiteral("password: ") + Common::getUserPwd()}; };
         }},
        {"message/detail/MessageDetailActions.cpp MessageDetailModel::replySchedule", "POST",
         "/kvr/mobile/schedule/reply", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto message = std::make_shared<MessageVo>();
             message->strID = QStringLiteral("5");
             message->strTitle = QStringLiteral("周会");
             message->scheduleVo = std::make_shared<ScheduleVo>();
             message->scheduleVo->strId = QStringLiteral("12");
             message->scheduleVo->strStartTime = QStringLiteral("2026-05-14 09:00:00");
             auto mine = std::make_shared<ScheduleJoinStateVo>();
             mine->strUserID = QStringLiteral("1234");
             message->scheduleVo->aryUserJoinState = {mine};
             auto *model = new MessageDetailModel(screen);
             model->setMessage(message);
             model->replySchedule(message->scheduleVo, 1, true);
             return [message] {
                 QStringList lines{
                     QStringLiteral("reply: %1").arg(message->scheduleVo->aryUserJoinState.first()->nReply)};
                 for (const CalendarEntry &entry : CalendarStore::events())
                     lines << QStringLiteral("calendar: ") + entry.title;
                 return lines;
             };
         }},
        {"album/CreateAlbumModel.cpp CreateAlbumModel::create", "POST",
         "/kvr/mobile/imageFolder/addImageFolder", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new CreateAlbumModel(screen))->create(QStringLiteral("旅行"));
             return [] {
                 return QStringList{QStringLiteral("creating: %1").arg(CreateAlbumModel().isSending())};
             };
         }},
        {"message/survey/SurveyModel.cpp SurveyModel::submit", "POST", "/kvr/mobile/survey/values/submit/21",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto *model = new SurveyModel(screen);
             model->setSurveyID(QStringLiteral("21"));
             model->submit();
             return [] {
                 SurveyModel again;
                 again.setSurveyID(QStringLiteral("21"));
                 return QStringList{QStringLiteral("submitting: %1").arg(again.isSending())};
             };
         }},
        {"suggestion/edit/AddSuggestionModel.cpp AddSuggestionModel::submit", "POST",
         "/kvr/mobile/suggestion/create", Reply::json(QJsonObject{{"id", 8}}),
         [](ViewController *, ViewController *screen) {
             (new AddSuggestionModel(screen))
                 ->submit({"张三", "11", "研发部", "节能", "k1", "节能类", "空调常开", "定时关闭"});
             return [] {
                 return QStringList{QStringLiteral("submitting: %1").arg(AddSuggestionModel().isSending())};
             };
         }},
        {"message/compose/MessageComposeModel.cpp MessageComposeModel::send", "POST",
         "/kvr/mobile/stream/new", Reply::json(QJsonObject{}),
         [composeMessage](ViewController *, ViewController *screen) {
             composeMessage(screen)->send();
             return [composeMessage] {
                 QObject parent;
                 return QStringList{QStringLiteral("sending: %1").arg(composeMessage(&parent)->isSendOut())};
             };
         },
         Trace::EndNotice},
        {"message/detail/MessageDetailModel.cpp MessageDetailModel::toggleStar", "GET",
         "/kvr/mobile/tag/add/2/1", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto message = std::make_shared<MessageVo>();
             message->strID = QStringLiteral("2");
             auto *model = new MessageDetailModel(screen);
             model->setMessage(message);
             model->toggleStar();
             return
                 [message] { return QStringList{QStringLiteral("starred: %1").arg(message->bHasStarTag)}; };
         }},
        {"message/detail/MessageDetailModel.cpp MessageDetailModel::deleteCurrent", "GET",
         "/kvr/mobile/stream/delete/5", Reply::json(QJsonObject{}),
         [this](ViewController *root, ViewController *screen) {
             const auto row = [](int id) {
                 return QJsonObject{{"id", id}, {"titleName", "周报"}, {"titleId", 100}, {"streamType", "M"}};
             };
             server->on(
                 "POST", "/kvr/mobile/search/stream/toMe",
                 Reply::json(QJsonObject{{"content", QJsonArray{row(5), row(6)}}, {"totalElements", 2}}));
             QPointer<MainMessageListModel> messages = new MainMessageListModel(1, root);
             messages->load(true);
             EXPECT_TRUE(waitUntil([messages] { return messages->messages().size() == 2; }));
             auto *thread = new MessageDetailModel(screen);
             thread->setMessage(messages->messageAt(0));
             thread->deleteCurrent();
             return [messages] {
                 QStringList ids;
                 for (const auto &message : messages->messages())
                     ids << message->strID;
                 return QStringList{QStringLiteral("messages: ") + ids.join(u',')};
             };
         }},
        {"message/detail/MessageDetailActions.cpp MessageDetailModel::draw", "GET", "/kvr/mobile/lottery/4",
         Reply::json(QJsonObject{{"id", 2}, {"content", "茶杯"}}),
         [](ViewController *, ViewController *screen) {
             auto lottery = std::make_shared<LotteryVo>();
             lottery->strLotteryID = QStringLiteral("4");
             (new MessageDetailModel(screen))->draw(lottery);
             return [lottery] {
                 // The lottery as a thread read again shows it.
                 LotteryVo again;
                 again.strLotteryID = QStringLiteral("4");
                 MessageDetailModel::markKnownDraw(again);
                 return QStringList{
                     QStringLiteral("drawn: %1 %2").arg(lottery->bDrawLottery).arg(lottery->strWinOptionID),
                     QStringLiteral("read again: %1 %2").arg(again.bDrawLottery).arg(again.strWinOptionID)};
             };
         }},
        {"message/detail/MessageDetailActions.cpp MessageDetailModel::commitVote", "POST",
         "/kvr/mobile/vote/reply", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto vote = std::make_shared<VoteVo>();
             vote->strID = QStringLiteral("7");
             auto option = std::make_shared<VoteOptionVo>();
             option->nOptionId = 2;
             option->nSelected = 1;
             vote->aryVoteOption = {option};
             (new MessageDetailModel(screen))->commitVote(vote, false);
             return [vote, option] {
                 return QStringList{
                     QStringLiteral("voted: %1 %2").arg(vote->bAlreadVote).arg(option->bAlreadyVote)};
             };
         }},
        {"people/FollowWrite.cpp block", "GET", "/kvr/mobile/relation/addRelation/1009",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto followed = std::make_shared<UserVo>();
             followed->strUserID = QStringLiteral("1009");
             (new CommonUserListModel(screen))->toggleFollow(followed);
             return [followed] {
                 return QStringList{QStringLiteral("followed: %1").arg(followed->bAttentioned)};
             };
         }},
        {"activity/signup/ActivityProjectModel.cpp ActivityProjectModel::signup", "POST",
         "/kvr/mobile/3.0/project/signup", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto project = std::make_shared<ActivityProjectVo>();
             project->strID = QStringLiteral("201");
             project->nStatus = 3;
             auto *model = new ActivityProjectModel(project, std::make_shared<BlogVo>(), screen);
             model->signup({"王芳", "13800000000", "研发部"});
             return [project] {
                 // The form opened again.
                 const ActivityProjectModel again(project, std::make_shared<BlogVo>());
                 return QStringList{QStringLiteral("signing up: %1").arg(again.isSending())};
             };
         }},
        {"activity/signup/ActivityDetailOldModel.cpp ActivityDetailOldModel::signup", "POST",
         "/kvr/mobile/meeting/signup", Reply::json(QJsonObject{}),
         [this](ViewController *root, ViewController *screen) {
             const auto post = [] {
                 auto meeting = std::make_shared<BlogVo>();
                 meeting->streamId = QStringLiteral("41");
                 meeting->strRefID = QStringLiteral("31");
                 meeting->nComefrom = 14;
                 meeting->nSurveyFlag = 0;
                 meeting->nTotalMemberNum = 10;
                 return meeting;
             };
             server->on("GET", "/kvr/mobile/blog/41",
                        Reply::json(QJsonObject{{"id", 41},
                                                {"type", "blog"},
                                                {"refId", 31},
                                                {"streamComefrom", 14},
                                                {"surveyFlag", 1}}));
             QPointer<ActivityDetailOldModel> activity = new ActivityDetailOldModel(root);
             activity->setPost(post());
             auto *form = new ActivityDetailOldModel(screen);
             form->setPost(post());
             form->signup({"王芳", "女", "13800000000", "wf@example.com", "11"});
             return [activity] {
                 return QStringList{QStringLiteral("page: %1").arg(int(activity->meetingState()))};
             };
         }},
        {"suggestion/detail/SuggestionDetailModel.cpp SuggestionDetailModel::commit", "POST",
         "/kvr/mobile/suggestion/update", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             serveSuggestionUnderReview(*server);
             SuggestionDetailModel *model = openSuggestionReview(screen);
             EXPECT_NE(model->commit(3002, {{2001, QString()}}), nullptr);
             return [] { return QStringList(); };
         }},
        {"brand/jobs/VelmoraJobModel.cpp VelmoraJobModel::remove", "GET",
         "/kvr/mobile/webUser/velmora/logout", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             server->on("GET", "/kvr/mobile/3.0/user/work/remove/9", Reply::json(QJsonObject{}));
             (new VelmoraJobModel("acc", "http://sample-server/bench", "9", screen))->remove();
             return [this] {
                 return QStringList{QStringLiteral("job removals: %1")
                                        .arg(server->countOf("/kvr/mobile/3.0/user/work/remove/9"))};
             };
         }},
        {"brand/jobs/MyJobListModel.cpp MyJobListModel::add", "GET", "/kvr/mobile/3.0/user/work/add/4",
         Reply::json(QJsonObject{}),
         [this](ViewController *root, ViewController *screen) {
             const QJsonObject crm{{"id", 4}, {"sysDesc", "CRM"}};
             server->on("GET", "/kvr/mobile/3.0/user/work/list", Reply::json(QJsonArray{crm}));
             server->on("GET", "/kvr/mobile/3.0/user/work/self", Reply::json(QJsonArray{}));
             QPointer<MyJobListModel> ownJobs = new MyJobListModel(0, root);
             ownJobs->load();
             auto *open = new MyJobListModel(1, screen);
             open->load();
             EXPECT_TRUE(waitUntil([open] { return open->jobAt(0, 0) != nullptr; }));
             EXPECT_TRUE(waitUntil([] { return nothingInFlight(); }));
             server->on("GET", "/kvr/mobile/3.0/user/work/self", Reply::json(QJsonArray{crm}));
             open->add(0);
             return [ownJobs] {
                 const auto first = ownJobs->jobAt(0, 0);
                 return QStringList{QStringLiteral("own first: ") + (first ? first->strID : QString())};
             };
         }},
        {"brand/jobs/JobWebModel.cpp JobWebModel::remove", "GET", "/kvr/mobile/3.0/user/work/remove/7",
         Reply::json(QJsonObject{}),
         [this](ViewController *root, ViewController *screen) {
             server->on("GET", "/kvr/mobile/3.0/user/work/self",
                        Reply::json(QJsonArray{QJsonObject{{"id", 7}, {"sysDesc", "OA"}}}));
             QPointer<MyJobListModel> ownJobs = new MyJobListModel(0, root);
             ownJobs->load();
             EXPECT_TRUE(waitUntil([ownJobs] { return ownJobs->jobAt(0, 0) != nullptr; }));
             EXPECT_TRUE(waitUntil([] { return nothingInFlight(); }));
             server->on("GET", "/kvr/mobile/3.0/user/work/self", Reply::json(QJsonArray{}));
             auto job = std::make_shared<JobVo>();
             job->strID = QStringLiteral("7");
             (new JobWebModel(job, 0, screen))->remove();
             return [ownJobs] {
                 QStringList ids;
                 for (int row = 0; const auto job = ownJobs->jobAt(0, row); ++row)
                     ids << job->strID;
                 return QStringList{QStringLiteral("own: ") + ids.join(u',')};
             };
         }},
        {"notify/NotifyListModel.cpp NotifyListModel::setReadState", "GET",
         "/kvr/mobile/remind/setOneRemindHasReaded/31", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto notify = std::make_shared<NotifyVo>();
             notify->strID = QStringLiteral("31");
             notify->nReadState = 1;
             (new NotifyListModel(2, screen))->setReadState(notify, 0);
             return [] { return QStringList(); };
         }},
        {"notify/NotifyListModel.cpp NotifyListModel::remove", "GET", "/kvr/mobile/remind/delete/31",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto notify = std::make_shared<NotifyVo>();
             notify->strID = QStringLiteral("31");
             (new NotifyListModel(2, screen))->remove(notify);
             return [] { return QStringList(); };
         }},
        {"notify/NotifyListModel.cpp NotifyListModel::markAllRead", "GET",
         "/kvr/mobile/remind/setOneMessageWasRead/2", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new NotifyListModel(2, screen))->markAllRead();
             return [] { return QStringList(); };
         }},
        {"notify/NotifyListModel.cpp NotifyListModel::removeAll", "GET", "/kvr/mobile/remind/delete/type/2",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new NotifyListModel(2, screen))->removeAll();
             return [] { return QStringList(); };
         }},
        {"share/feed/ShareHomeModel.cpp ShareHomeModel::signIn", "GET", "/kvr/mobile/webUser/sign",
         Reply::json(QJsonObject{{"lastIntegral", 5}, {"currentIntegral", 1005}}),
         [](ViewController *, ViewController *screen) {
             (new ShareHomeModel(screen))->signIn();
             return [] {
                 const auto me = Common::getCurrentUserVo();
                 return QStringList{QStringLiteral("signed in: %1, points: %2")
                                        .arg(me->bDaySign)
                                        .arg(me->fIntegrationCount)};
             };
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::inviteAnswerers", "POST",
         "/kvr/mobile/3.0/question/invite", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             const auto original = post88();
             auto invited = std::make_shared<UserVo>();
             invited->strUserID = QStringLiteral("5");
             openPost(screen, original)->inviteAnswerers({invited});
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"users/edit/UserEditModel.cpp UserEditModel::commit", "POST", "/kvr/mobile/webUser/update",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto row = std::make_shared<UserEditVo>();
             row->strTitle = QStringLiteral("昵称");
             row->strKey = QStringLiteral("userName");
             row->strValue = QStringLiteral("小张");
             row->nMaxLength = 20;
             auto *editor = new UserEditViewController(screen);
             editor->setMenuVo(row);
             editor->loadViewIfNeeded();
             editor->setText(QStringLiteral("小王"));
             editor->righBarClick();
             return [] {
                 return QStringList{QStringLiteral("name: ") + Common::getCurrentUserVo()->strUserName};
             };
         }},
        {"users/profile/UserProfileModel.cpp UserProfileModel::changeCover", "POST",
         "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             server->on("POST", "/kvr/upload", uploaded());
             (new UserProfileModel(QStringLiteral("1234"), screen))->changeCover(picture());
             return [] {
                 return QStringList{QStringLiteral("cover: ") + Common::getCurrentUserVo()->strCoverImageURL};
             };
         }},
        {"publish/ComposerModel.cpp ComposerModel::beginPublish", "POST", "/kvr/mobile/blog/create",
         Reply::json(QJsonObject{{"integral", 5}}),
         [](ViewController *, ViewController *screen) {
             auto *model = new PublishShareModel(screen);
             model->setTitle(QStringLiteral("标题"));
             QTextDocument body(QStringLiteral("正文"));
             model->setBody(&body, QString(), QString());
             model->publish();
             return [] { return QStringList(); };
         }},
        {"meeting/records/BookingRecordModel.cpp BookingRecordModel::cancel", "POST",
         "/kvr/mobile/meetingRoom/cancel/booklist", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto record = std::make_shared<MeetingBookVo>();
             record->bookList = QJsonArray{7};
             (new BookingRecordModel(screen))->cancel(record);
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::toggleCollect", "POST",
         "/kvr/mobile/store/create", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             // The list's own record, as a row collected from its detail.
             const auto original = post88();
             openPost(screen, original)->toggleCollect(original);
             return [original] {
                 return QStringList{QStringLiteral("row: collected %1, %2 collections")
                                        .arg(original->bCollection)
                                        .arg(original->nCollectCount)};
             };
         }},
        {"brand/jobs/VerifyJobModel.cpp VerifyJobModel::submit", "POST", "/kvr/mobile/webUser/velmora/login",
         Reply::json(QJsonObject{{"velmoraAccount", "acc"}, {"redirectUrl", "http://bench"}}),
         [](ViewController *root, ViewController *screen) {
             auto *ownJobs = new MyJobListModel(0, root);
             auto opened = std::make_shared<QStringList>();
             QObject::connect(ownJobs, &MyJobListModel::openBrandJob, ownJobs,
                              [opened](const MyJobListModel::BrandJob &job) { *opened << job.jobID; });
             auto job = std::make_shared<JobVo>();
             job->strID = QStringLiteral("6");
             auto *form = new VerifyJobViewController(job, screen);
             form->findChild<VerifyJobModel *>()->submit(QStringLiteral("A12"), QStringLiteral("pw"));
             return [opened] { return QStringList{QStringLiteral("opened: ") + opened->join(u',')}; };
         }},
        {"chat/group/ChatDiscussionNameModel.cpp ChatDiscussionNameModel::rename", "POST", "/api/renameGroup",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto chat = std::make_shared<ChatObjectVo>();
             chat->nType = 2;
             chat->strGroupNodeID = QStringLiteral("g-3");
             auto *model = new ChatDiscussionNameModel(screen);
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
             const QString key = ChatListModel::unreadKey(*chat);
             ChatCountDao::addUnseenChatNumByKey(key, 3);
             (new ChatListModel(screen))->deleteSession(chat);
             return [key] {
                 return QStringList{
                     QStringLiteral("unread: %1").arg(ChatCountDao::getUnseenChatNumByKey(key))};
             };
         }},
        {"activity/signup/ActivityProjectOldModel.cpp ActivityProjectOldModel::signup", "POST",
         "/kvr/mobile/3.0/project/signup", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto project = std::make_shared<ActivityProjectVo>();
             project->strID = QStringLiteral("202");
             (new ActivityProjectOldModel(project, std::make_shared<BlogVo>(), screen))
                 ->signup({"王芳", "13800000000", "研发部", "工程师"});
             return [project] {
                 return QStringList{QStringLiteral("members: %1, signed up: %2")
                                        .arg(project->aryMemberList.size())
                                        .arg(project->nSignupCount)};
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
        {"settings/options/UserShieldListModel.cpp UserShieldListModel::restore", "GET",
         "/kvr/mobile/3.0/user/shield/release/1009", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto user = std::make_shared<UserVo>();
             user->strUserID = QStringLiteral("1009");
             (new UserShieldListModel(screen))->restore(user);
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"settings/options/PushSettingModel.cpp PushSettingModel::save", "POST",
         "/kvr/mobile/3.0/remind/conf/save", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto row = std::make_shared<NotifyVo>();
             row->nPush = 1;
             (new PushSettingModel(screen))->save(row);
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"activity/card/EditCardModel.cpp EditCardModel::upload", "POST", "/kvr/upload-card",
         Reply::json(QJsonObject{{"data", "img/card.png"}}),
         [](ViewController *, ViewController *screen) {
             const QString path = AppFolders::root() + QStringLiteral("/card.png");
             picture().save(path);
             (new EditCardModel(screen))->upload(path);
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"login/password/ChangePasswordModel.cpp ChangePasswordModel::sendCode", "GET",
         "/kvr/register/validateCode", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new ChangePasswordModel(screen))->sendCode(QStringLiteral("13800138000"));
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"settings/menu/DiscoveryModel.cpp DiscoveryModel::signInWithCode", "GET", "/kvr/mobile/checkin/7",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             AppConfig::setOverride(QStringLiteral("net/qr_signin_prefixes"),
                                    QStringLiteral("mobile/checkin/"));
             (new DiscoveryModel(screen))->signInWithCode(QStringLiteral("mobile/checkin/7"));
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"login/signin/FirstStartModel.cpp FirstStartModel::logout", "GET", "/kvr/mobilelogout",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             (new FirstStartModel(screen))->logout();
             return [] {
                 return QStringList{
                     QStringLiteral("signed in: %1").arg(Common::getCurrentUserVo() != nullptr)};
             };
         },
         Trace::ServerOnly},
        {"share/rows/StoreCollectionCell.cpp StoreCollectionCell::cancelStoreShare", "GET",
         "/kvr/mobile/store/delete/1/88", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto *cell = new StoreCollectionCell(screen);
             cell->blogVo = post88();
             cell->cancelStoreShare();
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"share/rows/ShareVoteView.cpp ShareVoteView::doCommitVote", "POST", "/kvr/mobile/vote/reply",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The post's record, as the feed beneath holds it.
             auto post = post88();
             post->voteVo = std::make_shared<VoteVo>();
             post->voteVo->strID = QStringLiteral("7");
             auto option = std::make_shared<VoteOptionVo>();
             option->nOptionId = 2;
             option->nSelected = 1;
             post->voteVo->aryVoteOption = {option};
             (new ShareVoteView(post, screen, screen))->doCommitVote(nullptr);
             return [option] { return QStringList{QStringLiteral("voted: %1").arg(option->bAlreadyVote)}; };
         }},
        {"share/detail/RewardView.cpp RewardView::doReward", "POST", "/kvr/mobile/webUser/integral/maintain",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto post = post88();
             post->strCreateBy = QStringLiteral("1009");
             auto *panel = new RewardView(QRectF(0, 0, 320, 240), screen);
             panel->setRewarded(screen, [post] { return post; });
             panel->doReward(QStringLiteral("10"));
             return [] {
                 return QStringList{
                     QStringLiteral("points: %1").arg(Common::getCurrentUserVo()->fIntegrationCount)};
             };
         }},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::praisePost", "GET",
         "/kvr/mobile/blog/mentionBlog/88", Reply::json(QJsonObject{{"id", 61}}),
         [detailOf](ViewController *, ViewController *screen) {
             ShareDetailModel *model = detailOf(screen);
             model->praisePost();
             return rowOf(model->original());
         },
         Trace::Local, openDetail},
        {"share/detail/ShareDetailModel.cpp ShareDetailModel::praiseCall", "GET",
         "/kvr/mobile/blogComment/mention/301", Reply::json(QJsonObject{{"id", 62}}),
         [detailOf](ViewController *, ViewController *screen) {
             // The comment's record, as another holder of it shows it.
             auto comment = std::make_shared<CommentVo>();
             comment->strID = QStringLiteral("301");
             detailOf(screen)->praiseComment(comment);
             return [comment] {
                 return QStringList{QStringLiteral("comment: %1 praises, mine %2")
                                        .arg(comment->nPraiseCount)
                                        .arg(comment->strMentionID)};
             };
         },
         Trace::Local, openDetail},
        {"users/edit/EditUserHeaderModel.cpp EditUserHeaderModel::upload", "POST",
         "/kvr/mobile/webUser/update", Reply::json(QJsonObject{}),
         [this](ViewController *, ViewController *screen) {
             server->on("POST", "/kvr/upload", uploaded());
             const QString path = AppFolders::root() + QStringLiteral("/avatar.png");
             picture().save(path);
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
             screen->findChild<AlbumImageListModel *>()->upload({picture()});
             return [] { return QStringList(); };
         },
         Trace::Local,
         [] {
             auto album = std::make_shared<AlbumInfoVO>();
             album->albumFolderID = QStringLiteral("5");
             return new AlbumImageListViewController(album, 0);
         }},
        {"chat/group/ChatInfoModel.cpp ChatInfoModel::write", "POST", "/api/clearChatRecord",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             static_cast<ChatInfoViewController *>(screen)->model()->clearHistory();
             return [] { return QStringList(); };
         },
         Trace::Local,
         [] {
             auto chat = std::make_shared<ChatObjectVo>();
             chat->nType = ChatSessionTypeGroup;
             chat->strGroupNodeID = QStringLiteral("g-3");
             auto *settings = new ChatInfoViewController;
             settings->setM_chatObjectVo(chat);
             return settings;
         }},
        {"brand/card/WeiXinCardModel.cpp WeiXinCardModel::photoPicked", "POST", "/kvr/upload-card",
         Reply::json(QJsonObject{{"data", "img/card.png"}}),
         [](ViewController *, ViewController *screen) {
             (new WeiXinCardModel(1, QStringLiteral("1234"), screen))->photoPicked(picture());
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"chat/conversation/ChatContentModel.cpp ChatContentModel::send", "POST", "/api/smessage",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             QTextDocument text(QStringLiteral("在吗"));
             static_cast<ChatContentViewController *>(screen)->model()->sendText(&text);
             return [] { return QStringList(); };
         },
         Trace::Local,
         [] {
             auto chat = std::make_shared<ChatObjectVo>();
             chat->nType = ChatSessionTypeSingle;
             chat->strVestID = QStringLiteral("1009");
             chat->strVestNodeID = QStringLiteral("u-9");
             auto *conversation = new ChatContentViewController;
             conversation->setM_chatObjectVo(chat);
             return conversation;
         }},
        {"login/register/RegisterStepModel.cpp RegisterStepModel::writeCall", "GET",
         "/kvr/register/validateCode", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             const auto registration = [] {
                 auto record = std::make_shared<UserVo>();
                 record->strPhoneNumber = QStringLiteral("13900139000");
                 return record;
             };
             auto *step = new RegisterCodeModel(screen);
             step->setRegisterVo(registration());
             step->sendCode();
             return [] {
                 return QStringList{QStringLiteral("counting: %1")
                                        .arg(CodeCountdown::of(QStringLiteral("13900139000"))->isCounting())};
             };
         }},
        {"brand/certificate/CertificateUploadModel.cpp CertificateUploadModel::upload", "POST",
         "/recon/imgReconRest/doReconVehicleLicense",
         Reply::json(QJsonObject{{"status", "success"}, {"message", "号牌：京A12345"}}),
         [this](ViewController *, ViewController *screen) {
             AppConfig::setOverride(QStringLiteral("net/recognition_host"),
                                    server->baseUrl(QStringLiteral("recon/")));
             AppConfig::setOverride(QStringLiteral("brand/salt"), QStringLiteral("test-salt"));
             auto *model = new CertificateUploadModel(screen);
             model->select(0);
             model->takePicture(picture());
             EXPECT_TRUE(waitUntil([model] { return model->currCertificate().attach != nullptr; }));
             model->upload();
             return [] { return QStringList(); };
         },
         Trace::ServerOnly},
        {"login/password/ChangePasswordModel.cpp ChangePasswordModel::reset", "POST", "/kvr/register/resetpw",
         Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             // The login remembered for this number, with its old password.
             LoginUserVo remembered;
             remembered.strUserID = QStringLiteral("77");
             remembered.strUserAccount = QStringLiteral("13900139000");
             remembered.strPwd = QStringLiteral("old");
             remembered.nIsRemember = 1;
             bool saved = false;
             LoginUserDao().insertUser(remembered, [&saved](bool) { saved = true; });
             EXPECT_TRUE(waitUntil([&saved] { return saved; }));
             (new ChangePasswordModel(screen))
                 ->reset(QStringLiteral("13900139000"), QStringLiteral("1234"), QStringLiteral("new-pw"),
                         QStringLiteral("new-pw"));
             return [] {
                 bool read = false;
                 std::optional<QString> secret;
                 SecretStore::readSecret(LoginUserDao::passwordKey(QStringLiteral("77")),
                                         [&](const std::optional<QString> &stored) {
                                             read = true;
                                             secret = stored;
                                         });
                 EXPECT_TRUE(waitUntil([&read] { return read; }));
                 return QStringList{QStringLiteral("remembered: ") + secret.value_or(QStringLiteral("-"))};
             };
         }},
        {"meeting/booking/MeetingBookDetailModel.cpp MeetingBookDetailModel::reserve", "POST",
         "/kvr/mobile/meetingRoom/book", Reply::json(QJsonObject{}),
         [](ViewController *, ViewController *screen) {
             auto book = std::make_shared<MeetingBookVo>();
             book->roomVo = std::make_shared<MeetingRoomVo>();
             book->roomVo->strID = QStringLiteral("12");
             book->strBookDate = QStringLiteral("2026-05-14");
             book->aryTimeSegment = {900};
             book->strTitle = QStringLiteral("周会");
             auto *model = new MeetingBookDetailModel(screen);
             model->setBook(book);
             model->reserve();
             return [book] {
                 return QStringList{
                     QStringLiteral("reserving: %1").arg(MeetingBookDetailModel::isReserving(book.get()))};
             };
         },
         Trace::EndNotice},
    };
}

} // namespace

TEST_F(LeavingEqualsStayingTest, EveryWriteSiteHasARowOrIsListedAsWithoutOne)
{
    const QStringList sites = writeSites();
    ASSERT_FALSE(sites.isEmpty());
    QStringList rowed;
    for (const Row &row : rows())
        rowed << row.site;
    QStringList missing;
    QStringList stale;
    for (const QString &site : sites)
        if (!rowed.contains(site) && !kWithoutRowYet.contains(site))
            missing << site;
    for (const QString &site : rowed + kWithoutRowYet)
        if (!sites.contains(site))
            stale << site;
    for (const QString &site : rowed)
        if (kWithoutRowYet.contains(site))
            stale << site + QStringLiteral(" (has a row: off the list)");
    EXPECT_EQ(missing, QStringList()) << "write sites without a row";
    EXPECT_EQ(stale, QStringList()) << "rows or listed sites that are no write site";
}

TEST_F(LeavingEqualsStayingTest, LeavingAWriteEndsInWhatStayingEndsIn)
{
    for (const Row &row : rows()) {
        SCOPED_TRACE(row.site.toStdString());
        QStringList stayed, left, refused, leftRefused;
        runOnce(row, false, false, &stayed);
        runOnce(row, true, false, &left);
        runOnce(row, false, true, &refused);
        runOnce(row, true, true, &leftRefused);
        EXPECT_EQ(left, stayed);
        EXPECT_EQ(leftRefused, refused) << "a refusal";
        // The in-flight mark's end notice says how the write ended either
        // way: unless that is all it leaves, a success must show elsewhere.
        if (row.trace == Trace::Local)
            refused.replaceInStrings(QStringLiteral(" refused x"), QStringLiteral(" ended x"));
        if (row.trace != Trace::ServerOnly)
            EXPECT_NE(stayed, refused) << "a success leaves what a refusal leaves";
    }
}
