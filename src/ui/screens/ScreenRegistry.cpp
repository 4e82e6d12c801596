/*
 * Keeps one process-wide table from a module and identifier to the factory that makes that screen,
 * and a list of registrations that wait to be run. Questions to the table run the waiting list
 * first, then look up the joined key; adding writes straight to the table. A factory without
 * parameters is wrapped into one that ignores them, so the table holds a single kind. Nothing here
 * locks, so calls belong on one thread.
 */
#include "ui/screens/ScreenRegistry.h"

#include "platform/ResetRegistry.h"
#include "platform/ui/ViewController.h"
#include "ui/Log.h"

#include <QHash>

#include <utility>
#include <vector>

namespace kerav {

namespace {

struct Entry
{
    ScreenRegistry::ParameterFactory factory;
    bool placeholder = false;
};

// Built on first use, so a registration made while other globals are still being set up finds a
// table whatever the order.
QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> table;
    return table;
}

std::vector<std::function<void()>> &pending()
{
    static std::vector<std::function<void()>> later;
    return later;
}

// A launch's registrations left waiting go with the launch.
const ResetRegistry::Entry g_resetPending("screen registrations waiting", [] { pending().clear(); });

QString keyOf(const QString &module, const QString &identifier)
{
    return module + QLatin1Char('/') + identifier;
}

ScreenRegistry::ParameterFactory withoutParameters(ScreenRegistry::Factory factory)
{
    // An empty factory stays empty. Wrapped, it would look callable, pass the check in
    // instantiate() and throw std::bad_function_call when called.
    if (!factory)
        return {};
    return [factory = std::move(factory)](const QVariantMap &) { return factory(); };
}

} // namespace

void ScreenRegistry::add(const QString &module, const QString &identifier, Factory factory)
{
    add(module, identifier, withoutParameters(std::move(factory)));
}

void ScreenRegistry::add(const QString &module, const QString &identifier, ParameterFactory factory)
{
    entries().insert(keyOf(module, identifier), Entry{std::move(factory), false});
}

void ScreenRegistry::addPlaceholder(const QString &module, const QString &identifier, Factory factory)
{
    addPlaceholder(module, identifier, withoutParameters(std::move(factory)));
}

void ScreenRegistry::addPlaceholder(const QString &module, const QString &identifier,
                                    ParameterFactory factory)
{
    const QString key = keyOf(module, identifier);
    const auto it = entries().constFind(key);
    // A real entry stays; an earlier placeholder is overwritten by the newer one.
    if (it != entries().constEnd() && !it->placeholder)
        return;
    entries().insert(key, Entry{std::move(factory), true});
}

ViewController *ScreenRegistry::instantiate(const QString &module, const QString &identifier,
                                            const QVariantMap &parameters)
{
    registerPending();
    const auto it = entries().constFind(keyOf(module, identifier));
    if (it == entries().constEnd() || !it->factory) {
        qCWarning(lcUi) << "no screen registered as" << module << identifier;
        return nullptr;
    }
    return it->factory(parameters);
}

bool ScreenRegistry::contains(const QString &module, const QString &identifier)
{
    registerPending();
    return entries().contains(keyOf(module, identifier));
}

QList<QStringList> ScreenRegistry::names()
{
    registerPending();
    QStringList keys = entries().keys();
    keys.sort();
    QList<QStringList> out;
    // The split is at the first slash: "A/b/c" gives {"A", "b/c"}, so a module name must not
    // contain one.
    for (const QString &key : std::as_const(keys))
        out << QStringList{key.section(QLatin1Char('/'), 0, 0), key.section(QLatin1Char('/'), 1)};
    return out;
}

bool ScreenRegistry::isPlaceholder(const QString &module, const QString &identifier)
{
    registerPending();
    const auto it = entries().constFind(keyOf(module, identifier));
    return it != entries().constEnd() && it->placeholder;
}

void ScreenRegistry::registerLater(std::function<void()> registrations)
{
    pending().push_back(std::move(registrations));
}

void ScreenRegistry::registerPending()
{
    // Taken first: a registration that asks the table sees it as it stands.
    auto waiting = std::move(pending());
    // Anything queued by a registration while the loop runs lands in this emptied list and waits
    // for the next call.
    pending().clear();
    for (auto &registrations : waiting)
        registrations();
}

} // namespace kerav
