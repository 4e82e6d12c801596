#include "analytics/MAWorkQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace kerav {

namespace {
MAWorkQueue *g_shared = nullptr;

void stopShared()
{
    delete g_shared;
    g_shared = nullptr;
}
} // namespace

MAWorkQueue &MAWorkQueue::shared()
{
    static QMutex lock;
    QMutexLocker locker(&lock);
    if (!g_shared) {
        g_shared = new MAWorkQueue;
        // The worker must be gone before the application object, whose
        // destruction it may otherwise race.
        qAddPostRoutine(stopShared);
    }
    return *g_shared;
}

MAWorkQueue::MAWorkQueue()
{
    m_thread.setObjectName(QStringLiteral("analytics"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

MAWorkQueue::~MAWorkQueue()
{
    stop();
}

void MAWorkQueue::stop()
{
    // Work already queued (records on their way to the store) gets a moment
    // to finish; an upload still waiting after that is given up, and a
    // flush sends no further batch.
    m_stopping = true;
    waitForIdle(5000);
    {
        QMutexLocker locker(&m_lock);
        m_stopped = true;
        m_work.clear();
    }
    m_thread.quit();
    m_thread.wait();
    // The thread has ended: its object may go from here.
    delete m_context;
    m_context = nullptr;
}

void MAWorkQueue::async(std::function<void()> work)
{
    QMutexLocker locker(&m_lock);
    if (m_stopped)
        return;
    m_work.push_back(std::move(work));
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        m_context, [this] { drain(); }, Qt::QueuedConnection);
}

void MAWorkQueue::drain()
{
    // An upload waits in a local event loop, which may deliver a second call
    // here: the items are still run one at a time by the outer call.
    {
        QMutexLocker locker(&m_lock);
        if (m_running)
            return;
    }
    // What is queued is taken in one go, so that a caller queueing many
    // items does not meet the worker at the lock for each one.
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            QMutexLocker locker(&m_lock);
            if (m_work.empty()) {
                m_scheduled = false;
                m_running = false;
                m_idle.wakeAll();
                return;
            }
            batch.swap(m_work);
            m_running = true;
        }
        for (std::function<void()> &work : batch) {
            // A stop drops what has not run yet.
            if (m_stopped.load())
                break;
            work();
        }
    }
}

bool MAWorkQueue::isIdle() const
{
    QMutexLocker locker(&m_lock);
    return m_work.empty() && !m_running;
}

bool MAWorkQueue::waitForIdle(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker locker(&m_lock);
    while (!m_work.empty() || m_running) {
        if (!m_idle.wait(&m_lock, deadline))
            return m_work.empty() && !m_running;
    }
    return true;
}

bool MAWorkQueue::isWorkerThread() const
{
    return QThread::currentThread() == &m_thread;
}

} // namespace kerav
