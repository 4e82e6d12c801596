/*
 * Exercises push registration (device token and alias) and the update check against an in-process
 * FakeServer. A test scripts the server's replies, calls the static API, waits in settle() until
 * requests and queued events are done, then inspects what the server received or what the user
 * would see. That state is static and outlives a test, so both fixtures reset it before starting
 * and again after settling. Update tests also route opened addresses into a UrlSink, so no browser
 * starts.
 */
#include "core/analytics/MAGlobal.h"
#include "core/analytics/MAUUID.h"
#include "core/analytics/MPGlobal.h"
#include "core/analytics/VirIvovurere.h"
#include "core/analytics/ZarIdez.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

using namespace kerav;
using test::FakeServer;

namespace {
// The first segment of each path repeats the name the matching fixture passes to server.baseUrl(),
// so the two must change together.
const QString kTokenPath = QStringLiteral("/push/api/v1/push/uploadDeviceToken");
const QString kUpdatePath = QStringLiteral("/ZuriveVirovadid/api/v1/analytics/checkUpdate");

// Waits up to 10 seconds for outstanding requests, then runs the events they queued, so callbacks
// and alerts have happened when it returns. The push tests wait on the same idle flag. The ASSERT
// leaves only this helper: on a timeout the test is marked failed but its body carries on.
void settle()
{
    ASSERT_TRUE(test::waitUntil([] { return VirIvovurere::isIdle(); }, 10000));
    test::drainEvents();
}

class AnalyticsRegistrarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the token and alias an earlier test may have left, since "no token yet" is the
        // starting point of these tests.
        ZarIdez::resetState();
        MPGlobal::resetSettings();
        ZarIdez::startWithAppkey("pushkey", server.baseUrl("push"), {}, true);
    }
    void TearDown() override
    {
        // Settles before the reset and before the server member is destroyed, so no request is
        // still under way when either goes.
        settle();
        ZarIdez::resetState();
        MPGlobal::resetSettings();
    }
    FakeServer server;
};

// What an alias callback delivered. The call count catches a callback that runs twice or not at
// all, and an empty error means success.
struct AliasAnswer
{
    int calls = 0;
    QString alias;
    std::optional<ZarIdez::Error> error;
};
} // namespace

// Without a device token the alias fails locally with code 4: the callback still runs once and
// gets the alias back, but no request goes out.
TEST_F(AnalyticsRegistrarTest, AliasBeforeAnyTokenFailsWithCode4AndSendsNothing)
{
    AliasAnswer answer;
    ZarIdez::setAlias("zhangsan", [&](const QString &alias, const std::optional<ZarIdez::Error> &error) {
        ++answer.calls;
        answer.alias = alias;
        answer.error = error;
    });
    settle();
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.alias, "zhangsan");
    ASSERT_TRUE(answer.error.has_value());
    EXPECT_EQ(answer.error->code, 4);
    EXPECT_EQ(ZarIdez::Error::domain, "ZarIdez Error Domain");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AnalyticsRegistrarTest, TokenIsUploadedAsHexThenWithTheAlias)
{
    // The replies are used in order: the first answers the token upload, the second the alias
    // "zhangsan", the third refuses "lisi".
    server.on(
        "POST", kTokenPath,
        QList<FakeServer::Reply>{FakeServer::Reply::json(QJsonObject{{"code", "10000"}}),
                                 FakeServer::Reply::json(QJsonObject{{"code", "10000"}}),
                                 FakeServer::Reply::json(QJsonObject{{"code", "40001"}, {"msg", "bad"}})});
    // The byte 0x0a keeps its leading zero, so each byte gives two lower-case digits and the text
    // is "0aff".
    ZarIdez::registerDeviceToken(QByteArray("\x0a\xff", 2));
    EXPECT_EQ(ZarIdez::deviceTokenText(), "0aff");
    settle();
    ASSERT_EQ(server.countOf(kTokenPath), 1);
    const QJsonObject first = server.requestsTo(kTokenPath).first().json.toObject();
    EXPECT_EQ(first.value("deviceToken"), "0aff");
    // No alias has been set yet, so the field is sent empty rather than left out.
    EXPECT_EQ(first.value("userIdentifier"), "");
    EXPECT_EQ(first.value("productKey"), "pushkey");
    EXPECT_EQ(first.value("environment"), 1);
    EXPECT_EQ(first.value("deviceId"), MAUUID::uuid());

    AliasAnswer ok;
    ZarIdez::setAlias("zhangsan", [&](const QString &alias, const std::optional<ZarIdez::Error> &error) {
        ++ok.calls;
        ok.alias = alias;
        ok.error = error;
    });
    settle();
    EXPECT_EQ(ok.calls, 1);
    EXPECT_FALSE(ok.error.has_value());
    // Setting an alias sends another upload to the token path, now with the alias in
    // userIdentifier.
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
    ASSERT_TRUE(refused.error.has_value());
    // A refusal by the server (here 40001) arrives as code 1, which tells it apart from the local
    // code 4 for a missing token.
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
    // Found by name through QDesktopServices::setUrlHandler(), so it must stay a slot called
    // "open".
    void open(const QUrl &url) { opened.append(url); }
};

class UpdateDelegate : public QObject
{
    Q_OBJECT
public:
    QList<QVariantMap> infos;
public slots:
    // Invoked through the method name handed to checkUpdateWithDelegate(), so a rename must also
    // reach those strings.
    void updateFound(const QVariantMap &info) { infos.append(info); }
};

// Finds the alert by its window title among the visible top-level windows, or returns nullptr. The
// visibility check passes over a box that was closed but still exists.
QMessageBox *updateAlert()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (box && box->isVisible() && box->windowTitle() == QStringLiteral("发现新版本"))
            return box;
    }
    return nullptr;
}

// Matches the whole text exactly and returns nullptr if no button has it.
QAbstractButton *buttonWithText(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

class AnalyticsUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VirIvovurere::resetSharedIntance();
        MAGlobal::resetSettings();
        VirIvovurere::startWithAppkey("appkey", 1, server.baseUrl("ZuriveVirovadid"));
        // The handlers are process-wide and point at this fixture's sink, so TearDown must remove
        // them before the sink is destroyed.
        QDesktopServices::setUrlHandler("http", &sink, "open");
        QDesktopServices::setUrlHandler("https", &sink, "open");
    }
    void TearDown() override
    {
        // Must come first: a reply still on its way could otherwise raise a new alert after the
        // loop below has closed the others.
        settle();
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        // Ends because close() hides the box, and updateAlert() then no longer finds it.
        while (QMessageBox *box = updateAlert())
            box->close();
        test::drainEvents();
        VirIvovurere::resetSharedIntance();
        MAGlobal::resetSettings();
    }
    // Wraps the data in a successful answer. One call serves repeated queries: the state 0 test
    // asks twice after a single reply().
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
    QMessageBox *box = updateAlert();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->informativeText(), QStringLiteral("修复若干问题"));

    buttonWithText(box, QStringLiteral("下次再说"))->click();
    test::drainEvents();
    EXPECT_TRUE(sink.opened.isEmpty());

    // The first alert has been dismissed, so a second query has to raise a new one, and the box
    // pointer is fetched again.
    VirIvovurere::checkUpdate();
    settle();
    box = updateAlert();
    ASSERT_NE(box, nullptr);
    buttonWithText(box, QStringLiteral("马上升级"))->click();
    test::drainEvents();
    ASSERT_EQ(sink.opened.size(), 1);
    EXPECT_EQ(sink.opened.first(), QUrl("https://example.com/app"));
}

TEST_F(AnalyticsUpdateTest, OtherStatesOfferOneButtonThatOpens)
{
    // The state is text here and a number in the next test; both forms lead to the single-button
    // alert.
    reply({{"state", "2"}, {"description", "d"}, {"updateUrl", "http://example.com/app"}});
    VirIvovurere::checkUpdate();
    settle();
    QMessageBox *box = updateAlert();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons().first()->text(), QStringLiteral("马上升级"));
    box->buttons().first()->click();
    test::drainEvents();
    EXPECT_EQ(sink.opened.size(), 1);
}

TEST_F(AnalyticsUpdateTest, AddressesOtherThanWebPagesAreNotOpened)
{
    reply({{"state", 2}, {"description", "d"}, {"updateUrl", "file:///etc/passwd"}});
    VirIvovurere::checkUpdate();
    settle();
    QMessageBox *box = updateAlert();
    ASSERT_NE(box, nullptr);
    // Catches file addresses in the sink as well. Without this handler an attempt to open one
    // would bypass the sink, and the empty list below would prove nothing.
    QDesktopServices::setUrlHandler("file", &sink, "open");
    box->buttons().first()->click();
    test::drainEvents();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(sink.opened.isEmpty());
}

TEST_F(AnalyticsUpdateTest, DelegateReceivesTheInformationInsteadOfTheAlert)
{
    reply({{"state", 0}, {"description", "d"}, {"updateUrl", "http://example.com/app"}});
    UpdateDelegate delegate;
    VirIvovurere::checkUpdateWithDelegate(&delegate, "updateFound");
    settle();
    ASSERT_EQ(delegate.infos.size(), 1);
    EXPECT_EQ(delegate.infos.first().value("updateUrl").toString(), "http://example.com/app");
    EXPECT_EQ(updateAlert(), nullptr);

    // A delegate without that method gets the alert.
    VirIvovurere::checkUpdateWithDelegate(&delegate, "noSuchMethod");
    settle();
    EXPECT_NE(updateAlert(), nullptr);
    // Still one entry, the one from the first query: the unknown method name delivered nothing to
    // the delegate.
    EXPECT_EQ(delegate.infos.size(), 1);
}

TEST_F(AnalyticsUpdateTest, FailedQueryShowsNothing)
{
    // The body carries a state of 0, but the HTTP status is 500, so neither the delegate nor the
    // alert may react to it.
    server.on("POST", kUpdatePath,
              FakeServer::Reply::json(QJsonObject{{"data", QJsonObject{{"state", 0}}}}, 500));
    UpdateDelegate delegate;
    VirIvovurere::checkUpdateWithDelegate(&delegate, "updateFound");
    settle();
    EXPECT_TRUE(delegate.infos.isEmpty());
    EXPECT_EQ(updateAlert(), nullptr);
}

#include "AnalyticsRegistrarTest.moc"
