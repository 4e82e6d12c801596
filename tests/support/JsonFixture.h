#pragma once

#include "net/ReplyFields.h"
#include "support/FakeServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace kerav::test {

// The JSON of a file under tests/data/ (an object or an array).
inline QJsonValue jsonFixture(const QString &name)
{
    const QJsonDocument doc = QJsonDocument::fromJson(FakeServer::readDataFile(name));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// HTML as a reply reader gives it, for a record a test makes by hand.
inline ServerHtml serverHtml(const QString &html)
{
    return ReplyFields(QJsonObject{{QStringLiteral("html"), html}}).html("html");
}

} // namespace kerav::test
