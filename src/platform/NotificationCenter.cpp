#include "platform/NotificationCenter.h"

#include <QMutex>

#include <algorithm>

namespace kerav {

namespace {
QRecursiveMutex g_lock;
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

int NotificationCenter::addObserver(const QString &name, QObject *context, Handler handler)
{
    QMutexLocker lock(&g_lock);
    const int id = m_nextId++;
    m_entries.push_back({id, name, context, context != nullptr, std::move(handler)});
    if (context) {
        QObject::connect(context, &QObject::destroyed, [this, id] { removeObserver(id); });
    }
    return id;
}

void NotificationCenter::removeObserver(int id)
{
    QMutexLocker lock(&g_lock);
    std::erase_if(m_entries, [id](const Entry &e) { return e.id == id; });
}

void NotificationCenter::removeObserver(QObject *context, const QString &name)
{
    QMutexLocker lock(&g_lock);
    std::erase_if(m_entries, [&](const Entry &e) {
        return e.hadContext && e.context == context && (name.isNull() || e.name == name);
    });
}

void NotificationCenter::postNotification(const QString &name, const QVariant &object,
                                          const QVariantMap &userInfo)
{
    std::vector<std::pair<int, Handler>> targets;
    {
        QMutexLocker lock(&g_lock);
        for (const Entry &e : m_entries) {
            if (e.name == name && (!e.hadContext || e.context))
                targets.emplace_back(e.id, e.handler);
        }
    }
    const Notification note{name, object, userInfo};
    for (auto &[id, handler] : targets) {
        // An earlier observer may have removed this one meanwhile.
        bool alive;
        {
            QMutexLocker lock(&g_lock);
            alive = std::any_of(m_entries.begin(), m_entries.end(),
                                [&](const Entry &e) { return e.id == id && (!e.hadContext || e.context); });
        }
        if (alive)
            handler(note);
    }
}

int NotificationCenter::observerCount(const QString &name) const
{
    QMutexLocker lock(&g_lock);
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry &e) { return e.name == name && (!e.hadContext || e.context); }));
}

} // namespace kerav
