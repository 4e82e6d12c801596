#include "SampleSession.h"

#include "SampleServer.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "net/provider/ServerProviderSession.h"
#include "platform/AppConfig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace kerav::screens {

void useSampleServer()
{
    static sample::SampleServer *server = nullptr;
    if (server)
        return;
    server = new sample::SampleServer(0, QCoreApplication::instance());
    server->load(QStringLiteral(KERAV_SAMPLE_DATA));
    AppConfig::setOverride(QStringLiteral("rest_base"), server->baseUrl(QStringLiteral("kvr/")));
    AppConfig::setOverride(QStringLiteral("chat_base"), server->baseUrl());
    ServerURL::initServerURL();
    // The server answers the app's calls within a session only: the samples
    // run signed in as the sample account.
    const auto done = std::make_shared<bool>(false);
    ServerProvider::loginToRestServer(server->loginName(), server->password(),
                                      ServerResultBlock::detached([done](const auto &) { *done = true; }));
    waitFor([done] { return *done; }, 20000);
}

std::shared_ptr<UserVo> signInSampleUser(const QString &name)
{
    auto user = std::make_shared<UserVo>();
    user->strUserID = QStringLiteral("1001");
    user->strUserName = name;
    Common::setCurrentUserVo(user);
    return user;
}

void settle(int ms)
{
    waitFor([] { return false; }, ms);
}

// Sleeps in the event loop between looks rather than spinning it (the check
// runs on CI's two cores).
void waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    if (done())
        return;
    tick.start();
    loop.exec();
}

} // namespace kerav::screens
