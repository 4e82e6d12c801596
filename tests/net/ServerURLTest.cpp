// Bases from the settings, the endpoint getters and the URL helpers.
#include "net/ServerURL.h"
#include "core/CommonSession.h"
#include "platform/AppConfig.h"

#include <QJsonValue>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kerav;

namespace {
// ServerURL keeps its bases as static state, so a changed override or environment variable has to
// be in place before initServerURL runs, and the getters are read after it. SetUp clears the
// overrides but does not rebuild, which leaves the init call to the tests that read a base.
class ServerURLTest : public ::testing::Test
{
protected:
    // The bases as the app builds them, without the test root's host.
    void SetUp() override { AppConfig::clearOverrides(); }
    void TearDown() override
    {
        // The variables and overrides go before the rebuild at the end. The other way round,
        // initServerURL would pick up this test's addresses again and hand them to whatever test
        // runs next in the process.
        qunsetenv("KERAV_REST_BASE");
        qunsetenv("KERAV_CHAT_BASE");
        qunsetenv("KERAV_STATIC_BASE");
        AppConfig::clearOverrides();
        // The encoding test sets a chat session id and expects to start with an empty one, so the
        // session must not outlive a test.
        Common::resetSession();
        ServerURL::initServerURL();
    }
};
} // namespace

TEST_F(ServerURLTest, BuildsTheThreeBasesFromHostAndScheme)
{
    // With no override the scheme is http and the host is the built-in one. The chat base differs
    // from the others in having a port and no context path, so its endpoints hang directly below
    // port 3000.
    ServerURL::initServerURL();
    EXPECT_EQ(ServerURL::getServerURL(), "http://kerav.example.com/kvr/");
    EXPECT_EQ(ServerURL::getChatServerURL(), "http://kerav.example.com:3000/");
    EXPECT_EQ(ServerURL::getNginxServerURL(), "http://kerav.example.com/kerav-app/");
    EXPECT_EQ(ServerURL::getHistoryChatSessionURL(), "http://kerav.example.com:3000/api/historySession");

    // Scheme and host are separate settings that meet in the rebuilt base, while the context
    // "kvr/" stays as it was.
    AppConfig::setOverride("net/scheme", "https");
    AppConfig::setOverride("net/host", "h.test");
    ServerURL::initServerURL();
    EXPECT_EQ(ServerURL::getServerURL(), "https://h.test/kvr/");
}

TEST_F(ServerURLTest, BuildBaseRules)
{
    // The port is text, and an empty one means that no colon is written. An empty context leaves
    // just the slash after the port.
    struct Case
    {
        const char *host, *port, *context, *expected;
    } cases[] = {
        {"h", "", "kvr/", "http://h/kvr/"},          {"http://h", "", "kvr/", "http://h/kvr/"},
        {"h/", "", "kvr/", "http://h/kvr/"},         {"h", "3000", "", "http://h:3000/"},
        {"https://h", "", "kvr/", "https://h/kvr/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ServerURL::buildBase(c.host, "http", c.port, c.context), c.expected) << c.host;
}

TEST_F(ServerURLTest, EnvironmentReplacesEachBaseWhole)
{
    // This value lacks its closing slash, unlike the two below. The login address still comes out
    // as "/r/mobilelogin", so the slash is added where missing and not doubled where present.
    qputenv("KERAV_REST_BASE", "http://127.0.0.1:9/r");
    qputenv("KERAV_CHAT_BASE", "http://127.0.0.1:9/c/");
    qputenv("KERAV_STATIC_BASE", "http://127.0.0.1:9/s/");
    ServerURL::initServerURL();
    // Nothing of the usual bases survives in these results: no "kvr/", no port 3000 and no
    // "kerav-app/".
    EXPECT_EQ(ServerURL::getLoginToRESTServerURL(), "http://127.0.0.1:9/r/mobilelogin");
    EXPECT_EQ(ServerURL::getSendSingleChatURL(), "http://127.0.0.1:9/c/api/smessage");
    EXPECT_EQ(ServerURL::getShareLotteryURL(), "http://127.0.0.1:9/s/lottery/index.html");
}

TEST_F(ServerURLTest, EndpointGettersJoinBaseAndPath)
{
    ServerURL::initServerURL();
    // Read back from the getter, so the expectations below hold for whichever host the settings
    // give.
    const QString rest = ServerURL::getServerURL();
    EXPECT_EQ(ServerURL::getAllCompanyListURL(), rest + "register/deptList");
    // Such getters end at "=", and the caller adds the value, encoded by appendQueryValue.
    EXPECT_EQ(ServerURL::getDictionaryConfigDataURL(), rest + "query/dict/list?type=");
    EXPECT_EQ(ServerURL::g_answerCommentMentionURL(), rest + "mobile/3.0/answer/comment/mention");
    EXPECT_EQ(ServerURL::getFormUploadFileURL(), rest + "upload");
    EXPECT_EQ(ServerURL::getUploadWeixinCardPhotoURL(), rest + "upload-card");
    EXPECT_EQ(ServerURL::getJoinedGroupChatListURL(),
              ServerURL::getChatServerURL() + "api/findMyGroup?name=");
    // This address lies on a host of its own and takes nothing from the three bases.
    EXPECT_EQ(ServerURL::getVelmoraWorkbenchURL(),
              "http://workbench.velmora.example.com/kvr/kvrWorkBench.htm?empNo=");
}

TEST_F(ServerURLTest, WholeUrlRules)
{
    ServerURL::initServerURL();
    const QString rest = ServerURL::getServerURL();
    // One leading slash is absorbed by the slash that ends the base. With "//img/a.png" only the
    // first goes, so the result has a double slash after "kvr".
    struct Case
    {
        QJsonValue in;
        QString expected;
    } cases[] = {
        {QJsonValue("/img/a.png"), rest + "img/a.png"},
        {QJsonValue("img/a.png"), rest + "img/a.png"},
        {QJsonValue("//img/a.png"), rest + "/img/a.png"},
        {QJsonValue("https://x/a.png"), "https://x/a.png"},
        {QJsonValue("http://x/a.png"), "http://x/a.png"},
        // Whole whatever the scheme's case.
        {QJsonValue("HTTP://x/a.png"), "HTTP://x/a.png"},
        {QJsonValue(QJsonValue::Null), ""},
        {QJsonValue(QJsonValue::Undefined), ""},
        {QJsonValue(""), ""},
    };
    for (const auto &c : cases) {
        const QString got = ServerURL::getWholeURL(c.in);
        EXPECT_EQ(got, c.expected) << c.in.toString().toStdString();
        // A null QString compares equal to "", so the comparison above cannot tell them apart.
        // Null, undefined and empty input must give an empty string that is not null.
        EXPECT_FALSE(got.isNull());
    }
}

TEST_F(ServerURLTest, ValuesAreEncodedAndTheChatSuffixCarriesTheSession)
{
    EXPECT_EQ(ServerURL::appendPath("http://h/kvr/mobile/blog", "12"), "http://h/kvr/mobile/blog/12");
    // A slash inside a value becomes %2F, so one list entry stays one segment and its ".." cannot
    // climb. Text outside ASCII goes as UTF-8 bytes, three of them for this character.
    EXPECT_EQ(ServerURL::appendPath("http://h/b", QStringList{"a/../b", "中"}),
              "http://h/b/a%2F..%2Fb/%E4%B8%AD");
    // A segment of one or two dots has a meaning in a URL and could be resolved away, even as %2E.
    // Its percent sign is therefore encoded too, giving %252E. Three dots or ".a" are ordinary
    // names and stay as they are.
    EXPECT_EQ(ServerURL::appendPath("http://h/b", QStringList{".", "..", "...", ".a"}),
              "http://h/b/%252E/%252E%252E/.../.a");
    // Unencoded, "&" would start a second parameter and "#" would cut the rest off as a fragment.
    EXPECT_EQ(ServerURL::appendQueryValue("http://h/x?name=", "a&b=c#d"), "http://h/x?name=a%26b%3Dc%23d");
    // Without a session the suffix is still written, with an empty value.
    EXPECT_EQ(ServerURL::getFormatChatSessionID(), ";nsid=");
    Common::setChatSessionID("s;1");
    // The semicolon separates the suffix from the path, so one inside the id has to be encoded.
    EXPECT_EQ(ServerURL::getFormatChatSessionID(), ";nsid=s%3B1");
}

// An address of the app's calls is known however it is spelled: a page from
// outside that names one gets none of the session's cookies.
TEST_F(ServerURLTest, AnAddressOfTheAppsCallsIsKnownHoweverSpelled)
{
    AppConfig::setOverride("rest_base", "http://127.0.0.1:9/kvr/");
    AppConfig::setOverride("chat_base", "http://127.0.0.1:3000/");
    ServerURL::initServerURL();
    // The number 2130706433 is 127 * 2^24 + 1, and 0x7f000001 is the same value in hex, so both
    // rows spell 127.0.0.1. In the false rows either the path below the base is no call, the
    // "kvr/" context is absent, or the host differs.
    const struct
    {
        const char *address;
        bool call;
    } cases[] = {
        {"http://127.0.0.1:9/kvr/mobile/blog/delete/42", true},
        {"http://127.0.0.1:9/kvr/MOBILE/blog/delete/42", true},
        {"http://127.0.0.1:9/kvr//mobile/blog/delete/42", true},
        {"http://127.0.0.1:9/kvr/./mobile/blog/delete/42", true},
        {"http://127.0.0.1:9/kvr/files/../mobile/blog/delete/42", true},
        {"http://127.0.0.1:9/kvr/%6Dobile/blog/delete/42", true},
        {"http://127.0.0.1:9/kvr/mobile;v=1/blog/delete/42", true},
        {"http://127.0.0.1:9/kvr/mobilelogin", true},
        {"http://127.0.0.1:3000/api/exitGroup", true},
        // Cookies go by host: another scheme or port of it, or the host in
        // another spelling, takes them as well.
        {"https://127.0.0.1/kvr/mobile/blog/delete/42", true},
        {"http://127.0.0.1:8080/kvr/mobile/blog/delete/42", true},
        {"http://2130706433:9/kvr/mobile/blog/delete/42", true},
        {"http://0x7f000001:9/kvr/mobile/blog/delete/42", true},
        // Files and pages of the server, and other hosts.
        {"http://127.0.0.1:9/kvr/files/minutes.pdf", false},
        {"http://127.0.0.1:9/kvr/", false},
        {"http://127.0.0.1:9/mobile/blog/delete/42", false},
        {"http://127.0.0.2:9/kvr/mobile/blog/delete/42", false},
        {"http://other.example.com/kvr/mobile/blog/delete/42", false},
        {"not an address", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ServerURL::isCallAddress(QUrl(QString::fromLatin1(c.address))), c.call) << c.address;
}
