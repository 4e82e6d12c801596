#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QtGlobal>

#include <functional>

class QNetworkReply;
class QObject;

namespace kerav {

// Each kind of transfer that reads bytes from outside; each has its bound.
enum class TransferKind {
    Rest,         // the REST calls and the login
    Chat,         // the chat server's calls
    UploadAnswer, // the answer to an upload: the list of files
    Analytics,    // the analytics server's answers
    Voice,        // a voice clip of the chat
    Picture,      // a picture shown
    Document,     // a document downloaded to disk
};

// The one door for bytes from outside: what a reply may take, the bytes of
// its body and the time until its call's end, and the only reads of a
// reply's body. A body is held until its reply ends, and a reply that never
// ends, or trickles, would never meet the transfer timeout, which counts
// idle time: past either bound the reply is ended there.
struct ReplyBounds
{
    qint64 maxBytes = 0;
    QDeadlineTimer deadline;
    // A transfer that brings fewer than kStallBytes in a window this long
    // has stalled and is ended; 0 for none.
    int stallMs = 0;

    static constexpr qint64 kStallBytes = 8 * 1024;

    // The bound of a kind and its deadline from now: the call deadline, an
    // upload's for an upload's answer; a document has no total deadline (a
    // large one may take long) but a stall limit.
    static ReplyBounds of(TransferKind kind);
    static qint64 maxBytesOf(TransferKind kind);

    // Which bound ended a reply, if any.
    struct Passed
    {
        bool tooLarge = false;
        bool timedOut = false; // past the deadline, or stalled
    };

    // Aborts the reply once it announces or brings more than maxBytes, at
    // the deadline, or when it stalls. Call on the reply's thread before its
    // loop runs again. The answer, asked once the reply has finished and
    // before it is deleted, tells which bound ended it. The timers it arms
    // are the reply's and end with it.
    std::function<Passed()> watch(QNetworkReply *reply) const;

    // What has come of a watched reply and is not read yet: its whole body
    // once it has finished. Nothing for a reply not watched.
    static QByteArray read(QNetworkReply *reply);
    // Runs arrived, in receiver's context, as more of a watched reply's body
    // comes (a download writes it as it comes).
    static void onArrival(QNetworkReply *reply, QObject *receiver, std::function<void()> arrived);
};

} // namespace kerav
