#include "analytics/MAUUID.h"

#include "analytics/Log.h"
#include "platform/Keychain.h"

#include <QMutex>
#include <QUuid>

namespace kerav {

const QString MAUUID::kService = QStringLiteral("com.quarlen.mob.analytics");
const QString MAUUID::kAccount = QStringLiteral("ma_uuid");

namespace {
QMutex g_lock;
}

QString MAUUID::uuid()
{
    // One lock around read-or-create, so that the first creation gives every
    // thread one and the same id.
    QMutexLocker lock(&g_lock);
    const QString stored = Keychain::passwordForService(kService, kAccount);
    if (!stored.isEmpty())
        return stored;
    const QString created = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (!Keychain::setPassword(created, kService, kAccount))
        qCWarning(lcAnalytics) << "[VirIvovurere] could not keep the device id";
    return created;
}

} // namespace kerav
