#include "net/ReplyBounds.h"

#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace kerav {

std::function<ReplyBounds::Passed()> ReplyBounds::watch(QNetworkReply *reply) const
{
    auto passed = std::make_shared<Passed>();
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, passed, max = maxBytes](qint64 received, qint64 total) {
                         if ((received > max || total > max) && !passed->tooLarge && reply->isRunning()) {
                             passed->tooLarge = true;
                             reply->abort();
                         }
                     });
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
