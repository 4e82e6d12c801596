// Each route makes its screen under the layout's name with the screen's own
// parameters, and no code outside the routes and the registrations names a
// screen.
#include "ui/screens/Routes.h"
#include "core/model/ActivityProjectVo.h"
#include "core/model/BlogVo.h"
#include "core/model/GroupVo.h"
#include "platform/ui/ViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kerav;

namespace {

// Checks the routes by registering a recording screen in ScreenRegistry under a name, calling the
// route, and reading back what reached that screen. Registration has to come before the route is
// called, because the registered factory is what makes the Opened object. The first test compares
// names and parameter maps from a table, the second follows shared records and a callback by
// identity, and the third reads the source text line by line and opens no screen. The registry is
// shared state: nothing here removes a registration when a test ends.
class Opened : public ViewController
{
public:
    // The parameters have the same names as the members. In each initializer the name outside the
    // parentheses is the member and the one inside is the parameter, so the moves take from the
    // arguments.
    Opened(QString module, QString identifier, QVariantMap parameters)
        : module(std::move(module)), identifier(std::move(identifier)), parameters(std::move(parameters))
    {}
    const QString module;
    const QString identifier;
    const QVariantMap parameters;
};

// One row of the table: a label for failure messages, the call to make, and the exact names and
// parameters expected from it.
struct Case
{
    const char *route;
    // Takes no arguments, so a route that needs some is wrapped in a lambda that fixes them.
    // chatList() is wrapped too: it can also be called with true, so its bare name would not
    // convert to this type.
    std::function<ViewController *()> open;
    const char *module;
    const char *identifier;
    QVariantMap parameters;
};

// Each row registers its own expected name just before its route runs. A route that asks for
// another row's name gets a screen that reports that other name, and the comparison fails.
TEST(RoutesTest, EachRouteOpensItsScreenWithItsParameters)
{
    // The maps are complete, so an optional argument that is left out must leave its key out as
    // well, not send an empty value. For example, shareDetail("9", {}, "7") expects streamId and
    // strNotifyCommentID but no strBlogType, and chatList() expects an empty map where
    // chatList(true) expects nEnterType 1. A flag may arrive as a number: publishShare(false)
    // expects nPublicType 0 and publishShare(true) expects 1.
    const Case cases[] = {
        {"firstStart", Routes::firstStart, "LoginModule", "FirstStartViewController", {}},
        {"login", Routes::login, "LoginModule", "LoginViewController", {}},
        {"registerName", Routes::registerName, "LoginModule", "RegisterNameViewController", {}},
        {"registerCompany", Routes::registerCompany, "LoginModule", "RegisterCompanyViewController", {}},
        {"registerPhone", Routes::registerPhone, "LoginModule", "RegisterPhoneViewController", {}},
        {"registerCode", Routes::registerCode, "LoginModule", "RegisterCodeViewController", {}},
        {"registerPassword", Routes::registerPassword, "LoginModule", "RegisterPwdViewController", {}},
        {"resetPassword", Routes::resetPassword, "LoginModule", "ResetPwdViewController", {}},
        {"home", Routes::home, "HomeModule", "HomeViewController", {}},
        {"discovery", Routes::discovery, "HomeModule", "DiscoveryViewController", {}},
        {"messageCentre", Routes::messageCentre, "HomeModule", "MessageViewController", {}},
        {"personal", Routes::personal, "HomeModule", "PersonalViewController", {}},
        {"shareDetail",
         [] { return Routes::shareDetail("9"); },
         "ShareModule",
         "ShareDetailViewController",
         {{RouteKey::streamId, "9"}}},
        {"shareDetail of a type",
         [] { return Routes::shareDetail("9", "qa"); },
         "ShareModule",
         "ShareDetailViewController",
         {{RouteKey::streamId, "9"}, {RouteKey::strBlogType, "qa"}}},
        {"shareDetail at a comment",
         [] { return Routes::shareDetail("9", {}, "7"); },
         "ShareModule",
         "ShareDetailViewController",
         {{RouteKey::streamId, "9"}, {RouteKey::strNotifyCommentID, "7"}}},
        {"publishShare",
         [] { return Routes::publishShare(false); },
         "ShareModule",
         "PublishShareViewController",
         {{RouteKey::nPublicType, 0}}},
        {"publishShare a vote",
         [] { return Routes::publishShare(true); },
         "ShareModule",
         "PublishShareViewController",
         {{RouteKey::nPublicType, 1}}},
        {"publishShare with a link",
         [] { return Routes::publishShare(false, "https://x/#/guess"); },
         "ShareModule",
         "PublishShareViewController",
         {{RouteKey::nPublicType, 0}, {RouteKey::linkStr, "https://x/#/guess"}}},
        {"publishQuestion", Routes::publishQuestion, "ShareModule", "PublishQuestionViewController", {}},
        {"editShareBody",
         [] { return Routes::editShareBody(1, "9"); },
         "ShareModule",
         "EditShareBodyViewController",
         {{RouteKey::editShareBodyType, 1}, {RouteKey::strRefID, "9"}}},
        {"userProfile",
         [] { return Routes::userProfile("42"); },
         "UserModule",
         "UserProfileViewController",
         {{RouteKey::strUserID, "42"}}},
        {"userSetting", Routes::userSetting, "UserModule", "UserSettingViewController", {}},
        {"chat",
         [] { return Routes::chat(1, "42", "张三", "http://h/a.png"); },
         "ChatModule",
         "ChatContentViewController",
         {{RouteKey::nType, 1},
          {RouteKey::strVestID, "42"},
          {RouteKey::strNAME, "张三"},
          {RouteKey::strIMGURL, "http://h/a.png"}}},
        {"chatList", [] { return Routes::chatList(); }, "ChatModule", "ChatListViewController", {}},
        {"chatList from a push",
         [] { return Routes::chatList(true); },
         "ChatModule",
         "ChatListViewController",
         {{RouteKey::nEnterType, 1}}},
        {"chatMembers", Routes::chatMembers, "ChatModule", "MemberListViewController", {}},
        {"notifyList",
         [] { return Routes::notifyList(12); },
         "NotifyModule",
         "NotifyListViewController",
         {{RouteKey::nNotifyMainType, qint64(12)}}},
        {"mainMessageList",
         [] { return Routes::mainMessageList(1); },
         "MessageModule",
         "MainMessageListViewController",
         {{RouteKey::mainMessageType, 1}}},
        {"publishMessage",
         [] { return Routes::publishMessage(0); },
         "MessageModule",
         "PublishMessageViewController",
         {{RouteKey::publishMessageFromType, 0}}},
        {"videoCapture",
         [] { return Routes::videoCapture("/d/v.mp4"); },
         "ShareModule",
         "VideoCaptureViewController",
         {{RouteKey::urlVideoChoosed, "/d/v.mp4"}}},
        {"checkVideo",
         [] { return Routes::checkVideo("/d/v.mp4"); },
         "ShareModule",
         "CheckVideoViewController",
         {{RouteKey::urlVideo, "/d/v.mp4"}}},
        {"videoPlayer",
         [] { return Routes::videoPlayer("http://h/v.mp4"); },
         "MessageModule",
         "DocViewController",
         {{RouteKey::urlFile, "http://h/v.mp4"}}},
        {"document",
         [] { return Routes::document("http://h/a.pdf", "a.pdf"); },
         "MessageModule",
         "DocViewController",
         {{RouteKey::urlFile, "http://h/a.pdf"}, {RouteKey::strDocName, "a.pdf"}}},
        {"publishSchedule", Routes::publishSchedule, "MessageModule", "PublishScheduleViewController", {}},
        {"publishVote", Routes::publishVote, "MessageModule", "PublishVoteViewController", {}},
        {"survey",
         [] { return Routes::survey("7"); },
         "MessageModule",
         "SurveyViewController",
         {{RouteKey::strSurveyID, "7"}}},
        {"cookieWebPage",
         [] { return Routes::cookieWebPage("http://h/p", true); },
         "MessageModule",
         "CustomWebViewController",
         {{RouteKey::urlFile, "http://h/p"}, {RouteKey::bNeedFresh, true}}},
        {"settings", Routes::settings, "PersonalModule", "SettingViewController", {}},
        {"about", Routes::about, "PersonalModule", "AboutViewController", {}},
        {"account", Routes::account, "PersonalModule", "AccountViewController", {}},
        {"editPassword", Routes::editPassword, "PersonalModule", "EditPasswordViewController", {}},
        {"privacySetting", Routes::privacySetting, "PersonalModule", "PrivacySettingViewController", {}},
        {"pushSetting", Routes::pushSetting, "PersonalModule", "PushSettingViewController", {}},
        {"userShieldList", Routes::userShieldList, "PersonalModule", "UserShieldListViewController", {}},
        {"activityHome", Routes::activityHome, "ActivityModule", "ActivityHomeViewController", {}},
        {"activityList",
         [] { return Routes::activityList(1); },
         "ActivityModule",
         "ActivityListViewController",
         {{RouteKey::activityListType, 1}}},
        {"businessCard", Routes::businessCard, "ActivityModule", "CardWebViewController", {}},
        {"footballLottery", Routes::footballLottery, "FootballModule", "FootballLotteryViewController", {}},
        {"myLottery", Routes::myLottery, "FootballModule", "MyLotteryViewController", {}},
        {"pointsRanking", Routes::pointsRanking, "IntegrationModule", "TopRangkingManageViewController", {}},
        {"points", Routes::points, "IntegrationModule", "IntegrationViewController", {}},
        {"pointsDetail",
         Routes::pointsDetail,
         "IntegrationModule",
         "IntegrationDetailManageViewController",
         {}},
        {"meetingBooking", Routes::meetingBooking, "MeetingBooking", "MeetingBookingViewController", {}},
        {"suggestionList",
         [] { return Routes::suggestionList(1); },
         "SuggestionModule",
         "SuggestionListViewController",
         {{RouteKey::suggestionListType, 1}}},
        {"suggestionDetail",
         [] { return Routes::suggestionDetail("5"); },
         "SuggestionModule",
         "SuggestionDetailViewController",
         {{RouteKey::strID, "5"}}},
        {"myJobList",
         [] { return Routes::myJobList(0); },
         "JobModule",
         "MyJobListViewController",
         {{RouteKey::jobListPageType, 0}}},
    };
    for (const Case &c : cases) {
        // Adds the row's label to failures in this turn, which would otherwise all point at the
        // same few lines.
        SCOPED_TRACE(c.route);
        const QString module = QString::fromLatin1(c.module);
        const QString identifier = QString::fromLatin1(c.identifier);
        // Some names come up more than once: three shareDetail rows share one screen, and
        // videoPlayer and document share DocViewController. It doesn't matter which registration
        // wins, since both report the same names. The names are captured by copy because the
        // factory can outlive this turn of the loop.
        ScreenRegistry::add(module, identifier, [module, identifier](const QVariantMap &parameters) {
            return new Opened(module, identifier, parameters);
        });
        // The test owns the screen a route returns. It is deleted at the end of the turn, also
        // when an assertion leaves early.
        std::unique_ptr<ViewController> screen(c.open());
        // Gives null both for a null screen and for one of another class, so the assertion below
        // stops the whole test before anything is read through the pointer.
        const auto *opened = dynamic_cast<Opened *>(screen.get());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->module, module);
        EXPECT_EQ(opened->identifier, identifier);
        EXPECT_EQ(opened->parameters, c.parameters);
    }
}

// Records and callbacks go through as themselves, not as copies.
TEST(RoutesTest, RecordsAndCallbacksReachTheScreen)
{
    // Only the first pair spells out its type, and the second takes it from there. The factory
    // leaves the names empty because this test looks only at the parameters.
    for (const auto &[module, identifier] : {std::pair{"ActivityModule", "ActivityProjectViewController"},
                                             {"ChatModule", "ChooseChatGroupViewController"}})
        ScreenRegistry::add(module, identifier,
                            [](const QVariantMap &parameters) { return new Opened({}, {}, parameters); });

    // The records keep their default contents, since only their addresses are compared.
    auto project = std::make_shared<ActivityProjectVo>();
    auto blog = std::make_shared<BlogVo>();
    std::unique_ptr<ViewController> form(Routes::activityProject(project, blog));
    const auto *sent = dynamic_cast<Opened *>(form.get());
    ASSERT_NE(sent, nullptr);
    // Shared pointers are equal when they point to the same object, so a route that cloned the
    // record would fail here. So would an absent key or a value stored under another type: value()
    // then gives a null pointer, which differs from project.
    EXPECT_EQ(
        sent->parameters.value(RouteKey::m_activityProjectVo).value<std::shared_ptr<ActivityProjectVo>>(),
        project);
    EXPECT_EQ(sent->parameters.value(RouteKey::m_blogVo).value<std::shared_ptr<BlogVo>>(), blog);

    // Declared before picker, so it outlives the screen holding the callback that refers to it.
    std::shared_ptr<GroupVo> chosen;
    std::unique_ptr<ViewController> picker(
        Routes::chooseChatGroup([&chosen](const std::shared_ptr<GroupVo> &group) { chosen = group; }));
    const auto *groups = dynamic_cast<Opened *>(picker.get());
    ASSERT_NE(groups, nullptr);
    // The type asked for must be the one the route stored. Otherwise value() gives a default
    // GroupChosen, which the assertion rejects before it is called.
    const auto callback = groups->parameters.value(RouteKey::chosen).value<Routes::GroupChosen>();
    ASSERT_TRUE(callback);
    auto group = std::make_shared<GroupVo>();
    callback(group);
    EXPECT_EQ(chosen, group);
}

// A screen's module and identifier are spelled only by the routes and by
// the feature registering it: code elsewhere opens screens by route.
TEST(RoutesTest, NoScreenIsOpenedByNameOutsideTheRoutes)
{
    const QString root = QStringLiteral(KERAV_SOURCE_DIR);
    const QRegularExpression byName(QStringLiteral(R"(ScreenRegistry::(instantiate|contains)\b)"));
    const QRegularExpression registering(QStringLiteral(R"(ScreenRegistry::add)"));
    // The quotes are part of the pattern, so "LoginModule" matches as a whole string but the bare
    // word LoginModule does not. MeetingBooking is listed because it lacks the Module ending. The
    // re delimiter is needed because the pattern itself contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    const QRegularExpression moduleName(QStringLiteral(R"re("(\w+Module|MeetingBooking)")re"));
    int files = 0;
    // The tests folder is left out, as this file has to spell the names.
    for (const char *folder : {"src", "tools"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = path.section(QLatin1Char('/'), -1);
            // The routes, the registry and the placeholder's own way of
            // registering itself under a name it is given.
            if (path.contains(QLatin1String("/src/ui/screens/Routes.")) ||
                path.contains(QLatin1String("/src/ui/screens/ScreenRegistry.")) ||
                path.contains(QLatin1String("/src/ui/screens/PlaceholderViewController.")))
                continue;
            // A file such as LoginModule.cpp may register screens and quote module names, but the
            // check against opening by name still applies to it.
            const bool registration = name.endsWith(QLatin1String("Module.cpp"));
            QFile file(path);
            // A file that could not be read would look empty and pass, so it ends the test
            // instead.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            int number = 0;
            for (const QByteArray &bytes : file.readAll().split('\n')) {
                // Counted before comment lines are skipped, so the reported number matches the
                // file.
                ++number;
                const QString line = QString::fromUtf8(bytes).trimmed();
                // Only lines that begin with the marks are skipped; a module name quoted in a
                // comment after code still counts.
                if (line.startsWith(QLatin1String("//")))
                    continue;
                const std::string where =
                    path.mid(root.size() + 1).toStdString() + ":" + std::to_string(number);
                EXPECT_FALSE(byName.match(line).hasMatch()) << where << " opens a screen by name";
                if (!registration) {
                    EXPECT_FALSE(registering.match(line).hasMatch()) << where << " registers a screen";
                    EXPECT_FALSE(moduleName.match(line).hasMatch()) << where << " names a module";
                }
            }
        }
    }
    // A wrong root would yield no files and let every check above pass unused, so the scan must
    // have read more than 100.
    EXPECT_GT(files, 100);
}

} // namespace
