/*
 * Accepts a scanned text only when each segment passes a plain-character pattern and one of the
 * configured prefixes leads it. signInConferenceWithQRCode runs that check before it builds a URL,
 * so a refused text never reaches the network helpers.
 */
#include "net/provider/ServerProviderQRCode.h"

#include "core/CommonValidate.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "platform/AppConfig.h"

namespace kerav::ServerProvider {

namespace {

QStringList signInPrefixes()
{
    const QString setting =
        AppConfig::string(QStringLiteral("net/qr_signin_prefixes"), QStringLiteral("mobile/meeting/"));
    QStringList prefixes;
    for (const QString &prefix : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = prefix.trimmed();
        if (!trimmed.isEmpty())
            prefixes.append(trimmed);
    }
    return prefixes;
}

} // namespace

bool isSignInPath(const QString &scannedText)
{
    // Plain segments only: a segment never starts with "." (so no "." or
    // ".."), and ":", "%", "?", "#", "\\", white space and control characters
    // never occur.
    static const WholeMatch segment("[A-Za-z0-9_~-][A-Za-z0-9._~-]*");
    if (scannedText.isEmpty())
        return false;
    // split keeps empty parts, so a leading, trailing or doubled slash gives an empty segment,
    // which the pattern refuses: "mobile//meeting" fails here.
    const QStringList segments = scannedText.split(QLatin1Char('/'));
    for (const QString &s : segments) {
        if (!segment(s))
            return false;
    }
    for (const QString &prefix : signInPrefixes()) {
        // The size test matters for a prefix set without a trailing slash, which would otherwise
        // match itself with nothing after it.
        if (scannedText.startsWith(prefix) && scannedText.size() > prefix.size())
            return true;
    }
    return false;
}

void signInConferenceWithQRCode(const QString &scannedText, WriteBlock result)
{
    if (!isSignInPath(scannedText)) {
        refuseCall(result, QString::fromUtf16(kInvalidSignInCode));
        return;
    }
    getFromServer(ServerURL::getScannedSignInURL(scannedText), writing(result));
}

} // namespace kerav::ServerProvider
