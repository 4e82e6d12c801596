/*
 * Keeps one process-wide status that starts as authorized; setStatus() replaces it for later
 * status() and isRefused() calls, until the reset entry's function puts authorized back.
 */
#include "chat/voice/MicrophonePermission.h"

#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

MicrophonePermission::Status g_status = MicrophonePermission::Authorized;

const ResetRegistry::Entry microphonePermissionReset("MicrophonePermission",
                                                     [] { g_status = MicrophonePermission::Authorized; });

} // namespace

MicrophonePermission::Status MicrophonePermission::status()
{
    return g_status;
}

void MicrophonePermission::setStatus(Status status)
{
    g_status = status;
}

} // namespace kerav
