#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

namespace kerav::ServerProvider {

// Signs the user in to a meeting with the text of its QR code: a logged-in
// GET of the REST base followed by the text. Only a sign-in path is sent: a
// relative path under one of the prefixes of the setting
// "net/qr_signin_prefixes" (comma-separated), made of plain segments, with
// no scheme, "..", query or fragment. Any other text is refused with
// kInvalidSignInCode and sends nothing. No data.
void signInConferenceWithQRCode(const QString &scannedText, WriteBlock result);

// Whether the scanned text is a sign-in path that may be sent.
bool isSignInPath(const QString &scannedText);

inline constexpr const char16_t *kInvalidSignInCode = u"无效的签到二维码";

} // namespace kerav::ServerProvider
