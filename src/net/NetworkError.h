#pragma once

#include <QString>

#include <optional>

namespace kerav {

// An error handed to a request's result block: a domain, a code and the text
// shown to the user unchanged.
class NetworkError
{
public:
    // The request layer's own errors.
    static constexpr const char *kDomain = "com.quarlen.VNetworkFramework";
    enum Code : int {
        kDataError = -998,       // a 2xx reply other than 200, or an upload without files
        kAccessServer = -999,    // a reply that is not JSON
        kNetworkError = -1000,   // no reply, or a status outside 200-299
        kReplyTooLarge = -1001,  // a reply past its kind's bound, ended there
        kTimedOut = -1002,       // a call past its deadline, ended there
        kRedirectRefused = -1003 // a redirect to where the request may not go, refused
    };

    QString domain;
    int code = 0;
    QString localizedDescription;

    static NetworkError make(int code, const QString &text)
    {
        return NetworkError{QString::fromLatin1(kDomain), code, text};
    }
    // The failure of a transfer whose redirect was refused: its reply ends
    // as aborted, which the HTTP client tells in its own English.
    static NetworkError redirectRefused()
    {
        return make(kRedirectRefused, QStringLiteral("服务器跳转到其他网站,已拒绝访问"));
    }
};

using OptionalNetworkError = std::optional<NetworkError>;

} // namespace kerav
