#include "users/BusinessCommonSync.h"

#include "people/GroupAndUserDao.h"
#include "platform/NotificationCenter.h"
#include "users/Log.h"
#include "users/UsersNotices.h"

#include <atomic>

namespace kerav::BusinessCommon {

namespace {
std::atomic_bool g_bRunningUpdate{false};
// Bumped whenever the flag is cleared from outside (the logout): a sync that
// was running then must not clear the flag of a sync started after it.
std::atomic_int g_syncGeneration{0};
} // namespace

bool getRunningUpdateState()
{
    return g_bRunningUpdate;
}

void setRunningUpdateState(bool running)
{
    if (!running)
        ++g_syncGeneration;
    g_bRunningUpdate = running;
}

void updateServerGroupAndUserData(SyncDone done)
{
    if (g_bRunningUpdate.exchange(true))
        return;
    const int generation = g_syncGeneration;
    GroupAndUserDao().updateGroupTable([done = std::move(done), generation](bool groupsOk) {
        GroupAndUserDao().updateUserTable([done, groupsOk, generation](bool usersOk) {
            if (generation == g_syncGeneration)
                g_bRunningUpdate = false;
            const bool synced = groupsOk && usersOk;
            if (synced)
                NotificationCenter::defaultCenter().postNotification(UsersNotices::kSyncServerDataSuccess);
            else
                qCWarning(lcUsers) << "contacts sync failed; groups replaced:" << groupsOk
                                   << "users replaced:" << usersOk;
            if (done)
                done(synced);
        });
    });
}

} // namespace kerav::BusinessCommon
