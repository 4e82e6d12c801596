#include "platform/ReplyDoor.h"

#include "platform/Log.h"
#include "platform/net/NetReply.h"

#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kerav {

namespace {

class Deadlines;

// What the door keeps of a watched reply, as its child: the body taken from
// it as it comes, until read (its transfer fills the reply's read buffer
// only as that buffer is emptied, and may otherwise stop short of the bound
// and wait there until it idles out), the bytes seen and the bound passed.
class Watch : public QObject
{
public:
    Watch(NetReply *reply, qint64 maxBytes) : QObject(reply), reply(reply), maxBytes(maxBytes) {}
    ~Watch() override;

    // Told by progress, or by the body held: with a read buffer the progress
    // may not come before the transfer stops to wait for a read.
    void check(qint64 now, qint64 total)
    {
        received = qMax(received, now);
        announced = qMax(announced, total);
        if ((received > maxBytes || announced > maxBytes) && !passed.tooLarge && reply->isRunning()) {
            passed.tooLarge = true;
            reply->abort();
        }
    }
    // Counts every byte taken, read since or not. No more is taken than
    // reaches one byte past the bound, which tells the body passed it.
    void take()
    {
        const qint64 room = maxBytes + 1 - taken;
        if (room <= 0) {
            if (bodyWaiting() > 0)
                check(taken + 1, -1);
            return;
        }
        // No more than has come: a read is made as large as it is asked.
        const qint64 waiting = bodyWaiting();
        if (waiting <= 0)
            return;
        const QByteArray chunk = readBody(std::min(room, waiting));
        taken += chunk.size();
        bytes += chunk;
        check(taken, -1);
    }
    void timeOut()
    {
        if (!reply->isRunning() || passed.tooLarge || passed.timedOut)
            return;
        passed.timedOut = true;
        reply->abort();
    }
    ReplyDoor::Passed answer() const
    {
        ReplyDoor::Passed out = passed;
        // A body that came whole past the bound before any progress was told,
        // or whose last progress came as it finished.
        const qint64 seen = taken + bodyWaiting();
        out.tooLarge = out.tooLarge || (!out.timedOut && (received > maxBytes || seen > maxBytes));
        return out;
    }

    NetReply *const reply;
    qint64 maxBytes;
    // The reply's own reads, which only the door may make.
    std::function<QByteArray(qint64 maxSize)> readBody;
    std::function<qint64()> bodyWaiting;
    QByteArray bytes;
    qint64 taken = 0;
    qint64 handed = 0;
    qint64 received = 0;
    qint64 announced = -1;
    ReplyDoor::Passed passed;
    // Its place among its thread's deadlines, while it has one.
    Deadlines *deadlines = nullptr;
    std::multimap<qint64, Watch *>::iterator due;
};

// The deadlines of the replies watched on one thread under one timer, armed
// for the nearest while there is any: a reply's deadline goes with it.
class Deadlines : public QObject
{
public:
    ~Deadlines() override
    {
        for (auto &[at, watch] : m_due)
            watch->deadlines = nullptr;
    }

    static Deadlines &ofThisThread()
    {
        thread_local std::unique_ptr<Deadlines> deadlines(new Deadlines);
        return *deadlines;
    }

    void add(Watch *watch, const QDeadlineTimer &deadline)
    {
        const qint64 at = deadline.deadlineNSecs();
        watch->deadlines = this;
        watch->due = m_due.emplace(at, watch);
        if (!m_timer.isActive() || at < m_armedFor)
            arm();
    }

    int count() const { return int(m_due.size()); }

    void remove(Watch *watch)
    {
        m_due.erase(watch->due);
        watch->deadlines = nullptr;
        if (m_due.empty())
            m_timer.stop();
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId())
            return QObject::timerEvent(event);
        // Taken out first: ending a reply answers its call, which may watch
        // new replies or end others.
        const qint64 now = QDeadlineTimer::current().deadlineNSecs();
        std::vector<QPointer<Watch>> passed;
        while (!m_due.empty() && m_due.begin()->first <= now) {
            Watch *watch = m_due.begin()->second;
            watch->deadlines = nullptr;
            m_due.erase(m_due.begin());
            passed.emplace_back(watch);
        }
        if (m_due.empty())
            m_timer.stop();
        else
            arm();
        for (const QPointer<Watch> &watch : passed)
            if (watch)
                watch->timeOut();
    }

private:
    // Never early: a deadline is a promise to the caller.
    void arm()
    {
        m_armedFor = m_due.begin()->first;
        const qint64 left = m_armedFor - QDeadlineTimer::current().deadlineNSecs();
        const qint64 ms =
            qBound(qint64(0), (left + 999999) / 1000000, qint64(std::numeric_limits<int>::max()));
        m_timer.start(int(ms), Qt::PreciseTimer, this);
    }

    std::multimap<qint64, Watch *> m_due;
    QBasicTimer m_timer;
    qint64 m_armedFor = 0;
};

Watch::~Watch()
{
    if (deadlines)
        deadlines->remove(this);
}

Watch *watchOf(NetReply *reply)
{
    for (QObject *child : reply->children())
        if (auto *watch = dynamic_cast<Watch *>(child))
            return watch;
    return nullptr;
}

} // namespace

std::function<ReplyDoor::Passed()> ReplyDoor::watch(NetReply *reply) const
{
    auto *watch = new Watch(reply, maxBytes);
    watch->readBody = [reply](qint64 maxSize) { return reply->read(maxSize); };
    watch->bodyWaiting = [reply] { return reply->bytesAvailable(); };
    QObject::connect(reply, &NetReply::downloadProgress, watch, &Watch::check);
    // The length announced is seen with the headers, before a byte is taken.
    QObject::connect(reply, &NetReply::metaDataChanged, watch,
                     [watch] { watch->check(watch->received, watch->reply->contentLength()); });
    QObject::connect(reply->arrivals(), &NetReplyArrivals::arrived, watch, &Watch::take);
    if (!deadline.isForever())
        Deadlines::ofThisThread().add(watch, deadline);
    if (stallMs > 0) {
        auto *timer = new QTimer(watch);
        auto before = std::make_shared<qint64>(0);
        QObject::connect(timer, &QTimer::timeout, watch, [watch, before] {
            if (watch->received - *before < kStallBytes) {
                qCInfo(lcPlatform) << "a transfer stalled at" << watch->received << "bytes";
                watch->timeOut();
            }
            *before = watch->received;
        });
        QObject::connect(reply, &NetReply::finished, timer, &QTimer::stop);
        QObject::connect(reply, &NetReply::requestSent, timer, [timer, stallMs = stallMs] {
            if (!timer->isActive())
                timer->start(stallMs);
        });
    }
    return [watch] { return watch->answer(); };
}

int ReplyDoor::deadlinesWaiting()
{
    return Deadlines::ofThisThread().count();
}

QByteArray ReplyDoor::read(NetReply *reply)
{
    Watch *watch = watchOf(reply);
    if (!watch) {
        qCWarning(lcPlatform) << "a reply read without its bounds";
        return QByteArray();
    }
    // An aborted reply holds nothing more.
    if (reply->bytesAvailable() > 0)
        watch->take();
    // Held bytes are handed on up to the bound, the reply ended there or
    // not: a body written as it comes stops at the bound.
    QByteArray bytes = std::exchange(watch->bytes, QByteArray());
    const qint64 room = qMax<qint64>(0, watch->maxBytes - watch->handed);
    if (bytes.size() > room)
        bytes.truncate(room);
    watch->handed += bytes.size();
    return bytes;
}

void ReplyDoor::setMaxBytes(NetReply *reply, qint64 maxBytes)
{
    if (Watch *watch = watchOf(reply)) {
        watch->maxBytes = maxBytes;
        watch->check(watch->taken, watch->announced);
    }
}

void ReplyDoor::onArrival(NetReply *reply, QObject *receiver, std::function<void()> arrived)
{
    QObject::connect(reply->arrivals(), &NetReplyArrivals::arrived, receiver, std::move(arrived));
}

} // namespace kerav
