#pragma once

#include <QString>

#include <functional>

namespace kerav {

class ViewController;

// Screens made by name, as the layouts' identifiers name them ("LoginModule",
// "LoginViewController"). A feature registers the screens it owns; a screen
// that a later feature owns may be registered as a placeholder, which any
// real registration of the same name replaces, whatever the order.
class ScreenRegistry
{
public:
    using Factory = std::function<ViewController *()>;

    ScreenRegistry() = delete;

    static void add(const QString &module, const QString &identifier, Factory factory);
    static void addPlaceholder(const QString &module, const QString &identifier, Factory factory);

    // A new screen, owned by the caller; nullptr (and a log line) when the
    // name is unknown.
    static ViewController *instantiate(const QString &module, const QString &identifier);
    static bool contains(const QString &module, const QString &identifier);
    static bool isPlaceholder(const QString &module, const QString &identifier);
};

} // namespace kerav
