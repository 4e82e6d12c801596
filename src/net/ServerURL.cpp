/*
 * Builds the addresses the app sends to from settings and a table of endpoints, and tells whether
 * a given address is one of them. The REST, chat and static bases are built together under g_lock,
 * on first use or when initServerURL asks, and kept in g_bases. An endpoint getter, generated from
 * KERAV_SERVER_ENDPOINTS, picks its base through baseOf and puts its path behind it; the append
 * helpers add encoded values. isCallAddress uses the same table the other way round, matching an
 * address against the paths' first segments.
 */
#include "net/ServerURL.h"

#include "core/CommonSession.h"
#include "platform/AppConfig.h"
#include "platform/net/NetAccessManager.h"

#include <QMutex>
#include <QUrl>

namespace kerav {

namespace {

// g_lock guards every field. The first three addresses hold once built is true; updateApp comes
// from setVersionUpdateURL alone and outlives a rebuild.
struct Bases
{
    bool built = false;
    QString rest;
    QString chat;
    QString nginx;
    QString updateApp;
};

// Not recursive: code holding it must not call getServerURL or its siblings, which would lock it
// again and hang. buildLocked therefore uses buildBase and the domain getters, which take no lock.
QMutex g_lock;
Bases g_bases;

QString withSlash(QString base)
{
    if (!base.endsWith(QLatin1Char('/')))
        base.append(QLatin1Char('/'));
    return base;
}

// The setting replaces the built base whole when it is set.
QString chooseBase(const char *overrideKey, const QString &built)
{
    const QString replaced = AppConfig::string(QString::fromLatin1(overrideKey)).trimmed();
    return replaced.isEmpty() ? built : withSlash(replaced);
}

void buildLocked()
{
    const QString host = AppConfig::string(QStringLiteral("net/host"), QStringLiteral("kerav.example.com"));
    const QString scheme = AppConfig::string(QStringLiteral("net/scheme"), QStringLiteral("http"));
    const QString chatPort = AppConfig::string(QStringLiteral("net/chat_port"), QStringLiteral("3000"));
    g_bases.rest =
        chooseBase("rest_base", ServerURL::buildBase(host, scheme, QString(), ServerURL::getDomain()));
    g_bases.chat =
        chooseBase("chat_base", ServerURL::buildBase(host, scheme, chatPort, ServerURL::getChatDomain()));
    g_bases.nginx =
        chooseBase("static_base", ServerURL::buildBase(host, scheme, QString(), ServerURL::getNginxDomain()));
    g_bases.built = true;
    // A redirect may go from one of these to another.
    NetAccessManager::setOwnOrigins({QUrl(g_bases.rest), QUrl(g_bases.chat), QUrl(g_bases.nginx)});
}

// Spelled as in the table's base column, which the macros below put behind "Base::". A new kind of
// base needs an entry here and a case in baseOf.
enum class Base { Rest, Chat, Static, CardHost, RecognitionHost, WorkbenchHost };

// Must run without g_lock, which the first three cases take. Those hand out what the last build
// stored, while the three host cases read their setting at each call.
QString baseOf(Base base)
{
    switch (base) {
    case Base::Rest:
        return ServerURL::getServerURL();
    case Base::Chat:
        return ServerURL::getChatServerURL();
    case Base::Static:
        return ServerURL::getNginxServerURL();
    case Base::CardHost:
        return ServerURL::buildBase(AppConfig::string(QStringLiteral("net/card_host")),
                                    QStringLiteral("http"), QString(), QString());
    case Base::RecognitionHost:
        return ServerURL::buildBase(AppConfig::string(QStringLiteral("net/recognition_host")),
                                    QStringLiteral("http"), QString(), QString());
    case Base::WorkbenchHost:
        return ServerURL::buildBase(AppConfig::string(QStringLiteral("net/workbench_host")),
                                    QStringLiteral("http"), QString(), QString());
    }
    return QString();
}

} // namespace

QString ServerURL::buildBase(const QString &host, const QString &scheme, const QString &port,
                             const QString &contextPath)
{
    QString base = host;
    if (!base.startsWith(QLatin1String("http://")) && !base.startsWith(QLatin1String("https://")))
        base = (scheme.isEmpty() ? QStringLiteral("http") : scheme) + QStringLiteral("://") + base;
    if (!port.isEmpty())
        base = base + QLatin1Char(':') + port;
    if (base.endsWith(QLatin1Char('/')))
        base += contextPath;
    else
        base += QLatin1Char('/') + contextPath;
    return base;
}

void ServerURL::initServerURL()
{
    QMutexLocker lock(&g_lock);
    buildLocked();
}

QString ServerURL::getServerURL()
{
    QMutexLocker lock(&g_lock);
    // Tested under the lock that buildLocked runs under, so two threads asking first at the same
    // time build once.
    if (!g_bases.built)
        buildLocked();
    return g_bases.rest;
}

QString ServerURL::getChatServerURL()
{
    QMutexLocker lock(&g_lock);
    if (!g_bases.built)
        buildLocked();
    return g_bases.chat;
}

QString ServerURL::getNginxServerURL()
{
    QMutexLocker lock(&g_lock);
    if (!g_bases.built)
        buildLocked();
    return g_bases.nginx;
}

QString ServerURL::getWholeURL(const QString &path)
{
    if (path.isEmpty())
        return QString(QLatin1String(""));
    // "HTTP://..." is whole too.
    if (path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return path;
    // The base already ends in "/": "/a/b" and "a/b" both give the base and "a/b".
    const QString relative = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    return getServerURL() + relative;
}

QString ServerURL::getWholeURL(const QJsonValue &path)
{
    if (path.isNull() || path.isUndefined())
        return QString(QLatin1String(""));
    return getWholeURL(path.toVariant().toString());
}

QString ServerURL::getVersionUpdateURL()
{
    QMutexLocker lock(&g_lock);
    return g_bases.updateApp;
}

void ServerURL::setVersionUpdateURL(const QString &url)
{
    QMutexLocker lock(&g_lock);
    g_bases.updateApp = url;
}

QString ServerURL::getFormatChatSessionID()
{
    // The id is kept decoded (loginToRestServer), so it is encoded once here: "s:1" gives
    // ";nsid=s%3A1". Even with an empty id the suffix is not null, which is how the sender knows a
    // chat call.
    return QStringLiteral(";nsid=") + encodeURLValue(Common::getChatSessionID());
}

QString ServerURL::getFormatSessionID()
{
    return QStringLiteral(";jsessionid=") + encodeURLValue(Common::getSessionID());
}

// Outside the table: isCallAddress names the first segment of this path and of the next getter's
// by hand, so a change here has to be made there too.
WriteURL ServerURL::getUploadFileURL()
{
    return WriteURL(getServerURL() + QStringLiteral("mobile/attachment/fileUpload"));
}

WriteURL ServerURL::getFormUploadFileURL()
{
    return WriteURL(getServerURL() + QStringLiteral("upload"));
}

WriteURL ServerURL::getScannedSignInURL(const QString &path)
{
    return WriteURL(getServerURL() + path);
}

QString ServerURL::encodeURLValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString ServerURL::appendPath(const QString &url, const QString &value)
{
    // "." and ".." would be taken as steps in the path: the URL parser turns
    // "%2E" back into ".", so their dots go as "%252E", which the server
    // reads as the text "%2E", one segment.
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        return url + QLatin1Char('/') + QStringLiteral("%252E").repeated(value.size());
    return url + QLatin1Char('/') + encodeURLValue(value);
}

QString ServerURL::appendPath(const QString &url, const QStringList &values)
{
    QString out = url;
    for (const QString &v : values)
        out = appendPath(out, v);
    return out;
}

QString ServerURL::appendQueryValue(const QString &url, const QString &value)
{
    return url + encodeURLValue(value);
}

// The key goes in as it is and must already suit a URL. "a?x=1" with "y" and "b c" gives
// "a?x=1&y=b%20c".
QString ServerURL::appendQuery(const QString &url, const QString &key, const QString &value)
{
    const QChar separator = url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return url + separator + key + QLatin1Char('=') + encodeURLValue(value);
}

namespace {
// The path's segments, decoded, without empty and dot ones and without a
// segment's parameters (";x=1"), in lower case.
QStringList segmentsOf(const QUrl &url)
{
    QStringList out;
    // Decoded before the split, so a "%2F" parts two segments just as "/" does.
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyDecoded);
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString plain = segment.section(QLatin1Char(';'), 0, 0).toLower();
        if (plain == QLatin1String(".."))
            out.removeLast();
        else if (!plain.isEmpty() && plain != QLatin1String("."))
            out << plain;
    }
    return out;
}

// Cookies go by host alone, whatever the scheme or the port: a host written
// with a trailing dot is the same host.
bool sameHost(const QUrl &a, const QUrl &b)
{
    const auto host = [](const QUrl &url) {
        QString name = url.host().toLower();
        while (name.endsWith(QLatin1Char('.')))
            name.chop(1);
        return name;
    };
    return !host(a).isEmpty() && host(a) == host(b);
}

// Whether the address lies under base and its next segment is one of firsts.
bool under(const QUrl &url, const QString &base, const QStringList &firsts)
{
    const QUrl from(base);
    if (!sameHost(url, from))
        return false;
    const QStringList basePath = segmentsOf(from);
    const QStringList path = segmentsOf(url);
    // A path that stops at the base has no next segment and fails. Base path "/kvr/" gives
    // ["kvr"]; "/KVR//mobile;x=1/a" gives ["kvr", "mobile", "a"], whose segment 1, "mobile", is
    // looked up in firsts.
    if (path.size() <= basePath.size() || path.mid(0, basePath.size()) != basePath)
        return false;
    return firsts.contains(path.at(basePath.size()));
}

QString firstSegment(const char *path)
{
    // Cut at "?" too, for a path that runs straight into a query: "login?user=" gives "login".
    // Lower case, to match what segmentsOf answers.
    return QString::fromLatin1(path)
        .section(QLatin1Char('/'), 0, 0)
        .section(QLatin1Char('?'), 0, 0)
        .toLower();
}
} // namespace

bool ServerURL::isCallAddress(const QUrl &url)
{
    if (!url.isValid())
        return false;
    QStringList rest;
    QStringList chat;
    // The uploads' getters, outside the table, and every row of it.
    rest << firstSegment("upload") << firstSegment("mobile");
// One test per table row, decided by its base column; a row with another base adds to neither
// list.
#define KERAV_FIRST_SEGMENT(name, base, kind, path)                                                          \
    if (Base::base == Base::Rest)                                                                            \
        rest << firstSegment(path);                                                                          \
    else if (Base::base == Base::Chat)                                                                       \
        chat << firstSegment(path);
    KERAV_SERVER_ENDPOINTS(KERAV_FIRST_SEGMENT)
#undef KERAV_FIRST_SEGMENT
    return under(url, getServerURL(), rest) || under(url, getChatServerURL(), chat);
}

// path has to be a string literal for QStringLiteral. baseOf runs at each call, so a getter
// follows a rebuild of the bases at once.
#define KERAV_DEFINE_ENDPOINT(name, base, kind, path)                                                        \
    EndpointURL<CallKind::kind> ServerURL::name()                                                            \
    {                                                                                                        \
        return EndpointURL<CallKind::kind>(baseOf(Base::base) + QStringLiteral(path));                       \
    }
KERAV_SERVER_ENDPOINTS(KERAV_DEFINE_ENDPOINT)
#undef KERAV_DEFINE_ENDPOINT

} // namespace kerav
