#pragma once

#include <QtGlobal>

namespace kerav {

class NetAccessManager;
class SharedCookieJar;

// The process-wide HTTP clients and the session's cookie store. Made on
// first use on the main thread and owned by the application object; use
// from the main thread only.
class NetworkAccess
{
public:
    NetworkAccess() = delete;

    // The client of the app's own calls (the request layer, to addresses of
    // its endpoint table), with the session's cookies.
    static NetAccessManager *manager();
    static SharedCookieJar *cookieJar();
    // The client of addresses that came from server data: no cookie store,
    // so nothing of the session goes with them, to the app's servers or
    // through a redirect into them; connections of its own.
    static NetAccessManager *fetcher();
    // Deletes the clients, their replies and the cookie store; the next
    // manager() or fetcher() makes a new one.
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

    // The most bytes of one reply read, by kind of call, each far above the
    // largest real reply: past it the transfer ends and the call fails.
    static constexpr qint64 kMaxReplyBytes = 16 << 20;      // REST calls and the login
    static constexpr qint64 kMaxChatReplyBytes = 4 << 20;   // the chat server's calls
    static constexpr qint64 kMaxUploadReplyBytes = 1 << 20; // the list of files uploaded
    // The analytics server answers a code and a message, or an update's few
    // fields.
    static constexpr qint64 kMaxAnalyticsReplyBytes = 1 << 20;

    // The longest a call may take in all, however its reply trickles: the
    // settings "net/call_deadline_ms" (an upload's "net/upload_deadline_ms"),
    // 90 s and 10 min by default. Tests set them shorter and put them back.
    // Read on any thread (analytics' worker takes the call deadline too),
    // once, and again after the overrides change (AppConfig::generation).
    static int callDeadlineMs();
    static int uploadDeadlineMs();

    // A document downloaded is bounded by the setting
    // "net/max_document_bytes", 512 MiB by default, and ends when it stalls:
    // fewer than ReplyBounds::kStallBytes in "net/download_stall_ms", a
    // minute by default, counted from when its request went out.
    static qint64 maxDocumentBytes();
    static int downloadStallMs();
};

} // namespace kerav
