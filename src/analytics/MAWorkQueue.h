#pragma once

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>

namespace kerav {

// The analytics library's one serial worker: a thread of its own that runs
// the queued work one item at a time, in the order it was queued. Store
// appends, flushes and uploads all go through it, so none of them interleave;
// an upload waits for its reply inside its item, holding back the items
// behind it but never the caller.
class MAWorkQueue
{
public:
    static MAWorkQueue &shared();

    void async(std::function<void()> work);

    // Nothing queued and nothing running.
    bool isIdle() const;
    // Blocks until idle or the time passes; answers whether idle. Not for the
    // main thread while the work may need its event loop (a local server).
    bool waitForIdle(int timeoutMs);

    bool isWorkerThread() const;
    // The queue is being stopped (the app quits): long work may give up.
    bool isStopping() const { return m_stopping; }

    ~MAWorkQueue();

private:
    MAWorkQueue();
    void drain();
    void stop();

    mutable QMutex m_lock;
    QWaitCondition m_idle;
    std::deque<std::function<void()>> m_work;
    bool m_scheduled = false;
    bool m_running = false;
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_stopping{false};
    QThread m_thread;
    QObject *m_context = nullptr;
};

} // namespace kerav
