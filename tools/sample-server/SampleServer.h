#pragma once

#include "SampleStore.h"
#include "http/LocalHttpServer.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>

namespace kerav::sample {

// A small stateful server over sample data. "routes.json" of the data folder
// maps requests to replies and names the sample account; the records of
// "records/*.json" (SampleStore) are kept in memory, so what users post is
// read back until the server stops.
//
//   {
//     "account": {"loginName": "...", "password": "..."},
//     "routes": [
//       {"method": "GET", "path": "/kvr/register/deptList", "file": "deptList.json"},
//       {"method": "POST", "path": "/kvr/mobilelogin",
//        "body": {"username": "...", "password": "..."},
//        "file": "mobilelogin.json", "cookies": {"nsid": "..."}},
//       {"method": "POST", "path": "/kvr/mobilelogin", "status": 201, "file": "mobilelogin-refused.json"}
//     ]
//   }
//
// The first route that fits a request answers it. A route fits by method
// (any when left out), path (decoded, without ";..." parameters; a trailing
// "*" takes every path that begins with the rest), and, when given, the
// values of "query" (request query, as text) and "body" (JSON body). It
// answers "status" (200 when left out) with the bytes of "file" (content
// type by its suffix) or the inline "json", and sets its "cookies". Reply
// files are read for each request, so they can be edited while it runs.
//
// A route can answer from the records instead:
//   "list": "<collection>"   a page of the records: {"content", "lastPage",
//                            "totalElements"}, or all of them as a plain array
//                            with "shape": "array". The page number and size
//                            come from the body ("pageInfo" or the body itself,
//                            "pageNumber"/"pageNum", "pageSize"; 10 a page).
//   "detail": "<collection>" the record whose id is the last path segment (or
//                            the request value "id" names); 404 when none.
//   "where": {"field": "<value>"}  keeps the records whose field equals the
//                            value, or holds it when the field is an array; a
//                            value the request leaves empty keeps them all,
//                            "*" those where the field is not empty; a list
//                            of values, those with any of them. "list.key"
//                            is that key of each object in the list field.
//   "search": {"fields": [...], "text": "<value>"}  keeps the records where
//                            one of the fields contains the text.
//   "newestBy": "<field>"    the list newest first by that date field.
//   "action": "<name>"       a handler of SampleActions, for what changes
//                            records; it gets the route's own reply as a base.
// Addresses the data names without a route still get something to show:
// pictures (.jpg, .png) drawn for the address, a silent voice clip (.amr), a
// blank document (.pdf) and the short video of files/sample.mp4 (.mp4).
//
// A value is literal text unless it names part of the request: "$path" (its
// last segment), "$user" (the signed-in user), "$body.a.b", "$query.name".
class SampleServer : public http::LocalHttpServer
{
    Q_OBJECT
public:
    explicit SampleServer(quint16 port = 0, QObject *parent = nullptr);

    // The largest body taken (a larger one is answered 413 and not read),
    // of an upload, and the most bytes kept in all of what users post and
    // upload (a write past it is refused and changes nothing).
    static constexpr qsizetype kMaxBodyBytes = 1 << 20;
    static constexpr qsizetype kMaxUploadBytes = 16 << 20;
    static constexpr qint64 kMaxKeptBytes = 256 << 20;

    // Reads routes.json of the folder; answers false with the reason.
    bool load(const QString &folder, QString *error = nullptr);

    QString loginName() const;
    QString password() const;
    int routeCount() const { return int(m_routes.size()); }
    SampleStore &store() { return m_store; }

    // Text for a terminal: control and format characters (a line feed, an
    // escape, a direction override) and the backslash become escapes.
    static QString printable(const QString &text);

    // Paths of the signed-in app ("/kvr/mobile/...", the chat server's
    // "/api/...", uploads) are answered 302 without a session, as the
    // company's server does. A session is a token the login issued.
    static bool needsSession(const QString &path);
    bool hasSession(const http::HttpRequest &request) const;

    // Called for each request with its method, path and answered status.
    std::function<void(const QString &method, const QString &path, int status)> onRequest;

protected:
    http::HttpReply replyTo(const http::HttpRequest &request) override;
    qint64 bodyLimit(const http::HttpRequest &head) const override;
    http::HttpReply tooLarge(const http::HttpRequest &head) override;

private:
    struct Route
    {
        QString method;
        QString path;
        bool prefix = false;
        QJsonObject query;
        QJsonObject body;
        int status = 200;
        QString file;
        QJsonValue json;
        QJsonObject cookies;
        QString list;
        QString detail;
        QString action;
        QString id;
        QString shape;
        QJsonObject where;
        QJsonObject search;
        // A field the list comes newest first by (a date as the records
        // write it); empty keeps the records' own order.
        QString newestBy;
    };
    bool fits(const Route &route, const http::HttpRequest &request) const;
    http::HttpReply answer(const Route &route) const;
    http::HttpReply answerFromRecords(const Route &route, const http::HttpRequest &request);
    QString userOf(const http::HttpRequest &request) const;

    QString m_folder;
    QJsonObject m_account;
    QList<Route> m_routes;
    SampleStore m_store;
};

} // namespace kerav::sample
