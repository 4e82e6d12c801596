#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

// The server catalogue: one function per server call, declared across one
// header per area in this folder. Each builds its URL from ServerURL (values
// through ServerURL::appendPath / appendQueryValue), sends it through one
// VNetworkFramework, reads the reply into records and answers its
// ServerResultBlock exactly once, on the main thread (never, when the block
// is guarded and its context is gone). Only the request layer decides
// success; no member of the reply's JSON is read for it.
namespace kerav::ServerProvider {

// POST "mobilelogin". data: the server's app version; data2: the user's id.
// Stores the password, the server version, the update URL, the info-complete
// flag and (through the request layer) the chat session id; stores nothing
// when it fails.
void loginToRestServer(const QString &account, const QString &password, ServerResultBlock result);
// GET "mobilelogout"; no data. Touches no stored value.
void logoutAction(WriteBlock result);

// Lets the request layer log in again after a 302 with the stored account
// and password. The first login installs it; the app installs it at start.
void installReloginHook();

} // namespace kerav::ServerProvider
