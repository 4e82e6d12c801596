#include "SampleServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

namespace kerav::sample {

using test::HttpReply;
using test::HttpRequest;

namespace {

// A request value against a route's: text as text, anything else as JSON.
bool sameValue(const QJsonValue &wanted, const QJsonValue &got)
{
    if (wanted.isString() && !got.isString())
        return got.toVariant().toString() == wanted.toString();
    return wanted == got;
}

} // namespace

SampleServer::SampleServer(quint16 port, QObject *parent) : LocalHttpServer(port, parent)
{}

bool SampleServer::load(const QString &folder, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    QFile file(QDir(folder).filePath(QStringLiteral("routes.json")));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("%1: %2").arg(file.fileName(), parseError.errorString()));

    QList<Route> routes;
    const QJsonArray entries = doc.object().value(QStringLiteral("routes")).toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        Route route;
        route.method = entry.value(QStringLiteral("method")).toString().toUpper();
        route.path = entry.value(QStringLiteral("path")).toString();
        if (route.path.endsWith(QLatin1Char('*'))) {
            route.prefix = true;
            route.path.chop(1);
        }
        if (route.path.isEmpty())
            return fail(QStringLiteral("route %1 has no path").arg(i));
        route.query = entry.value(QStringLiteral("query")).toObject();
        route.body = entry.value(QStringLiteral("body")).toObject();
        route.status = entry.value(QStringLiteral("status")).toInt(200);
        route.file = entry.value(QStringLiteral("file")).toString();
        route.json = entry.value(QStringLiteral("json"));
        route.cookies = entry.value(QStringLiteral("cookies")).toObject();
        if (!route.file.isEmpty() && !QFile::exists(QDir(folder).filePath(route.file)))
            return fail(QStringLiteral("route %1: missing reply file %2").arg(i).arg(route.file));
        routes.append(route);
    }
    m_folder = folder;
    m_account = doc.object().value(QStringLiteral("account")).toObject();
    m_routes = routes;
    return true;
}

QString SampleServer::loginName() const
{
    return m_account.value(QStringLiteral("loginName")).toString();
}

QString SampleServer::password() const
{
    return m_account.value(QStringLiteral("password")).toString();
}

bool SampleServer::fits(const Route &route, const HttpRequest &request) const
{
    if (!route.method.isEmpty() && route.method != request.method)
        return false;
    const QString path = request.plainPath();
    if (route.prefix ? !path.startsWith(route.path) : path != route.path)
        return false;
    for (auto it = route.query.begin(); it != route.query.end(); ++it) {
        if (!request.query.hasQueryItem(it.key()) ||
            !sameValue(it.value(), request.query.queryItemValue(it.key(), QUrl::FullyDecoded)))
            return false;
    }
    const QJsonObject body = request.json.toObject();
    for (auto it = route.body.begin(); it != route.body.end(); ++it) {
        if (!body.contains(it.key()) || !sameValue(it.value(), body.value(it.key())))
            return false;
    }
    return true;
}

namespace {

bool isPicturePath(const QString &path)
{
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")) ||
           lower.endsWith(QLatin1String(".png"));
}

// A picture for any address the sample data names: a soft colour of its own
// with a diagonal band, so that different addresses look different.
QByteArray samplePicture(const QString &path)
{
    const uint hue = qHash(path) % 360;
    QImage image(320, 320, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(hue), 90, 230));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv(int(hue + 40) % 360, 120, 200));
    painter.drawPolygon(QPolygon({QPoint(0, 220), QPoint(220, 0), QPoint(320, 0), QPoint(0, 320)}));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

} // namespace

HttpReply SampleServer::answer(const Route &route) const
{
    HttpReply reply;
    if (!route.file.isEmpty())
        reply = HttpReply::file(QDir(m_folder).filePath(route.file), route.status);
    else if (!route.json.isUndefined())
        reply = HttpReply::json(route.json, route.status);
    else
        reply = HttpReply::text(QByteArray(), route.status);
    for (auto it = route.cookies.begin(); it != route.cookies.end(); ++it)
        reply.cookie(it.key().toUtf8(), it.value().toString().toUtf8());
    return reply;
}

HttpReply SampleServer::replyTo(const HttpRequest &request)
{
    HttpReply reply =
        HttpReply::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("no sample reply")}}, 404);
    bool answered = false;
    for (const Route &route : std::as_const(m_routes)) {
        if (fits(route, request)) {
            reply = answer(route);
            answered = true;
            break;
        }
    }
    if (!answered && request.method == QLatin1String("GET") && isPicturePath(request.path))
        reply = HttpReply::text(samplePicture(request.path), 200, "image/jpeg");
    if (onRequest)
        onRequest(request.method, request.path, reply.status);
    return reply;
}

} // namespace kerav::sample
