#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QtGlobal>

#include <functional>

class QObject;

namespace kerav {

class NetReply;

// The one door for bytes from outside: what a reply may take, the bytes of
// its body and the time until its transfer's end, and the only reads of a
// reply's body. A body is held until its reply ends, and a reply that never
// ends, or trickles, would never meet the transfer timeout, which counts
// idle time: past either bound the reply is ended there. The bounds of the
// server's transfers are net/ReplyBounds'; the picture loader gives its own.
struct ReplyDoor
{
    qint64 maxBytes = 0;
    QDeadlineTimer deadline;
    // A transfer that brings fewer than kStallBytes in a window this long
    // has stalled and is ended; 0 for none.
    // Counted from when the request has gone out: before, the transfer
    // timeout covers the connection.
    int stallMs = 0;

    static constexpr qint64 kStallBytes = 8 * 1024;

    // Which bound ended a reply, if any.
    struct Passed
    {
        bool tooLarge = false;
        bool timedOut = false; // past the deadline, or stalled
    };

    // Aborts the reply once it announces or brings more than maxBytes, at
    // the deadline, or when it stalls. The transfer has read ahead no more
    // than NetAccessManager::kReadAheadBytes, set before it was sent, and
    // the door takes no more than one byte past the bound: a body never
    // lies in memory much past its bound, whatever the server's speed or
    // the request's method. Call on the reply's thread before its
    // loop runs again. The answer, asked once the reply has finished and
    // before it is deleted, tells which bound ended it. The deadlines of a
    // thread's replies share one timer, armed for the nearest while any
    // reply is watched; a reply's deadline goes with the reply.
    std::function<Passed()> watch(NetReply *reply) const;

    // The deadlines this thread's timer waits for: one for each watched
    // reply alive that has one.
    static int deadlinesWaiting();

    // What has come of a watched reply and is not read yet, up to its
    // bound: its whole body once it has finished. Nothing for a reply not
    // watched.
    static QByteArray read(NetReply *reply);
    // Moves a watched reply's bound (a download that finds it gets the
    // whole file rather than the rest of it).
    static void setMaxBytes(NetReply *reply, qint64 maxBytes);
    // Runs arrived, in receiver's context, as more of a watched reply's body
    // comes (a download writes it as it comes).
    static void onArrival(NetReply *reply, QObject *receiver, std::function<void()> arrived);
};

} // namespace kerav
