#pragma once

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/NetworkAccess.h"
#include "net/ServerReturnInfo.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ServerProviderSession.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetReply.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kerav::test {

// A test's block for a call that writes: nothing is told of its success
// once its context has gone.
inline WriteBlock written(const ServerResultBlock &block)
{
    return block.whenLeft(QStringLiteral("测试"), nothingToTell);
}

// Collects the answers of one request and checks there is exactly one.
struct Answers
{
    int count = 0;
    QJsonValue json;
    OptionalNetworkError error;

    RequestResultBlock block()
    {
        return [this](const QJsonValue &j, const OptionalNetworkError &e) {
            ++count;
            json = j;
            error = e;
        };
    }
    [[nodiscard]] bool wait(int ms = kWaitCapMs)
    {
        const bool ok = waitUntil([this] { return count > 0; }, ms);
        drainEvents(); // a second answer would show here
        return ok;
    }
};

// Collects the answers of one server call and checks there is exactly one.
struct InfoAnswers
{
    int count = 0;
    std::shared_ptr<ServerReturnInfo> info;

    ServerResultBlock block()
    {
        return ServerResultBlock::detached([this](std::shared_ptr<ServerReturnInfo> i) {
            ++count;
            info = std::move(i);
        });
    }
    // The same block, guarded by context.
    ServerResultBlock block(QObject *context) { return guarded(context, block()); }
    [[nodiscard]] bool wait(int ms = kWaitCapMs)
    {
        const bool ok = waitUntil([this] { return count > 0; }, ms);
        drainEvents();
        return ok;
    }
};

// A file of the app's tmp folder with these bytes, for an upload; its path.
inline QString writeTmpFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(AppFolders::tmp()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A fake server behind the three bases, a clean session and cookie store.
class NetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<FakeServer>();
        AppConfig::setOverride(QStringLiteral("rest_base"), server->baseUrl(QStringLiteral("kvr/")));
        AppConfig::setOverride(QStringLiteral("chat_base"), server->baseUrl());
        AppConfig::setOverride(QStringLiteral("static_base"), server->baseUrl(QStringLiteral("kerav-app/")));
        ServerURL::initServerURL();
        Common::resetSession();
        VNetworkFramework::deleteCookies();
        ServerProvider::installReloginHook();
        QObject::connect(NetworkAccess::manager(), &NetAccessManager::finished, server.get(),
                         [this](NetReply *reply) {
                             const QString path = http::HttpRequest::withoutParameters(reply->url().path());
                             // Counted once every handler of the reply has run.
                             QMetaObject::invokeMethod(
                                 server.get(), [this, path] { m_answered << path; }, Qt::QueuedConnection);
                         });
    }

    void TearDown() override
    {
        // The HTTP client's thread finishes what a test left behind (an
        // aborted request) before the test ends, or LSan reports it.
        server->releaseWaiting();
        server->settleClient();
        drainEvents();
        Common::resetSession();
        server.reset();
        VNetworkFramework::setReloginHandler({});
        AppConfig::clearOverrides();
        ServerURL::initServerURL();
    }

    static void logIn(const QString &account, const QString &password)
    {
        auto user = std::make_shared<UserVo>();
        user->strUserID = QStringLiteral("1234");
        user->strLoginAccount = account;
        Common::setCurrentUserVo(user);
        Common::setUserPwd(password);
    }

    // Path of a REST endpoint on the fake server.
    static QString rest(const QString &path) { return QStringLiteral("/kvr/") + path; }

    // How many replies from the path (as countOf takes it) the app's client
    // has had and handled. A test that checks an answer changed nothing
    // waits for this; where the answer shows, it waits for what shows.
    int answered(const QString &path) const { return int(m_answered.count(path)); }

    // The kit's nothingInFlight(), for the fixtures' own namespaces.
    static bool nothingInFlight() { return test::nothingInFlight(); }

    // Runs one call against what is scripted; expects exactly one answer
    // (an empty answer when none came).
    static std::shared_ptr<ServerReturnInfo> run(const std::function<void(ServerResultBlock)> &start)
    {
        InfoAnswers a;
        start(a.block());
        EXPECT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        return a.info ? a.info : std::make_shared<ServerReturnInfo>();
    }

    // Scripts path with reply, runs one call and checks it was asked once
    // and answered once.
    std::shared_ptr<ServerReturnInfo> call(const QString &method, const QString &path,
                                           const FakeServer::Reply &reply,
                                           const std::function<void(ServerResultBlock)> &start)
    {
        server->clearRequests();
        server->on(method, path, reply);
        const auto info = run(start);
        EXPECT_EQ(server->countOf(path, method), 1);
        return info;
    }

    std::unique_ptr<FakeServer> server;

private:
    QStringList m_answered;
};

} // namespace kerav::test
