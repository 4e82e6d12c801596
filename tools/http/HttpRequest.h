#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

class QHttpServerRequest;

namespace kerav::http {

// A request as a LocalHttpServer received it, read into plain values.
struct HttpRequest
{
    struct Part
    {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray data;
    };

    QString method;  // "GET", "POST", ...
    QString path;    // decoded, with any ";..." parameters
    QString rawPath; // as it came on the wire
    QString rawQuery;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QHash<QString, QString> cookies;
    QByteArray body;
    QJsonValue json;   // the body parsed when it is JSON, else undefined
    QList<Part> parts; // multipart/form-data parts, in order

    // First header of that name (case-insensitive); empty when missing.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // The path without its ";..." parameters.
    QString plainPath() const;

    static HttpRequest from(const QHttpServerRequest &request);
    static QList<Part> parseMultipart(const QByteArray &contentType, const QByteArray &body);
    // The path without ";..." parameters: "/api/smessage;nsid=x" -> "/api/smessage".
    static QString withoutParameters(const QString &path);
};

} // namespace kerav::http
