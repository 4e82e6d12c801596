#include "WriteSites.h"

#include "support/SourceScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace kerav::test {

QStringList writeSites()
{
    const QString sources = QStringLiteral(KERAV_SOURCE_DIR "/src");
    static const QRegularExpression call(QStringLiteral(R"(\bwhenLeft\()"));
    // A function's definition starts its line: a type, then its name and "(".
    static const QRegularExpression definition(
        QStringLiteral(R"(^[A-Za-z][\w:<>,\t \*&]*?\b(\w+(?:::~?\w+)*)\()"),
        QRegularExpression::MultilineOption);
    QStringList sites;
    QDirIterator files(sources, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(sources).relativeFilePath(path);
        if (relative == QLatin1String("net/ServerReturnInfo.cpp"))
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

} // namespace kerav::test
