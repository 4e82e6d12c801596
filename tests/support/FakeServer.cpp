/*
 * Answers HTTP requests from scripts and keeps a record of them. For a request that comes in,
 * replyTo() stores it, takeReply() picks the next scripted reply and applies a planned delay or
 * hold, and the base class sends the result. Scripts and delays share the keys made by key(), so a
 * path written with or without parameters finds the same entry.
 */
#include "support/FakeServer.h"

#include "net/NetworkAccess.h"
#include "support/Wait.h"

#include "platform/net/NetAccessManager.h"
#include "platform/net/NetReply.h"
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QUrl>

namespace kerav::test {

namespace {

// For example, "get" and "/api/smessage;nsid=x" give "GET /api/smessage".
QString key(const QString &method, const QString &path)
{
    return method.toUpper() + QLatin1Char(' ') + HttpRequest::withoutParameters(path);
}

} // namespace

FakeServer::FakeServer(QObject *parent) : LocalHttpServer(0, parent)
{}

FakeServer::~FakeServer() = default;

void FakeServer::settleClient()
{
    NetReply *reply = NetworkAccess::manager()->get(NetRequest(QUrl(baseUrl(QStringLiteral("__settle")))));
    // However long a loaded machine takes: a settle request answered later
    // would be counted among the test's own.
    EXPECT_TRUE(waitForSignal(reply, &NetReply::finished)) << "the settle request was not answered";
    delete reply;
    // replyTo() has recorded the settle request like any other; it is taken out so that a test's
    // counts hold only its own. The requestReceived signal has still been emitted for it.
    m_requests.removeIf([](const Request &r) { return r.path == QLatin1String("/__settle"); });
}

bool nothingInFlight()
{
    return NetworkAccess::requestsInFlight() == 0;
}

void FakeServer::on(const QString &method, const QString &path, const Reply &reply)
{
    on(method, path, QList<Reply>{reply});
}

void FakeServer::on(const QString &method, const QString &path, const QList<Reply> &sequence)
{
    // Replaces an earlier script for the key and starts again at its first reply.
    m_scripts.insert(key(method, path), Script{sequence, 0});
}

void FakeServer::clearScripts()
{
    m_scripts.clear();
    m_delays.clear();
}

void FakeServer::delayNext(const QString &method, const QString &path, int ms)
{
    m_delays.insert(key(method, path), ms);
}

void FakeServer::holdNext(const QString &method, const QString &path)
{
    // takeReply() reads a negative delay as held. There is one entry per key, so a later
    // delayNext() or holdNext() replaces this one.
    m_delays.insert(key(method, path), -1);
}

bool FakeServer::releaseWhenWaiting(int count)
{
    if (!waitUntil([this, count] { return waitingReplies() >= count; }))
        return false;
    releaseWaiting();
    return true;
}

QList<FakeServer::Request> FakeServer::requestsTo(const QString &path, const QString &method) const
{
    QList<Request> out;
    // The path is reduced as in key(), but the method is compared as written, without
    // upper-casing.
    const QString wanted = HttpRequest::withoutParameters(path);
    for (const Request &r : m_requests) {
        if (r.plainPath() == wanted && (method == QLatin1String("*") || r.method == method))
            out.append(r);
    }
    return out;
}

int FakeServer::countOf(const QString &path, const QString &method) const
{
    return int(requestsTo(path, method).size());
}

void FakeServer::clearRequests()
{
    m_requests.clear();
}

QString FakeServer::dataPath(const QString &name)
{
    return QDir::cleanPath(QDir(QStringLiteral(KERAV_TEST_DATA)).filePath(name));
}

QByteArray FakeServer::readDataFile(const QString &name)
{
    QFile f(dataPath(name));
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("FakeServer: missing data file %s", qPrintable(name));
        return QByteArray();
    }
    return f.readAll();
}

FakeServer::Reply FakeServer::Reply::dataFile(const QString &name, int status)
{
    return text(readDataFile(name), status, "application/json;charset=UTF-8");
}

QList<FakeServer::Part> FakeServer::parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    return HttpRequest::parseMultipart(contentType, body);
}

FakeServer::Reply FakeServer::takeReply(const QString &method, const QString &path)
{
    auto it = m_scripts.find(key(method, path));
    if (it == m_scripts.end())
        it = m_scripts.find(key(QStringLiteral("*"), path));
    // Returns before the delays are looked at, so a planned delay or hold stays in place for a
    // later request that has a script.
    if (it == m_scripts.end() || it->replies.isEmpty())
        return Reply::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("no script")}}, 404);
    // With two replies, next values of 0, 1 and 2 give the indexes 0, 1 and 1.
    const int index = qMin(it->next, int(it->replies.size()) - 1);
    ++it->next;
    // A copy, so the delay set below applies to this answer and not to the script when it repeats.
    Reply reply = it->replies.at(index);
    // The exact method goes before "*", and one request uses up one entry at most.
    for (const QString &k : {key(method, path), key(QStringLiteral("*"), path)}) {
        if (const auto delay = m_delays.find(k); delay != m_delays.end()) {
            if (*delay < 0)
                reply.untilReleased();
            else
                reply.delay(*delay);
            m_delays.erase(delay);
            break;
        }
    }
    return reply;
}

HttpReply FakeServer::replyTo(const Request &request)
{
    m_requests.append(request);
    // The reply is chosen before the signal, so a directly connected slot that changes the scripts
    // affects only later requests, while it already finds this one in requests().
    const Reply reply = takeReply(request.method, request.path);
    emit requestReceived(request.method, request.path);
    // Reply adds no fields to HttpReply, so nothing is lost in the conversion.
    return reply;
}

} // namespace kerav::test
