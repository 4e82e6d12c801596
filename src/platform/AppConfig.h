#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace kerav {

// Built-in hosts, keys and other fixed values. Defaults come from the ini
// files under the ":/config/" resources (one per area, e.g. "net.ini");
// a value is overridden, in this order of precedence, by
//   1. setOverride() (the command line's --config key=value),
//   2. the environment variable KERAV_<KEY> (key upper-cased, '/' -> '_'),
//   3. the file "config.ini" under the app root.
// Values are never logged.
class AppConfig
{
public:
    static QString string(const QString &key, const QString &fallback = QString());
    static qint64 integer(const QString &key, qint64 fallback = 0);
    static bool flag(const QString &key, bool fallback = false);
    static QVariant value(const QString &key, const QVariant &fallback = QVariant());

    static void setOverride(const QString &key, const QVariant &value);
    static void clearOverrides();
    // Counts the changes of the overrides: a value read once and kept is
    // read again when this has moved.
    static quint64 generation();
    // Takes "--config key=value" pairs from the arguments.
    static void applyArguments(const QStringList &arguments);

    static QString environmentName(const QString &key);

    // The defaults as read from the resources (read on the first call).
    static QHash<QString, QVariant> defaults();
    // Takes the defaults that another copy of these settings has read (the
    // executable's, handed to the app module) in place of its own; an empty
    // set is not taken.
    static void adoptDefaults(const QHash<QString, QVariant> &defaults);
};

} // namespace kerav
