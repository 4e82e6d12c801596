#include "platform/ResetRegistry.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace kerav {

namespace {
struct Registered
{
    QString name;
    ResetRegistry::Reset reset;
};

// Entries are added during static initialisation, before any other global
// of this file is sure to exist.
QMutex &registryLock()
{
    static QMutex lock;
    return lock;
}

QList<Registered> &registry()
{
    static QList<Registered> entries;
    return entries;
}
} // namespace

void ResetRegistry::add(const QString &name, Reset reset)
{
    QMutexLocker lock(&registryLock());
    for (Registered &entry : registry()) {
        if (entry.name == name) {
            entry.reset = std::move(reset);
            return;
        }
    }
    registry().append({name, std::move(reset)});
}

void ResetRegistry::resetAll()
{
    QList<Registered> entries;
    {
        QMutexLocker lock(&registryLock());
        entries = registry();
    }
    // Unlocked: a reset may add or replace one of its own.
    for (const Registered &entry : std::as_const(entries)) {
        if (entry.reset)
            entry.reset();
    }
}

QStringList ResetRegistry::names()
{
    QMutexLocker lock(&registryLock());
    QStringList result;
    for (const Registered &entry : std::as_const(registry()))
        result.append(entry.name);
    return result;
}

ResetRegistry::Entry::Entry(const char *name, void (*reset)())
{
    ResetRegistry::add(QString::fromLatin1(name), reset);
}

} // namespace kerav
