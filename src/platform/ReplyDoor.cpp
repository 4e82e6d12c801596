#include "platform/ReplyDoor.h"

#include "platform/Log.h"

#include <QNetworkReply>
#include <QObject>
#include <QTimer>

#include <memory>
#include <utility>

namespace kerav {

namespace {

// Room past the bound in the read buffer, so a reply past it is seen past it.
constexpr qint64 kSlack = 64 * 1024;

// The body of a watched reply taken from it as it comes, until read: its
// transfer fills the reply's read buffer only as that buffer is emptied, and
// may otherwise stop short of the bound and wait there until it idles out.
class HeldBody : public QObject
{
public:
    explicit HeldBody(QObject *reply) : QObject(reply) { setObjectName(QLatin1String(kName)); }
    static constexpr const char *kName = "kerav_held_body";
    QByteArray bytes;
};

} // namespace

std::function<ReplyDoor::Passed()> ReplyDoor::watch(QNetworkReply *reply) const
{
    auto passed = std::make_shared<Passed>();
    auto *held = new HeldBody(reply);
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
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, held, check] {
        held->bytes += reply->readAll();
        check(held->bytes.size(), -1);
    });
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
    return [reply, held, passed, received, max = maxBytes] {
        Passed out = *passed;
        // A body that came whole past the bound before any progress was told,
        // or whose last progress came as it finished.
        const qint64 unread = held->bytes.size() + reply->bytesAvailable();
        out.tooLarge = out.tooLarge || (!out.timedOut && (*received > max || unread > max));
        return out;
    };
}

QByteArray ReplyDoor::read(QNetworkReply *reply)
{
    auto *held = static_cast<HeldBody *>(
        reply->findChild<QObject *>(QLatin1String(HeldBody::kName), Qt::FindDirectChildrenOnly));
    if (!held) {
        qCWarning(lcPlatform) << "a reply read without its bounds";
        return QByteArray();
    }
    // An aborted reply holds nothing more.
    if (!reply->isOpen())
        return QByteArray();
    QByteArray bytes = std::exchange(held->bytes, QByteArray());
    return bytes + reply->readAll();
}

void ReplyDoor::onArrival(QNetworkReply *reply, QObject *receiver, std::function<void()> arrived)
{
    QObject::connect(reply, &QNetworkReply::readyRead, receiver, std::move(arrived));
}

} // namespace kerav
