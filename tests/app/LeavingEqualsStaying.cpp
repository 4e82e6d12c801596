/*
 * Plays each write four times, with its screen staying or left before the answer and with the
 * answer a success or a refusal, and compares the lines of text the runs end in. A run makes its
 * own folder, login, server and window, lets the row send its write, holds the answer while the
 * screen is left, then releases it and reads the lines. They join the row's own state, the
 * navigation stack, the counted notices and the tables and files kept. The remaining functions are
 * fixtures for rows: a post, a picture and an upload's answer.
 */
#include "LeavingEqualsStaying.h"

#include "activity/ActivityNotices.h"
#include "album/AlbumNotices.h"
#include "brand/BrandNotices.h"
#include "chat/ChatNotices.h"
#include "core/CommonSession.h"
#include "core/db/SQLiteDBOperator.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "meeting/MeetingNotices.h"
#include "message/MessageNotices.h"
#include "notify/NotifyNotices.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "points/PointsNotices.h"
#include "share/ShareNotices.h"
#include "share/detail/ShareDetailModel.h"
#include "suggestion/SuggestionNotices.h"
#include "support/TestRoot.h"
#include "ui/UiNotices.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/QNavigationViewController.h"
#include "users/UsersNotices.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>

#include <map>

namespace kerav::test {

namespace {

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

} // namespace

// Both runs of a pair get the same answer, so leaving is the one thing that sets them apart. The
// lines are compared whole and by position, which is why runOnce and kept put names, tables and
// folders in a fixed order.
void LeavingEqualsStayingTest::compareLeavingWithStaying(const QList<Row> &rows)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.site.toStdString());
        QStringList stayed, left, refused, leftRefused;
        runOnce(row, false, false, &stayed);
        runOnce(row, true, false, &left);
        runOnce(row, false, true, &refused);
        runOnce(row, true, true, &leftRefused);
        EXPECT_EQ(left, stayed);
        EXPECT_EQ(leftRefused, refused) << "a refusal";
        // A listed line must match exactly, count included: a notice is written as runOnce writes
        // it, "notice <name> x1".
        for (const QString &line : row.leaves) {
            EXPECT_TRUE(stayed.contains(line)) << "a success leaves " << line.toStdString();
            EXPECT_FALSE(refused.contains(line)) << "a refusal leaves " << line.toStdString();
        }
        // The in-flight mark's end notice says how the write ended either
        // way: unless that is all it leaves, a success must show elsewhere.
        if (row.trace == Trace::Local)
            refused.replaceInStrings(QStringLiteral(" refused x"), QStringLiteral(" ended x"));
        // If a Local row's success and refusal differ by nothing but the mark, " refused x1" has
        // become " ended x1" above, the lists are equal and the row fails here. An EndNotice row
        // keeps the two words apart and may pass on them alone.
        if (row.trace != Trace::ServerOnly)
            EXPECT_NE(stayed, refused) << "a success leaves what a refusal leaves";
    }
}

// The four runs must begin alike, so each one sets up and tears down by itself. The folder comes
// first so that what the login and the write keep lands in it, and the window lives in an inner
// block so that it is destroyed before the server is taken down.
void LeavingEqualsStayingTest::runOnce(const Row &row, bool leave, bool refused, QStringList *after)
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
        NotificationCenter::defaultCenter().addObserver(notice, &observer, [&heard](const Notification &n) {
            // A write's end known across screens says how it ended.
            const QVariantMap values = n.object.toMap();
            QString what = n.name;
            // Where a list reloads from.
            if (values.contains(ChatNotices::kRefreshPara))
                what += u' ' + values.value(ChatNotices::kRefreshPara).toString();
            // A value "ended" of false gives " began", true with "success" true gives " ended",
            // and true without it gives " refused". A mark that begins and is then refused
            // therefore fills two entries of heard.
            if (values.contains(QStringLiteral("ended")))
                what += !values.value(QStringLiteral("ended")).toBool()    ? QStringLiteral(" began")
                        : values.value(QStringLiteral("success")).toBool() ? QStringLiteral(" ended")
                                                                           : QStringLiteral(" refused");
            ++heard[what];
        });
    // A refusal changes the answer alone: the method and path stay the row's, so the same request
    // is met with status 500.
    const Reply answer = refused ? Reply(Reply::json(QJsonObject{{"msg", "服务器忙"}}, 500)) : row.reply;
    // The answer is held until releaseWhenWaiting below, which gives the time to go back while the
    // write is on its way.
    server->on(row.method, row.path, Reply(answer).untilReleased());
    {
        PhoneWindow window;
        auto *root = new ViewController;
        auto *navigation = new NavigationController(root);
        window.setRootViewController(navigation);
        window.show();
        // The pointer turns null once the screen is destroyed, so the waits below prove that it is
        // gone and not merely popped.
        QPointer<ViewController> screen = row.screen ? row.screen() : new ViewController;
        navigation->pushViewController(screen, false);
        drainEvents();
        // The returned reader is called after the screen has been destroyed, so it must not reach
        // into anything the screen owns.
        const State state = row.start(root, screen);
        // Leaving earlier would test a write that was never sent. Requests that start makes to
        // other paths do not count here.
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
            // QHash gives its keys in no fixed order, which would make equal runs look different.
            QStringList names = heard.keys();
            names.sort();
            for (const QString &name : std::as_const(names))
                lines << QStringLiteral("notice %1 x%2").arg(name).arg(heard.value(name));
            lines << kept();
            return lines;
        };
        ASSERT_TRUE(server->releaseWhenWaiting());
        // An answer can set off reloads of its own, and reading before they finish would make the
        // lines depend on timing.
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
    // These settings are shared by the whole process, so they are put back for whichever test
    // comes next.
    ServerResultBlock::setLeftWriteHandler({});
    ViewController::setTransitionDurationMs(-1);
    NetTest::TearDown();
    ResetRegistry::resetAll();
    AppFolders::setRoot(TestRootListener::currentRoot());
}

// The two special kinds of screen go through their own back handlers, which a plain pop from here
// would bypass. Events are drained last so that queued work runs before the caller looks.
void LeavingEqualsStayingTest::goBack(NavigationController *navigation, ViewController *screen)
{
    if (auto *common = qobject_cast<CommonViewController *>(screen))
        common->backForePage();
    else if (auto *container = qobject_cast<QNavigationViewController *>(screen))
        container->backButtonClicked();
    else
        navigation->popViewController(false);
    drainEvents();
}

// Rows and files are counted, not read. A write that changes a value inside an existing record
// leaves these lines as they were, so its row has to show that value in its own state.
QStringList LeavingEqualsStayingTest::kept()
{
    QStringList lines;
    SQLiteDBOperator *db = SQLiteDBOperator::getDBInstance();
    for (const SqlRow &table : db->QueryInfoFromSQL(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))) {
        const QString name = table.value(QStringLiteral("name"));
        // The double quotes make SQLite take the name as an identifier even where it is a keyword.
        lines << QStringLiteral("table %1: %2 rows")
                     .arg(name)
                     .arg(db->QueryItemsCountSQL(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(name)));
    }
    std::map<QString, int> folders;
    QDirIterator files(AppFolders::root(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // The path is relative because each run has another temporary folder. A file
        // Library/x/a.db counts for "Library/x".
        const QString folder = QDir(AppFolders::root()).relativeFilePath(QFileInfo(files.next()).path());
        // The usage records are written when their timer says.
        if (!folder.startsWith(QLatin1String("Library/Analytics")))
            ++folders[folder];
    }
    for (const auto &[folder, count] : folders)
        lines << QStringLiteral("folder %1: %2 files").arg(folder).arg(count);
    return lines;
}

// The routes must stand before refresh asks for the post. Waiting for the blog means that a row's
// write starts from a filled model, which parent then owns.
ShareDetailModel *LeavingEqualsStayingTest::openPost(QObject *parent, const std::shared_ptr<BlogVo> &original,
                                                     const char *type)
{
    routePost(type);
    auto *model = new ShareDetailModel(parent);
    model->setOriginal(original);
    model->refresh();
    EXPECT_TRUE(waitUntil([model] { return model->blog() != nullptr; }));
    return model;
}

// Both the blog and the question addresses are answered, so one set of routes serves either type.
void LeavingEqualsStayingTest::routePost(const char *type)
{
    server->on(
        "GET", "/kvr/mobile/blog/88",
        Reply::json(QJsonObject{{"id", 88}, {"type", type}, {"titleName", "标题"}, {"commentCount", 25}}));
    server->on(
        "GET", "/kvr/mobile/3.0/question/88",
        Reply::json(QJsonObject{{"id", 88}, {"type", type}, {"title", "几点？"}, {"commentCount", 25}}));
    server->on("POST", "/kvr/mobile/blogComment/commentList",
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    server->on("POST", "/kvr/mobile/3.0/answer/list",
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
}

// The count of 25 equals the commentCount in routePost, so loading the detail brings no other
// number and a changed one points to the write.
std::shared_ptr<BlogVo> LeavingEqualsStayingTest::post88()
{
    auto original = std::make_shared<BlogVo>();
    original->streamId = QStringLiteral("88");
    original->setType(QStringLiteral("blog"));
    original->nCommentCount = 25;
    return original;
}

// The shared pointer keeps the record alive after the detail has gone, and its counts are read
// when the reader is called, not when it is made.
State LeavingEqualsStayingTest::rowOf(const std::shared_ptr<BlogVo> &original)
{
    return [original] {
        return QStringList{QStringLiteral("row: %1 comments, %2 praises")
                               .arg(original->nCommentCount)
                               .arg(original->nPraiseCount)};
    };
}

// The fill is needed because a QImage made by size starts with uninitialised pixels.
QImage LeavingEqualsStayingTest::picture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

LeavingEqualsStayingTest::Reply LeavingEqualsStayingTest::uploaded()
{
    return Reply::json(QJsonArray{
        QJsonObject{{"id", 101}, {"sign", "image"}, {"img", "img/a.png"}, {"img-min", "img/a-min.png"}}});
}

} // namespace kerav::test
