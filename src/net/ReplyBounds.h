#pragma once

#include <QDeadlineTimer>
#include <QtGlobal>

#include <functional>

class QNetworkReply;

namespace kerav {

// What a reply may take: the bytes of its body and the time until its call's
// end. A body is held until its reply ends, and a reply that never ends, or
// trickles, would never meet the transfer timeout, which counts idle time:
// past either bound the reply is ended there.
struct ReplyBounds
{
    qint64 maxBytes = 0;
    QDeadlineTimer deadline;

    // Which bound ended a reply, if any.
    struct Passed
    {
        bool tooLarge = false;
        bool timedOut = false;
    };

    // Aborts the reply once it announces or brings more than maxBytes, or at
    // the deadline. Call on the reply's thread before its loop runs again.
    // The answer, asked once the reply has finished and before it is
    // deleted, tells which bound ended it.
    std::function<Passed()> watch(QNetworkReply *reply) const;
};

} // namespace kerav
