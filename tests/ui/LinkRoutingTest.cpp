// Links inside shares open the screen they stand for; pushes open the
// notification list of their category.
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "support/FakeWebView.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/web/FullScreenWebViewController.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace kerav;
using Target = BusinessCommon::ShareLinkTarget;

namespace {

// Markers match in either case. A user id is the leading digits without leading zeros, so 42abc
// gives 42 and 007 gives 7; with no digits the user does not exist. A share link without an id is
// still a share link, with an empty id.
TEST(LinkRoutingTest, MarkersInTheirOrder)
{
    const QString base = QStringLiteral("https://kerav.example/app/");
    const struct
    {
        QString link;
        Target::Kind kind;
        QString id;
    } cases[] = {
        {"", Target::Nothing, ""},
        {base + "#/articles/show/123", Target::ShareDetail, "123"},
        {base + "#/ARTICLES/SHOW/9", Target::ShareDetail, "9"},
        {base + "#/articles/show/", Target::ShareDetail, ""},
        {base + "#/me/42abc", Target::UserProfile, "42"},
        {base + "#/me/007", Target::UserProfile, "7"},
        {base + "#/me/abc", Target::NoSuchUser, ""},
        {base + "#/me/", Target::NoSuchUser, ""},
        {base + "#/events/detail/77", Target::Activity, "77"},
        // "#/me/" comes before the activity marker.
        {base + "#/me/5#/events/detail/77", Target::UserProfile, "5"},
        {BusinessCommon::kFootballMarkerLink, Target::Football, ""},
        {"https://example.com/page?a=1", Target::WebPage, ""},
        {"http://example.com", Target::WebPage, ""},
        {"javascript:alert(1)", Target::NotAWebAddress, ""},
        {"file:///etc/passwd", Target::NotAWebAddress, ""},
        {"not a link", Target::NotAWebAddress, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        const Target target = BusinessCommon::shareLinkTarget(c.link);
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.id, c.id);
    }
}

// Takes the place of the real screens and keeps the parameter map it was opened with, so that a
// test can read what a route passed on.
class Opened : public ViewController
{
public:
    // Inside the parentheses the name means the argument, which hides the member.
    explicit Opened(QVariantMap parameters) : parameters(std::move(parameters)) {}
    QVariantMap parameters;
};

struct LinkScreens : test::ScreenTest
{
    // Puts the recording screens into the registry before a test opens a link, then shows a plain
    // controller as the bottom of the stack.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The list's element type comes from the first pair, a pair of const char pointers; the
        // other entries are converted to it.
        for (const auto &[module, identifier] : {std::pair{"ShareModule", "ShareDetailViewController"},
                                                 {"UserModule", "UserProfileViewController"},
                                                 {"NotifyModule", "NotifyListViewController"},
                                                 {"MessageModule", "DocViewController"}})
            ScreenRegistry::add(module, identifier, [](const QVariantMap &p) { return new Opened(p); });
        root = new ViewController;
        show(root);
    }
    // Null when the top screen is of another kind, such as the root. The class has no Q_OBJECT, so
    // qobject_cast could not tell it apart.
    Opened *top() const { return dynamic_cast<Opened *>(navigation()->topViewController()); }

    // The links are opened from here, and a test that expects nothing to open compares the top
    // screen with it.
    ViewController *root = nullptr;
};

// The whole map is compared, so a parameter too many fails just as a missing one does.
TEST_F(LinkScreens, EachLinkPushesItsScreenWithItsValues)
{
    const struct
    {
        QString link;
        QVariantMap parameters;
    } cases[] = {
        {"https://h/#/articles/show/123", {{RouteKey::streamId, "123"}}},
        {"https://h/#/events/detail/77", {{RouteKey::streamId, "77"}, {RouteKey::strBlogType, "activity"}}},
        {"https://h/#/me/42abc", {{RouteKey::strUserID, "42"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        BusinessCommon::checkShareURLJump(c.link, root);
        test::drainEvents();
        ASSERT_NE(top(), nullptr);
        EXPECT_EQ(top()->parameters, c.parameters);
        // Back to the root, so that the next link starts from the same stack and cannot pass on
        // the screen this one left.
        navigation()->popToRootViewController(false);
        test::drainEvents();
    }
}

// A refused link leaves the stack alone and tells the user why in a bubble tip on the screen it
// was opened from.
TEST_F(LinkScreens, LinksThatOpenNothingSaySo)
{
    for (const auto &[link, tip] :
         {std::pair{QStringLiteral("https://h/#/me/abc"), QStringLiteral("用户不存在")},
          {QStringLiteral("javascript:alert(1)"), FullScreenWebViewController::kRefusedText}}) {
        SCOPED_TRACE(link.toStdString());
        BusinessCommon::checkShareURLJump(link, root);
        test::drainEvents();
        EXPECT_EQ(navigation()->topViewController(), root);
        // Checked with ASSERT because last() must not be called on an empty list.
        ASSERT_FALSE(test::bubbleTips(root).isEmpty());
        EXPECT_EQ(test::bubbleTips(root).last(), tip);
        test::drainEvents();
    }
    // An empty link has no target at all; here just the stack is checked.
    BusinessCommon::checkShareURLJump(QString(), root);
    EXPECT_EQ(navigation()->topViewController(), root);
}

// A web page names the host it is on, however its address dresses it, and
// follows the page as it moves on.
TEST_F(LinkScreens, AWebPageShowsTheHostItReallyOpens)
{
    // Installed before a page is opened, so that the page gets an engine whose hooks the test can
    // call.
    test::FakeWebViews engines;
    engines.install();
    const struct
    {
        QString link;
        QString host;
    } cases[] = {
        {"https://kerav.example@evil.example/", "evil.example"},
        {"https://kerav.example:pw@evil.example:8443/kerav.example/", "evil.example"},
        {"HTTPS://Kerav.Example.Evil.Example/", "kerav.example.evil.example"},
        // A Cyrillic "е" in place of the Latin one.
        {QStringLiteral("https://k\u0435rav.example/"), "xn--krav-v4d.example"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        BusinessCommon::checkShareURLJump(c.link, root);
        test::drainEvents();
        auto *page = qobject_cast<FullScreenWebViewController *>(navigation()->topViewController());
        ASSERT_NE(page, nullptr);
        auto *host = page->findChild<QLabel *>(QStringLiteral("pageHost"));
        ASSERT_NE(host, nullptr);
        // The text before the "@" is a user name and password, not the host: the second link gives
        // evil.example without the password, the port or the path. Capitals become small letters,
        // and a name with a letter outside ASCII is shown in its xn-- form.
        EXPECT_EQ(host->text(), c.host);
        // A QLabel guesses the format by default and could take text from an address for markup.
        EXPECT_EQ(host->textFormat(), Qt::PlainText);
        EXPECT_TRUE(host->isVisible());

        // A link followed or a redirect: named as soon as the page heads there.
        ASSERT_NE(engines.lastEngine(), nullptr);
        // True lets the page go on. No events run before the next check, so the label has to
        // change within this call.
        EXPECT_TRUE(engines.lastEngine()->hooks.navigationRequested(QUrl("https://elsewhere.example/a"), 0));
        EXPECT_EQ(host->text(), "elsewhere.example");
        navigation()->popToRootViewController(false);
        test::drainEvents();
    }
}

TEST_F(LinkScreens, PushCategoriesOpenTheirNotificationList)
{
    // None of these types opens a list. All four go out before the events are drained, so a push
    // by any one of them would leave another screen on top.
    for (const int type : {13, 0, -1, 16})
        BusinessCommon::jumpToNotifyListByJPUSH(type, root);
    test::drainEvents();
    EXPECT_EQ(navigation()->topViewController(), root);
    BusinessCommon::jumpToNotifyListByJPUSH(15, root);
    test::drainEvents();
    ASSERT_NE(top(), nullptr);
    // A missing parameter would read as 0, so 15 proves that the type was passed on.
    EXPECT_EQ(top()->parameters.value(RouteKey::nNotifyMainType).toInt(), 15);
}

TEST_F(LinkScreens, AVideoPlaysFullScreenOverTheScreen)
{
    BusinessCommon::presentVideoViewController("https://h/v.mp4", root);
    test::drainEvents();
    // The player is not pushed: it comes inside a navigation container of its own, presented over
    // the current one, and is therefore looked for there.
    auto *container = qobject_cast<NavigationController *>(navigation()->presentedViewController());
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->isNavigationBarHidden());
    auto *player = dynamic_cast<Opened *>(container->topViewController());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->parameters.value(RouteKey::urlFile).toString(), "https://h/v.mp4");
}

} // namespace
