#include "SampleSession.h"

#include "SampleServer.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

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

void waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace kerav::screens
