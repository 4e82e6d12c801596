#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

namespace kerav::ServerProvider {

// Answers a call that sends nothing: bSuccess NO with the text, later on the
// main thread (like every answer), and not at all once a guarded block's
// context has gone.
void refuseCall(const ServerResultBlock &result, const QString &text);

} // namespace kerav::ServerProvider
