/*
 * Runs push registration and the update check against a local fake server. Each of the two
 * fixtures resets the static state of the classes it drives, starts them with the server's address
 * and resets them again afterwards. A test prepares the server's replies, makes a call, waits
 * through settle() and then inspects the requests received, the callback's answer, the alert on
 * screen or the addresses opened. Results arrive asynchronously, so checks made before settle()
 * would see nothing yet.
 */
#include "analytics/MAGlobal.h"
#include "analytics/MAUUID.h"
#include "analytics/MPGlobal.h"
#include "analytics/VirIvovurere.h"
#include "analytics/ZarIdez.h"
#include "platform/ui/AlertView.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

using namespace kerav;
using test::FakeServer;

namespace {
// The first path segment repeats the name passed to baseUrl() in the fixture's SetUp; the two must
// change together.
const QString kTokenPath = QStringLiteral("/push/api/v1/push/uploadDeviceToken");
const QString kUpdatePath = QStringLiteral("/ZuriveVirovadid/api/v1/analytics/checkUpdate");

// Waits for outstanding requests first and then runs what is still queued in the event loop. The
// push tests use it too, although it asks the update class whether it is idle.
void settle()
{
    WAIT_FOR(VirIvovurere::isIdle());
    test::drainEvents();
}

class AnalyticsRegistrarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resetting first keeps a token or alias from an earlier test out of this one. The server
        // is a member, so it already exists when its address is needed here.
        ZarIdez::resetState();
        MPGlobal::resetSettings();
        ZarIdez::startWithAppkey("pushkey", server.baseUrl("push"), {}, true);
    }
    void TearDown() override
    {
        // Requests must finish before the state is reset and before the server member is
        // destroyed.
        settle();
        ZarIdez::resetState();
        MPGlobal::resetSettings();
    }
    FakeServer server;
};

// Collects what the alias callback reports. The lambdas capture it by reference, so a test has to
// settle before the object goes out of scope. An empty error means success, and calls reveals a
// callback that ran twice or not at all.
struct AliasAnswer
{
    int calls = 0;
    QString alias;
    std::optional<ZarIdez::Error> error;
};
} // namespace

TEST_F(AnalyticsRegistrarTest, AliasBeforeAnyTokenFailsWithCode4AndSendsNothing)
{
    AliasAnswer answer;
    ZarIdez::setAlias("zhangsan", [&](const QString &alias, const std::optional<ZarIdez::Error> &error) {
        ++answer.calls;
        answer.alias = alias;
        answer.error = error;
    });
    settle();
    // Exactly one answer is expected even though no request is made: the failure is reported
    // locally, with the alias handed back.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.alias, "zhangsan");
    ASSERT_TRUE(answer.error.has_value());
    EXPECT_EQ(answer.error->code, 4);
    EXPECT_EQ(ZarIdez::Error::domain, "ZarIdez Error Domain");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AnalyticsRegistrarTest, TokenIsUploadedAsHexThenWithTheAlias)
{
    // The replies are used in order: the bare token upload, the alias that is accepted and the
    // alias that is refused.
    server.on(
        "POST", kTokenPath,
        QList<FakeServer::Reply>{FakeServer::Reply::json(QJsonObject{{"code", "10000"}}),
                                 FakeServer::Reply::json(QJsonObject{{"code", "10000"}}),
                                 FakeServer::Reply::json(QJsonObject{{"code", "40001"}, {"msg", "bad"}})});
    // The length is given explicitly. The text form is lower-case hex with the leading zero kept,
    // so bytes 0a and ff become "0aff".
    ZarIdez::registerDeviceToken(QByteArray("\x0a\xff", 2));
    EXPECT_EQ(ZarIdez::deviceTokenText(), "0aff");
    settle();
    ASSERT_EQ(server.countOf(kTokenPath), 1);
    const QJsonObject first = server.requestsTo(kTokenPath).first().json.toObject();
    EXPECT_EQ(first.value("deviceToken"), "0aff");
    // Before an alias is set the field is present as an empty string; a missing field would not
    // compare equal.
    EXPECT_EQ(first.value("userIdentifier"), "");
    EXPECT_EQ(first.value("productKey"), "pushkey");
    EXPECT_EQ(first.value("environment"), 1);
    EXPECT_EQ(first.value("deviceId"), MAUUID::uuid());

    AliasAnswer ok;
    // Setting an alias after registration sends the token again, this time with the alias as
    // userIdentifier.
    ZarIdez::setAlias("zhangsan", [&](const QString &alias, const std::optional<ZarIdez::Error> &error) {
        ++ok.calls;
        ok.alias = alias;
        ok.error = error;
    });
    settle();
    EXPECT_EQ(ok.calls, 1);
    EXPECT_FALSE(ok.error.has_value());
    EXPECT_EQ(server.requestsTo(kTokenPath).last().json.toObject().value("userIdentifier"), "zhangsan");

    AliasAnswer refused;
    ZarIdez::setAlias("lisi", [&](const QString &alias, const std::optional<ZarIdez::Error> &error) {
        ++refused.calls;
        refused.alias = alias;
        refused.error = error;
    });
    settle();
    EXPECT_EQ(refused.calls, 1);
    EXPECT_EQ(refused.alias, "lisi");
    // The third reply is a normal JSON answer whose code is not "10000". That alone makes the
    // alias fail, with error code 1 rather than the 4 used when there is no token.
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->code, 1);
}

namespace {
// Receives the addresses the update alert asks the system to open.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// Stands in for an app object that handles updates itself. Its slot is found by the name given to
// checkUpdateWithDelegate().
class UpdateDelegate : public QObject
{
    Q_OBJECT
public:
    QList<QVariantMap> infos;
public slots:
    void updateFound(const QVariantMap &info) { infos.append(info); }
};

// Finds the alert by its title, so other visible alerts are ignored. Gives null when there is
// none, which tests use to prove that nothing was shown.
AlertView *updateAlert()
{
    for (AlertView *alert : AlertView::visibleAlerts()) {
        if (alert->title() == QStringLiteral("发现新版本"))
            return alert;
    }
    return nullptr;
}

QStringList buttonTitles(const AlertView *alert)
{
    QStringList titles;
    for (int i = 0; i < alert->numberOfButtons(); ++i)
        titles.append(alert->buttonTitleAtIndex(i));
    return titles;
}

class AnalyticsUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VirIvovurere::resetSharedIntance();
        MAGlobal::resetSettings();
        VirIvovurere::startWithAppkey("appkey", 1, server.baseUrl("ZuriveVirovadid"));
        // Web addresses go to the sink instead of starting a real browser.
        QDesktopServices::setUrlHandler("http", &sink, "open");
        QDesktopServices::setUrlHandler("https", &sink, "open");
    }
    void TearDown() override
    {
        // Settling comes first because a late reply could still raise an alert. The handlers are
        // removed before the sink is destroyed, as they refer to it.
        settle();
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        // Alerts left open by a test would be found by the next one. The loop ends once deletion
        // has taken the last match off the visible list.
        while (AlertView *alert = updateAlert())
            delete alert;
        test::drainEvents();
        VirIvovurere::resetSharedIntance();
        MAGlobal::resetSettings();
    }
    // Wraps the data in an envelope with code "10000", the form the update check accepts as a
    // success.
    void reply(const QJsonObject &data)
    {
        server.on("POST", kUpdatePath,
                  FakeServer::Reply::json(QJsonObject{{"code", "10000"}, {"data", data}}));
    }

    FakeServer server;
    UrlSink sink;
};
} // namespace

TEST_F(AnalyticsUpdateTest, QuerySendsKeyAndVersion)
{
    // Success without a data object, which must be taken as "no update" rather than as an error or
    // an empty alert.
    server.on("POST", kUpdatePath, FakeServer::Reply::json(QJsonObject{{"code", "10000"}}));
    VirIvovurere::checkUpdate();
    settle();
    ASSERT_EQ(server.countOf(kUpdatePath), 1);
    const QJsonObject body = server.requestsTo(kUpdatePath).first().json.toObject();
    EXPECT_EQ(body.value("productKey"), "appkey");
    EXPECT_TRUE(body.contains("version"));
    EXPECT_EQ(updateAlert(), nullptr) << "a reply without data shows nothing";
}

TEST_F(AnalyticsUpdateTest, StateZeroOffersTwoButtonsAndOnlyUpgradeOpens)
{
    reply({{"state", 0},
           {"description", QStringLiteral("修复若干问题")},
           {"updateUrl", "https://example.com/app"}});
    VirIvovurere::checkUpdate();
    settle();
    AlertView *alert = updateAlert();
    ASSERT_NE(alert, nullptr);
    // Button 0 is the cancel button that postpones, and button 1 upgrades.
    EXPECT_EQ(buttonTitles(alert), (QStringList{QStringLiteral("下次再说"), QStringLiteral("马上升级")}));
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->message(), QStringLiteral("修复若干问题"));

    alert->buttonAtIndex(0)->click();
    test::drainEvents();
    EXPECT_TRUE(sink.opened.isEmpty());

    // The first alert has been answered, so a second query is needed to try the other button. The
    // reply prepared above serves both queries.
    VirIvovurere::checkUpdate();
    settle();
    alert = updateAlert();
    ASSERT_NE(alert, nullptr);
    alert->buttonAtIndex(1)->click();
    test::drainEvents();
    ASSERT_EQ(sink.opened.size(), 1);
    EXPECT_EQ(sink.opened.first(), QUrl("https://example.com/app"));
}

TEST_F(AnalyticsUpdateTest, OtherStatesOfferOneButtonThatOpens)
{
    // The state arrives as text here instead of a number and still leads to the single-button
    // alert. With no way to postpone, the upgrade button moves to index 0.
    reply({{"state", "2"}, {"description", "d"}, {"updateUrl", "http://example.com/app"}});
    VirIvovurere::checkUpdate();
    settle();
    AlertView *alert = updateAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(buttonTitles(alert), QStringList{QStringLiteral("马上升级")});
    alert->buttonAtIndex(0)->click();
    test::drainEvents();
    EXPECT_EQ(sink.opened.size(), 1);
}

TEST_F(AnalyticsUpdateTest, AddressesOtherThanWebPagesAreNotOpened)
{
    reply({{"state", 2}, {"description", "d"}, {"updateUrl", "file:///etc/passwd"}});
    VirIvovurere::checkUpdate();
    settle();
    AlertView *alert = updateAlert();
    ASSERT_NE(alert, nullptr);
    // Routes the file scheme to the sink as well. Without this, an attempt to open the address
    // would bypass the sink and the test would pass for the wrong reason.
    QDesktopServices::setUrlHandler("file", &sink, "open");
    alert->buttonAtIndex(0)->click();
    test::drainEvents();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(sink.opened.isEmpty());
}

TEST_F(AnalyticsUpdateTest, DelegateReceivesTheInformationInsteadOfTheAlert)
{
    reply({{"state", 0}, {"description", "d"}, {"updateUrl", "http://example.com/app"}});
    // The delegate lives on the stack, so the query has to settle before the test returns.
    UpdateDelegate delegate;
    VirIvovurere::checkUpdateWithDelegate(&delegate, "updateFound");
    settle();
    ASSERT_EQ(delegate.infos.size(), 1);
    EXPECT_EQ(delegate.infos.first().value("updateUrl").toString(), "http://example.com/app");
    EXPECT_EQ(updateAlert(), nullptr);

    // A delegate without that method gets the alert.
    VirIvovurere::checkUpdateWithDelegate(&delegate, "noSuchMethod");
    settle();
    // The fallback shows the alert, while the unchanged count of one proves that the delegate was
    // not called again.
    EXPECT_NE(updateAlert(), nullptr);
    EXPECT_EQ(delegate.infos.size(), 1);
}

TEST_F(AnalyticsUpdateTest, FailedQueryShowsNothing)
{
    // The body does contain data with a state, so this shows that data in a reply with status 500
    // reaches neither the delegate nor an alert.
    server.on("POST", kUpdatePath,
              FakeServer::Reply::json(QJsonObject{{"data", QJsonObject{{"state", 0}}}}, 500));
    UpdateDelegate delegate;
    VirIvovurere::checkUpdateWithDelegate(&delegate, "updateFound");
    settle();
    EXPECT_TRUE(delegate.infos.isEmpty());
    EXPECT_EQ(updateAlert(), nullptr);
}

#include "AnalyticsRegistrarTest.moc"
