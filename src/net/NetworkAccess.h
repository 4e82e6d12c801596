#pragma once

class QNetworkAccessManager;

namespace kerav {

class SharedCookieJar;

// The process-wide HTTP client and its cookie store. Made on first use on
// the main thread and owned by the application object; use from the main
// thread only.
class NetworkAccess
{
public:
    NetworkAccess() = delete;

    static QNetworkAccessManager *manager();
    static SharedCookieJar *cookieJar();
    // Deletes the client, its replies and its cookie store; the next
    // manager() makes a new one.
    static void release();

    // Requests of the request layer sent and not yet answered: a tool that
    // draws a screen waits for none.
    static int requestsInFlight();
    // Counts one request for as long as it lives.
    class InFlight
    {
    public:
        InFlight();
        ~InFlight();
        InFlight(const InFlight &) = delete;
        InFlight &operator=(const InFlight &) = delete;
    };

    // Time-out of a transfer that receives nothing (the platform's 60 s).
    static constexpr int kTransferTimeoutMs = 60000;
};

} // namespace kerav
