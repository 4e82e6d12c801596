#include "WriteSites.h"

#include "support/SourceScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace kerav::test {

namespace {

// "path Class::function" of each function of the sources (but the folders
// left out) that makes a call the pattern matches, sorted.
QStringList callSites(const QString &sources, const QRegularExpression &call, const QStringList &leftOut)
{
    // A function's definition starts its line: a type, then its name and "(".
    static const QRegularExpression definition(
        QStringLiteral(R"(^[A-Za-z][\w:<>,\t \*&]*?\b(\w+(?:::~?\w+)*)\()"),
        QRegularExpression::MultilineOption);
    QStringList sites;
    QDirIterator files(sources, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(sources).relativeFilePath(path);
        if (std::any_of(leftOut.cbegin(), leftOut.cend(),
                        [&](const QString &out) { return relative.startsWith(out); }))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = withoutComments(QString::fromUtf8(file.readAll()));
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const qsizetype at = it.next().capturedStart();
            QString function = QStringLiteral("?");
            for (auto defs = definition.globalMatch(code.left(at)); defs.hasNext();)
                function = defs.next().captured(1);
            sites << relative + u' ' + function;
        }
    }
    sites.removeDuplicates();
    sites.sort();
    return sites;
}

} // namespace

QStringList writeSites()
{
    static const QRegularExpression call(QStringLiteral(R"(\bwhenLeft\()"));
    return callSites(QStringLiteral(KERAV_SOURCE_DIR "/src"), call,
                     {QStringLiteral("net/ServerReturnInfo.cpp")});
}

QStringList openerSites(const QString &sources)
{
    // A call stands in a function's body, indented; a definition's own line
    // ("void X::pushViewController(") starts at the margin.
    static const QRegularExpression call(
        QStringLiteral(R"(^[ \t]+[^\n]*?\b(?:pushViewController|presentViewController|presentWithoutBar)\()"),
        QRegularExpression::MultilineOption);
    // The stack and the presentation themselves.
    return callSites(sources, call, {QStringLiteral("platform/")});
}

SiteRowFaults siteRowFaults(const QStringList &sites, const QStringList &rows,
                            const QList<std::pair<QString, QString>> &leftOut)
{
    QStringList named = rows;
    for (const auto &[site, why] : leftOut)
        named << site;
    SiteRowFaults faults;
    for (const QString &site : sites)
        if (!named.contains(site))
            faults.missing << site;
    for (const QString &site : std::as_const(named))
        if (!sites.contains(site))
            faults.stale << site;
    return faults;
}

} // namespace kerav::test
