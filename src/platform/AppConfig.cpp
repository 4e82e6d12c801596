/*
 * Answers settings by key from four layers, the first hit winning: overrides set at run time,
 * environment variables, config.ini in the app folder, and defaults from the resources or adopted
 * from a caller. The typed readers all go through value and differ in how they treat text that
 * doesn't fit. One mutex guards the override and default tables, and the reset entries at the end
 * empty both.
 */
#include "platform/AppConfig.h"

#include "platform/AppFolders.h"
#include "platform/ResetRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSettings>

#include <atomic>

namespace kerav {

namespace {
// Not recursive: a function that holds it must not call another that takes it, such as value or
// setOverride.
QMutex g_lock;
QHash<QString, QVariant> g_overrides;
QHash<QString, QVariant> g_defaults;
bool g_defaultsLoaded = false;
std::atomic<quint64> g_generation{0};

// The caller must hold g_lock. The flag is set before reading, so the resources are gone through
// once even if they hold no settings.
void loadDefaults()
{
    if (g_defaultsLoaded)
        return;
    g_defaultsLoaded = true;
    // The suffix is matched here: a name filter compiles a pattern.
    QDirIterator it(QStringLiteral(":/config"), QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".ini")))
            continue;
        QSettings ini(path, QSettings::IniFormat);
        for (const QString &key : ini.allKeys())
            g_defaults.insert(key, ini.value(key));
    }
}
} // namespace

// For example, "net/base.url" becomes "KERAV_NET_BASE_URL". Keys that differ only in case, or in
// "/" against "." or "_", share one variable.
QString AppConfig::environmentName(const QString &key)
{
    QString name = key.toUpper();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("KERAV_") + name;
}

QVariant AppConfig::value(const QString &key, const QVariant &fallback)
{
    QMutexLocker lock(&g_lock);
    if (auto it = g_overrides.constFind(key); it != g_overrides.constEnd())
        return *it;
    const QByteArray env = qgetenv(environmentName(key).toLatin1().constData());
    // Null means the variable is unset. One that is set but empty still wins over the layers
    // below.
    if (!env.isNull())
        return QString::fromUtf8(env);
    const QString userFile = QDir(AppFolders::root()).filePath(QStringLiteral("config.ini"));
    if (QFile::exists(userFile)) {
        QSettings ini(userFile, QSettings::IniFormat);
        if (ini.contains(key))
            return ini.value(key);
    }
    loadDefaults();
    return g_defaults.value(key, fallback);
}

QString AppConfig::string(const QString &key, const QString &fallback)
{
    const QVariant v = value(key, fallback);
    // An ini value with unquoted commas reads as a list; the setting is the
    // text as written.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

qint64 AppConfig::integer(const QString &key, qint64 fallback)
{
    bool ok = false;
    const qint64 v = value(key, fallback).toLongLong(&ok);
    // Text that isn't a whole number gives the fallback: "12" reads as 12, "abc" as the fallback.
    return ok ? v : fallback;
}

bool AppConfig::flag(const QString &key, bool fallback)
{
    const QVariant v = value(key, fallback);
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes") ||
        text == QLatin1String("on"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no") ||
        text == QLatin1String("off"))
        return false;
    // Unknown words give the fallback and not false, so a misspelt value leaves the caller's
    // choice in force.
    return fallback;
}

QHash<QString, QVariant> AppConfig::defaults()
{
    QMutexLocker lock(&g_lock);
    loadDefaults();
    return g_defaults;
}

void AppConfig::adoptDefaults(const QHash<QString, QVariant> &defaults)
{
    QMutexLocker lock(&g_lock);
    // An empty table is ignored, so the resources can still be read later.
    if (defaults.isEmpty())
        return;
    g_defaults = defaults;
    g_defaultsLoaded = true;
}

void AppConfig::setOverride(const QString &key, const QVariant &value)
{
    QMutexLocker lock(&g_lock);
    g_overrides.insert(key, value);
    // Only changes to the overrides raise the count; adopting defaults or editing config.ini
    // doesn't.
    ++g_generation;
}

void AppConfig::clearOverrides()
{
    QMutexLocker lock(&g_lock);
    g_overrides.clear();
    ++g_generation;
}

quint64 AppConfig::generation()
{
    return g_generation.load();
}

namespace {
// Defaults taken from elsewhere are forgotten; the resources' are read again.
void forgetDefaults()
{
    QMutexLocker lock(&g_lock);
    g_defaults.clear();
    g_defaultsLoaded = false;
}

const ResetRegistry::Entry g_resetOverrides("AppConfig overrides", &AppConfig::clearOverrides);
const ResetRegistry::Entry g_resetDefaults("AppConfig defaults", &forgetDefaults);
} // namespace

void AppConfig::applyArguments(const QStringList &arguments)
{
    for (int i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) != QLatin1String("--config"))
            continue;
        const QString pair = arguments.at(i + 1);
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // Splits at the first "=", so "a=b=c" sets "a" to "b=c". A pair without "=" or without a
        // key is passed over.
        if (eq > 0)
            setOverride(pair.left(eq), pair.mid(eq + 1));
        // Steps over the pair, so it isn't itself examined as an option.
        ++i;
    }
}

} // namespace kerav
