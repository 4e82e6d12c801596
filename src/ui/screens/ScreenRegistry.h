#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace kerav {

class ViewController;

// Screens made by name, as the layouts' identifiers name them ("LoginModule",
// "LoginViewController"). A feature registers the screens it owns; a screen
// that a later feature owns may be registered as a placeholder, which any
// real registration of the same name replaces, whatever the order.
//
// A screen that needs values to open (an id, a type) takes them as
// parameters named after the screen's own fields, e.g. {"strUserID": "42"}
// for ("UserModule", "UserProfileViewController"), each key a constant of
// RouteKeys.h; its factory reads what it needs and ignores the rest. Code opens screens through Routes, which
// alone spells the names besides the features' registrations.
class ScreenRegistry
{
public:
    using Factory = std::function<ViewController *()>;
    using ParameterFactory = std::function<ViewController *(const QVariantMap &parameters)>;

    ScreenRegistry() = delete;

    static void add(const QString &module, const QString &identifier, Factory factory);
    static void add(const QString &module, const QString &identifier, ParameterFactory factory);
    static void addPlaceholder(const QString &module, const QString &identifier, Factory factory);
    static void addPlaceholder(const QString &module, const QString &identifier, ParameterFactory factory);

    // A new screen, owned by the caller; nullptr (and a log line) when the
    // name is unknown.
    static ViewController *instantiate(const QString &module, const QString &identifier,
                                       const QVariantMap &parameters = {});
    static bool contains(const QString &module, const QString &identifier);
    // Every registered name as {module, identifier}, sorted.
    static QList<QStringList> names();
    static bool isPlaceholder(const QString &module, const QString &identifier);

    // Registrations that can wait (the features' screens, once the first
    // screen is made): they run, in the order given, at the next question
    // to the table or at `registerPending()`, whichever comes first, so no
    // one sees the table without them.
    static void registerLater(std::function<void()> registrations);
    static void registerPending();
};

} // namespace kerav
