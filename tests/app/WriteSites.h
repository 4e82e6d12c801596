#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace kerav::test {

// The write sites of src/: "path Class::function" of each function that
// states what its write tells once its screen has gone, sorted.
QStringList writeSites();

// The opener sites of the sources (src/ by default): "path Class::function"
// of each function that pushes or presents a screen, sorted.
QStringList openerSites(const QString &sources = QStringLiteral(KERAV_SOURCE_DIR "/src"));

// The opener sites whose buttons OpenerButtonsTest does not double click,
// each with why.
const QList<std::pair<QString, QString>> &openerRowsLeftOut();

// The write sites whose buttons WriteButtonsTest does not double click,
// each with why.
const QList<std::pair<QString, QString>> &buttonRowsLeftOut();

// A table of sites against the sites found: those found that no row or
// left-out entry names, and the names that are no site found.
struct SiteRowFaults
{
    QStringList missing;
    QStringList stale;
};
SiteRowFaults siteRowFaults(const QStringList &sites, const QStringList &rows,
                            const QList<std::pair<QString, QString>> &leftOut);

} // namespace kerav::test
