#include "net/ReplyBounds.h"

#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace kerav {

namespace {

// Room past the bound in the read buffer, so a reply past it is seen past it.
constexpr qint64 kSlack = 64 * 1024;

} // namespace

std::function<ReplyBounds::Passed()> ReplyBounds::watch(QNetworkReply *reply) const
{
    auto passed = std::make_shared<Passed>();
    // The transfer's own thread reads little further than the bound: a
    // server faster than this thread then waits, where otherwise the body
    // would pile up there unbounded before any progress is told here.
    reply->setReadBufferSize(maxBytes + kSlack);
    // Told by progress, or by the body held: with a read buffer the progress
    // may not come before the transfer stops to wait for a read.
    const auto check = [reply, passed, max = maxBytes](qint64 received, qint64 total) {
        if ((received > max || total > max) && !passed->tooLarge && reply->isRunning()) {
            passed->tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, check] { check(reply->bytesAvailable(), -1); });
    QTimer::singleShot(int(qMax<qint64>(0, deadline.remainingTime())), reply, [reply, passed] {
        if (!reply->isRunning() || passed->tooLarge)
            return;
        passed->timedOut = true;
        reply->abort();
    });
    return [reply, passed, max = maxBytes] {
        Passed out = *passed;
        // A body that came whole past the bound before any progress was told.
        out.tooLarge = out.tooLarge || (!out.timedOut && reply->bytesAvailable() > max);
        return out;
    };
}

} // namespace kerav
