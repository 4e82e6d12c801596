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

} // namespace kerav::test
