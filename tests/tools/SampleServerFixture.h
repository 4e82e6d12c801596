/*
 * Loads the shipped sample data into a server inside the test process, points the app's address
 * settings at it, and gives tests short helpers for asking it things. Requests take one of two
 * ways: through the app's own VNetworkFramework, which ends in parsed JSON, or as a plain Qt
 * request that carries a session cookie set by hand. The app's session, cookies and address
 * overrides are shared by the whole process, which is why they are reset around each test. Logging
 * in is left to the test that needs an account.
 */
#pragma once

// The sample server behind the app's bases, shared by the sample-server
// test files.
#include "SampleServer.h"
#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/ChatContentVo.h"
#include "core/model/CommentVo.h"
#include "core/model/DepartmentVo.h"
#include "core/model/SendChatVo.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ServerProviderChat.h"
#include "net/provider/ServerProviderComment.h"
#include "net/provider/ServerProviderMessage.h"
#include "net/provider/ServerProviderRegister.h"
#include "net/provider/ServerProviderSession.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/AppConfig.h"
#include "support/NetTest.h"
#include "support/Wait.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kerav::test {

// The sample server with the shipped data behind the app's three bases, as
// scripts/run sets them.
class SampleServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the base addresses come from the loaded server, and initServerURL
        // runs after the overrides so that it sees them. A failed load ends SetUp here, and gtest
        // then skips the test body but still runs TearDown.
        QString error;
        ASSERT_TRUE(server.load(QStringLiteral(KERAV_SAMPLE_DATA), &error)) << error.toStdString();
        AppConfig::setOverride(QStringLiteral("rest_base"), server.baseUrl(QStringLiteral("kvr/")));
        AppConfig::setOverride(QStringLiteral("chat_base"), server.baseUrl());
        AppConfig::setOverride(QStringLiteral("static_base"), server.baseUrl(QStringLiteral("kerav-app/")));
        ServerURL::initServerURL();
        Common::resetSession();
        VNetworkFramework::deleteCookies();
    }
    void TearDown() override
    {
        // Events are drained while the session and the overrides still stand. The overrides go
        // before the last initServerURL, so the addresses are not set up from this server again.
        drainEvents();
        Common::resetSession();
        VNetworkFramework::setReloginHandler({});
        AppConfig::clearOverrides();
        ServerURL::initServerURL();
    }

    QJsonValue get(const QString &url) { return call(QStringLiteral("GET"), url); }
    QJsonValue post(const QString &url, const QJsonObject &body)
    {
        return call(QStringLiteral("POST"), url, body);
    }
    QJsonValue call(const QString &method, const QString &url, const QJsonValue &body = QJsonValue())
    {
        // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
        // After a failure the caller still gets whatever JSON the answer holds.
        Answers a;
        VNetworkFramework::create(url)->startRequestToServer(method, body, a.block());
        EXPECT_TRUE(a.wait());
        EXPECT_FALSE(a.error.has_value()) << method.toStdString() << ' ' << url.toStdString() << ": "
                                          << (a.error ? a.error->localizedDescription.toStdString() : "");
        return a.json;
    }
    // A session of the sample account (1001) as its login issues one.
    QByteArray sessionToken()
    {
        // Opened in the store on first use, without the login route, and then reused, so all
        // signedIn requests of a test share one session.
        if (m_token.isEmpty())
            m_token = server.store().openSession(QStringLiteral("1001")).toLatin1();
        return m_token;
    }
    // A request of a client of its own within the sample account's session.
    QNetworkRequest signedIn(const QUrl &url)
    {
        QNetworkRequest request(url);
        request.setRawHeader("Cookie", "JSESSIONID=sample-" + sessionToken());
        return request;
    }
    QString rest(const QString &path) const { return server.baseUrl(QStringLiteral("kvr/") + path); }
    QString chat(const QString &path) const { return server.baseUrl(QStringLiteral("api/") + path); }

    void logIn(const QString &name, const QString &password)
    {
        // An ASSERT that fails here leaves this helper, not the test that called it.
        InfoAnswers login;
        ServerProvider::loginToRestServer(name, password, login.block());
        ASSERT_TRUE(login.wait());
        ASSERT_TRUE(login.info->bSuccess) << login.info->strErrorMsg.toStdString();
        auto user = std::make_shared<UserVo>();
        user->strUserID = login.info->data2.toString();
        Common::setCurrentUserVo(user);
    }

    // Every page of a list, in order, until one says it is the last; fails
    // on a list that does not end or repeats a record.
    QList<QJsonObject> allPages(const QString &url, QJsonObject body)
    {
        // The small page size makes even short lists span pages: seven records come as 3, 3 and 1,
        // the third page says lastPage, and totalElements must be 7.
        QList<QJsonObject> records;
        QSet<QString> ids;
        for (int page = 1; page <= 50; ++page) {
            body.insert(QStringLiteral("pageInfo"),
                        QJsonObject{{QStringLiteral("pageNumber"), page},
                                    {QStringLiteral("pageSize"), QStringLiteral("3")}});
            const QJsonObject reply = post(url, body).toObject();
            for (const QJsonValue &item : reply.value(QStringLiteral("content")).toArray()) {
                // Going through QVariant gives the same text for a numeric id and a string one;
                // QJsonValue::toString alone would turn a number into an empty string.
                const QString id = item[QStringLiteral("id")].toVariant().toString();
                EXPECT_FALSE(ids.contains(id)) << url.toStdString() << " repeats " << id.toStdString();
                ids.insert(id);
                records.append(item.toObject());
            }
            if (reply.value(QStringLiteral("lastPage")).toBool()) {
                EXPECT_EQ(records.size(), reply.value(QStringLiteral("totalElements")).toInt())
                    << url.toStdString();
                return records;
            }
        }
        ADD_FAILURE() << url.toStdString() << " never ends";
        return records;
    }

    // The detail a share of a list opens: by its kind, as the share detail asks.
    QString shareDetail(const QJsonObject &share) const
    {
        const QString id = share[QStringLiteral("id")].toVariant().toString();
        // The signup flag is asked before the type, so a signup share opens as an activity
        // whatever its type says.
        if (share[QStringLiteral("isSignup")].toInt() == 1)
            return rest(QStringLiteral("mobile/3.0/activity/") + id);
        if (share[QStringLiteral("type")].toString() == QLatin1String("qa"))
            return rest(QStringLiteral("mobile/3.0/question/") + id);
        return rest(QStringLiteral("mobile/blog/") + id);
    }
    QJsonObject userDetail(const QString &id)
    {
        return get(rest(QStringLiteral("mobile/webUser/userDetail/") + id))[QStringLiteral("userInfo")]
            .toObject();
    }

    // gtest builds a new fixture object for each test, so what one test posts does not reach the
    // next.
    sample::SampleServer server;

private:
    QByteArray m_token;
};

} // namespace kerav::test
