#include "users/BusinessCommonSync.h"

#include "platform/NotificationCenter.h"
#include "users/GroupAndUserDao.h"
#include "users/Log.h"

#include <atomic>

namespace kerav::BusinessCommon {

namespace {
std::atomic_bool g_bRunningUpdate{false};
}

bool getRunningUpdateState()
{
    return g_bRunningUpdate;
}

void setRunningUpdateState(bool running)
{
    g_bRunningUpdate = running;
}

void updateServerGroupAndUserData(SyncDone done)
{
    if (getRunningUpdateState())
        return;
    setRunningUpdateState(true);
    GroupAndUserDao().updateGroupTable([done = std::move(done)](bool groupsOk) {
        GroupAndUserDao().updateUserTable([done, groupsOk](bool usersOk) {
            setRunningUpdateState(false);
            const bool synced = groupsOk && usersOk;
            if (synced)
                NotificationCenter::defaultCenter().postNotification(QStringLiteral("SyncServerDataSuccess"));
            else
                qCWarning(lcUsers) << "contacts sync failed; groups replaced:" << groupsOk
                                   << "users replaced:" << usersOk;
            if (done)
                done(synced);
        });
    });
}

} // namespace kerav::BusinessCommon
