// The table of the comparing test is drawn from the write sites themselves:
// a site without a row fails, and so does a row that is no site.
#include "LeavingEqualsStaying.h"

#include "support/SourceScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace kerav;
using namespace kerav::test;

namespace {

const QString kSources = QStringLiteral(KERAV_SOURCE_DIR "/src");

// The write sites of src/: "path Class::function" of each function that
// states what its write tells once its screen has gone.
QStringList writeSites()
{
    static const QRegularExpression call(QStringLiteral(R"(\bwhenLeft\()"));
    // A function's definition starts its line: a type, then its name and "(".
    static const QRegularExpression definition(
        QStringLiteral(R"(^[A-Za-z][\w:<>,\t \*&]*?\b(\w+(?:::~?\w+)*)\()"),
        QRegularExpression::MultilineOption);
    QStringList sites;
    QDirIterator files(kSources, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(kSources).relativeFilePath(path);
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

} // namespace

TEST_F(LeavingEqualsStayingTest, EveryWriteSiteHasARow)
{
    const QStringList sites = writeSites();
    ASSERT_FALSE(sites.isEmpty());
    QStringList rowed;
    for (const Row &row : shareRows() + messageRows() + peopleRows() + accountRows())
        rowed << row.site;
    QStringList missing;
    QStringList stale;
    for (const QString &site : sites)
        if (!rowed.contains(site))
            missing << site;
    for (const QString &site : rowed)
        if (!sites.contains(site))
            stale << site;
    EXPECT_EQ(missing, QStringList()) << "write sites without a row";
    EXPECT_EQ(stale, QStringList()) << "rows that are no write site";
}
