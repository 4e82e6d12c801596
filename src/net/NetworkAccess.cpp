/*
 * Builds the two HTTP clients on demand, serves limits that settings can override, and counts
 * requests under way. Only manager() wires in a cookie jar, made together with its client. The
 * client pointers have no lock and belong to one thread, while the request count and the kept
 * deadlines are atomic.
 */
#include "net/NetworkAccess.h"

#include "net/SharedCookieJar.h"
#include "platform/AppConfig.h"
#include "platform/net/NetAccessManager.h"

#include <QCoreApplication>
#include <QPointer>

#include <atomic>

namespace kerav {

namespace {
QPointer<NetAccessManager> g_manager;
QPointer<SharedCookieJar> g_jar;
QPointer<NetAccessManager> g_fetcher;
std::atomic<int> g_inFlight{0};
} // namespace

NetAccessManager *NetworkAccess::manager()
{
    if (!g_manager) {
        g_manager = new NetAccessManager(QCoreApplication::instance());
        g_jar = new SharedCookieJar(g_manager);
        g_manager->setCookieJar([] { return g_jar.data(); });
        g_manager->setTransferTimeout(kTransferTimeoutMs);
    }
    return g_manager;
}

SharedCookieJar *NetworkAccess::cookieJar()
{
    // Makes the jar if need be; without this call the first caller would get null.
    manager();
    return g_jar;
}

NetAccessManager *NetworkAccess::fetcher()
{
    if (!g_fetcher) {
        g_fetcher = new NetAccessManager(QCoreApplication::instance());
        g_fetcher->setTransferTimeout(kTransferTimeoutMs);
    }
    return g_fetcher;
}

void NetworkAccess::release()
{
    // Deletion clears each QPointer, so the next call builds afresh.
    delete g_manager;
    delete g_fetcher;
}

namespace {
int deadlineMs(const QString &key, qint64 fallback)
{
    // Zero or less becomes 1 ms; the top, a day, is 86,400,000 ms and fits an int.
    return int(qBound(qint64(1), AppConfig::integer(key, fallback), qint64(24 * 3600 * 1000)));
}

// A deadline read once and kept until the overrides change: a read looks at
// the environment and the user's file, and every call takes its deadline.
// The overrides' generation and the value share one word, so a thread never
// pairs one with the other's.
class KeptDeadline
{
public:
    KeptDeadline(const char *key, int fallback) : m_key(key), m_fallback(fallback) {}

    int get()
    {
        // Taken before the setting is read: if the overrides change in between, the value is kept
        // under the older generation and the next call reads again. The added one keeps generation
        // 0 apart from the empty word.
        const quint64 generation = quint32(AppConfig::generation()) + quint64(1);
        const quint64 kept = m_kept.load(std::memory_order_acquire);
        if (kept >> 32 == generation)
            return int(quint32(kept));
        const int ms = deadlineMs(QLatin1String(m_key), m_fallback);
        // With generation 0 and 90000 ms, the upper half holds 1 and the lower 90000.
        m_kept.store(generation << 32 | quint32(ms), std::memory_order_release);
        return ms;
    }

private:
    const char *m_key;
    int m_fallback;
    std::atomic<quint64> m_kept{0}; // none read yet
};

KeptDeadline g_callDeadline("net/call_deadline_ms", 90000);
KeptDeadline g_uploadDeadline("net/upload_deadline_ms", 600000);
KeptDeadline g_downloadStall("net/download_stall_ms", 60000);
} // namespace

int NetworkAccess::callDeadlineMs()
{
    return g_callDeadline.get();
}

int NetworkAccess::uploadDeadlineMs()
{
    return g_uploadDeadline.get();
}

qint64 NetworkAccess::maxDocumentBytes()
{
    return qMax(qint64(1), AppConfig::integer(QStringLiteral("net/max_document_bytes"), qint64(512) << 20));
}

int NetworkAccess::downloadStallMs()
{
    return g_downloadStall.get();
}

int NetworkAccess::requestsInFlight()
{
    return g_inFlight.load();
}

NetworkAccess::InFlight::InFlight()
{
    ++g_inFlight;
}

NetworkAccess::InFlight::~InFlight()
{
    --g_inFlight;
}

} // namespace kerav
