#pragma once

#include "http/HttpReply.h"
#include "http/HttpRequest.h"

#include <QAbstractHttpServer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

namespace kerav::http {

// An HTTP server on 127.0.0.1 whose subclass picks the reply to each request
// (replyTo). It reads the request into an HttpRequest and sends the reply as
// the reply asks: after its delay, honouring byte ranges, or cut short.
// Shared by the tests' fake server and the sample server.
class LocalHttpServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    // Listens at once on the port (0: a free one); port() is 0 when it could not.
    explicit LocalHttpServer(quint16 port = 0, QObject *parent = nullptr);
    ~LocalHttpServer() override;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/" followed by the context path.
    QString baseUrl(const QString &contextPath = QString()) const;
    // Closes the connections of replies sent with holdAfterBytes.
    void dropHeldConnections();

protected:
    // Called once per request on the server's thread.
    virtual HttpReply replyTo(const HttpRequest &request) = 0;

    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void respond(const HttpReply &reply, const HttpRequest &request, QTcpSocket *socket);

    quint16 m_port = 0;
    QList<QPointer<QTcpSocket>> m_held;
};

} // namespace kerav::http
