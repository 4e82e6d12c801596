#pragma once

#include "support/http/LocalHttpServer.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>

namespace kerav::sample {

// Serves sample replies from a folder: "routes.json" there maps requests to
// reply files of the same folder, and names the sample account.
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
class SampleServer : public test::LocalHttpServer
{
    Q_OBJECT
public:
    explicit SampleServer(quint16 port = 0, QObject *parent = nullptr);

    // Reads routes.json of the folder; answers false with the reason.
    bool load(const QString &folder, QString *error = nullptr);

    QString loginName() const;
    QString password() const;
    int routeCount() const { return int(m_routes.size()); }

    // Called for each request with its method, path and answered status.
    std::function<void(const QString &method, const QString &path, int status)> onRequest;

protected:
    test::HttpReply replyTo(const test::HttpRequest &request) override;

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
    };
    bool fits(const Route &route, const test::HttpRequest &request) const;
    test::HttpReply answer(const Route &route) const;

    QString m_folder;
    QJsonObject m_account;
    QList<Route> m_routes;
};

} // namespace kerav::sample
