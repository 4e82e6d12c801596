#include "platform/ReplyDoor.h"

#include "platform/Log.h"

#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace kerav {

namespace {

// Room past the bound in the read buffer, so a reply past it is seen past it.
constexpr qint64 kSlack = 64 * 1024;

// Set on a reply once watch() bounds it: only such a reply is read.
constexpr const char *kWatched = "kerav_watched";

} // namespace

std::function<ReplyDoor::Passed()> ReplyDoor::watch(QNetworkReply *reply) const
{
    auto passed = std::make_shared<Passed>();
    reply->setProperty(kWatched, true);
    // The transfer's own thread reads little further than the bound: a
    // server faster than this thread then waits, where otherwise the body
    // would pile up there unbounded before any progress is told here.
    reply->setReadBufferSize(maxBytes + kSlack);
    // Told by progress, or by the body held: with a read buffer the progress
    // may not come before the transfer stops to wait for a read.
    auto received = std::make_shared<qint64>(0);
    const auto check = [reply, passed, received, max = maxBytes](qint64 now, qint64 total) {
        *received = qMax(*received, now);
        if ((now > max || total > max) && !passed->tooLarge && reply->isRunning()) {
            passed->tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, check);
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, check] { check(reply->bytesAvailable(), -1); });
    const auto timeOut = [reply, passed] {
        if (!reply->isRunning() || passed->tooLarge || passed->timedOut)
            return;
        passed->timedOut = true;
        reply->abort();
    };
    // Timers of the reply's own: a timer of Qt's singleShot would outlive
    // the reply until its time came.
    if (!deadline.isForever()) {
        auto *timer = new QTimer(reply);
        timer->setSingleShot(true);
        // Never early: the deadline is a promise to the caller.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, reply, timeOut);
        QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
        timer->start(int(qMax<qint64>(0, deadline.remainingTime())));
    }
    if (stallMs > 0) {
        auto *timer = new QTimer(reply);
        auto before = std::make_shared<qint64>(0);
        QObject::connect(timer, &QTimer::timeout, reply, [received, before, timeOut] {
            if (*received - *before < kStallBytes) {
                qCInfo(lcPlatform) << "a transfer stalled at" << *received << "bytes";
                timeOut();
            }
            *before = *received;
        });
        QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
        timer->start(stallMs);
    }
    return [reply, passed, received, max = maxBytes] {
        Passed out = *passed;
        // A body that came whole past the bound before any progress was told,
        // or whose last progress came as it finished.
        out.tooLarge = out.tooLarge || (!out.timedOut && (*received > max || reply->bytesAvailable() > max));
        return out;
    };
}

QByteArray ReplyDoor::read(QNetworkReply *reply)
{
    if (!reply->property(kWatched).toBool()) {
        qCWarning(lcPlatform) << "a reply read without its bounds";
        return QByteArray();
    }
    // An aborted reply holds nothing more.
    return reply->isOpen() ? reply->readAll() : QByteArray();
}

void ReplyDoor::onArrival(QNetworkReply *reply, QObject *receiver, std::function<void()> arrived)
{
    QObject::connect(reply, &QNetworkReply::readyRead, receiver, std::move(arrived));
}

} // namespace kerav
