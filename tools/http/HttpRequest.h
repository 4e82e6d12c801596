#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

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
    // More parts came than kMaxParts: only the first are read.
    bool tooManyParts = false;
    bool http10 = false;

    // First header of that name (case-insensitive); empty when missing.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    // The path without its ";..." parameters.
    QString plainPath() const;

    // Reads a request's head (request line and headers, without the blank
    // line after them); false when it is no HTTP request.
    static bool fromHead(const QByteArray &head, HttpRequest *request);
    // Sets the body and what is read from it (JSON, multipart parts).
    void setBody(const QByteArray &bytes);
    // The body's length by Content-Length: 0 without one, -1 when it is no
    // length or when the headers give different lengths.
    qint64 contentLength() const;
    // The most parts of a multipart body that are read.
    static constexpr qsizetype kMaxParts = 64;
    static QList<Part> parseMultipart(const QByteArray &contentType, const QByteArray &body,
                                      bool *tooMany = nullptr);
    // The path without ";..." parameters: "/api/smessage;nsid=x" -> "/api/smessage".
    static QString withoutParameters(const QString &path);
};

} // namespace kerav::http
