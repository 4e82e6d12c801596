#pragma once

#include "core/Html.h"
#include "core/model/MessageVo.h"
#include "net/provider/MessageConverter.h"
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

// HTML as a reply reader gives it (a message's body), for a record a test
// makes by hand.
inline ServerHtml serverHtml(const QString &html)
{
    const auto read = ServerProvider::getMessageListByJSONArray(
        QJsonArray{QJsonObject{{QStringLiteral("streamContent"), html}}});
    return read->first()->strHtmlContent;
}

} // namespace kerav::test
