/*
 * Delivers named notifications to the handlers registered for them. The entries are guarded by one
 * lock, but posting copies the matching handlers first and calls them with the lock released. A
 * handler may therefore add, remove or post itself; one added during a post waits for the next
 * post, and one removed before its turn is skipped.
 */
#include "platform/NotificationCenter.h"

#include <QMutex>

#include <algorithm>

namespace kerav {

namespace {
// Recursive, so a thread that already holds it can enter another method that locks.
QRecursiveMutex g_observersLock;
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

int NotificationCenter::addObserver(const QString &name, QObject *context, Handler handler)
{
    QMutexLocker lock(&g_observersLock);
    // Ids start at 1 and are not reused after a removal.
    const int id = m_nextId++;
    QMetaObject::Connection contextGone;
    // Destruction of the context leads back to removeObserver(id), so the id must be taken before
    // connecting.
    if (context)
        contextGone = QObject::connect(context, &QObject::destroyed, [this, id] { removeObserver(id); });
    m_entries.push_back({id, name, context, context != nullptr, std::move(handler), contextGone});
    return id;
}

void NotificationCenter::removeObserver(int id)
{
    QMutexLocker lock(&g_observersLock);
    removeEntries([id](const Entry &e) { return e.id == id; });
}

void NotificationCenter::removeObserver(QObject *context, const QString &name)
{
    QMutexLocker lock(&g_observersLock);
    removeEntries([&](const Entry &e) {
        // A null name matches every name. hadContext keeps a null context from matching observers
        // added without one.
        return e.hadContext && e.context == context && (name.isNull() || e.name == name);
    });
}

void NotificationCenter::removeEntries(const std::function<bool(const Entry &)> &match)
{
    // A screen that observes and stops again and again would otherwise pile
    // up connections on its destruction.
    for (const Entry &e : m_entries) {
        if (match(e))
            QObject::disconnect(e.contextGone);
    }
    std::erase_if(m_entries, match);
}

void NotificationCenter::postNotification(const QString &name, const QVariant &object,
                                          const QVariantMap &userInfo)
{
    std::vector<std::pair<int, Handler>> targets;
    {
        QMutexLocker lock(&g_observersLock);
        for (const Entry &e : m_entries) {
            // An entry whose context is already destroyed may still be listed; its QPointer is
            // null by then, and it is passed over.
            if (e.name == name && (!e.hadContext || e.context))
                targets.emplace_back(e.id, e.handler);
        }
    }
    const Notification note{name, object, userInfo};
    for (auto &target : targets) {
        // No structured binding: clang 14 (the fuzz build) cannot capture
        // one in a lambda.
        const auto id = target.first;
        const auto &handler = target.second;
        // An earlier observer may have removed this one meanwhile.
        bool alive;
        {
            QMutexLocker lock(&g_observersLock);
            // Looked up again by id before each call: if the first handler removes the second, the
            // second is not called.
            alive = std::any_of(m_entries.begin(), m_entries.end(),
                                [&](const Entry &e) { return e.id == id && (!e.hadContext || e.context); });
        }
        if (alive)
            handler(note);
    }
}

// Counts by the same test that posting uses, so entries with a destroyed context are left out.
int NotificationCenter::observerCount(const QString &name) const
{
    QMutexLocker lock(&g_observersLock);
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry &e) { return e.name == name && (!e.hadContext || e.context); }));
}

} // namespace kerav
