#pragma once

namespace kerav {

// The microphone permission as the phone keeps it. A desktop grants the
// microphone to every program, so the answer is "authorized" unless a test
// (or a platform with a permission service) sets another.
class MicrophonePermission
{
public:
    enum Status { NotDetermined, Restricted, Denied, Authorized };

    static Status status();
    static void setStatus(Status status);
    // Restricted or denied.
    static bool isRefused() { return status() == Restricted || status() == Denied; }
};

} // namespace kerav
