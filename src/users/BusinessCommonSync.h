#pragma once

#include <functional>

// The contacts sync of the business helpers: the followed users and the work
// groups copied from the server into the local contacts store.
namespace kerav::BusinessCommon {

// Whether both tables were replaced; delivered on the main thread.
using SyncDone = std::function<void(bool synced)>;

// Refreshes the groups, then the users, unless a sync is running (then
// nothing happens and done is never called). When both refreshes succeed it
// posts "SyncServerDataSuccess"; in every case it calls done with the outcome,
// so a screen that asked learns of a failure there. A failed refresh keeps
// that table's rows. Call on the main thread.
void updateServerGroupAndUserData(SyncDone done = {});

bool getRunningUpdateState();
// Clearing the flag (the logout does) lets the next sync start at once; a
// sync still running then leaves the flag alone when it ends.
void setRunningUpdateState(bool running);

} // namespace kerav::BusinessCommon
