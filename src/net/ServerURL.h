#pragma once

#include "net/EndpointURL.h"
#include "net/ServerEndpoints.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

class QUrl;

namespace kerav {

// Every address the app talks to: three server bases built once from the
// settings "net/host" and "net/scheme" (each base may be replaced whole by the
// setting rest_base, chat_base or static_base, i.e. the environment variables
// KERAV_REST_BASE, KERAV_CHAT_BASE and KERAV_STATIC_BASE), and one getter per
// endpoint answering its base followed by a fixed path (ServerEndpoints.h),
// typed by the kind of the calls that send to it (EndpointURL).
// Thread-safe; the getters build the bases on first use when initServerURL
// has not run yet.
class ServerURL
{
public:
    ServerURL() = delete;

    // Builds the REST, chat and static bases from the settings. Later calls
    // rebuild them (tests point the app at another server this way).
    static void initServerURL();

    static QString getServerURL();      // the REST base, ending in "/"
    static QString getChatServerURL();  // the chat base, ending in "/"
    static QString getNginxServerURL(); // the static-pages base, ending in "/"

    // "" for nothing, the JSON null and ""; "http://" and "https://"
    // addresses unchanged; otherwise one leading "/" dropped and the REST
    // base put in front.
    static QString getWholeURL(const QString &path);
    static QString getWholeURL(const QJsonValue &path);

    static QString getVersionUpdateURL();
    static void setVersionUpdateURL(const QString &url);

    // ";nsid=" and the chat session id: the suffix of every chat-server URL,
    // made anew for each request. Before any login the id is empty.
    static QString getFormatChatSessionID();
    static QString getFormatSessionID();

    static QString getDomain() { return QStringLiteral("kvr/"); }
    static QString getChatDomain() { return QString(); }
    static QString getNginxDomain() { return QStringLiteral("kerav-app/"); }

    static WriteURL getUploadFileURL();     // single binary attachment upload
    static WriteURL getFormUploadFileURL(); // multipart batch upload
    // The REST base followed by a path read from a scanned code (a sign-in).
    static WriteURL getScannedSignInURL(const QString &path);

    // Putting values into URLs. Every value is percent-encoded as UTF-8 (all
    // but letters, digits and "-._~"), so it can never add a path segment, a
    // query key or a fragment; the server decodes the same text.
    static QString encodeURLValue(const QString &value);
    // url + "/" + value for each value (ids after a resource path). Each value
    // stays one segment: "." and ".." (which no encoding the URL parser keeps
    // can carry) go as the text "%2E" and "%2E%2E".
    static QString appendPath(const QString &url, const QString &value);
    static QString appendPath(const QString &url, const QStringList &values);
    // url + value (getters whose path ends in a query key and "=").
    static QString appendQueryValue(const QString &url, const QString &value);
    // url + "?" + key + "=" + value ("&" in place of "?" when url has a query).
    static QString appendQuery(const QString &url, const QString &key, const QString &value);
    // The same on an endpoint's address, which keeps its kind.
    template <CallKind K> static EndpointURL<K> appendPath(const EndpointURL<K> &url, const QString &value)
    {
        return EndpointURL<K>(appendPath(url.text(), value));
    }
    template <CallKind K>
    static EndpointURL<K> appendPath(const EndpointURL<K> &url, const QStringList &values)
    {
        return EndpointURL<K>(appendPath(url.text(), values));
    }
    template <CallKind K>
    static EndpointURL<K> appendQueryValue(const EndpointURL<K> &url, const QString &value)
    {
        return EndpointURL<K>(appendQueryValue(url.text(), value));
    }
    template <CallKind K>
    static EndpointURL<K> appendQuery(const EndpointURL<K> &url, const QString &key, const QString &value)
    {
        return EndpointURL<K>(appendQuery(url.text(), key, value));
    }

    // Whether the address is one of the app's own calls: on the host of the
    // REST or the chat base (any scheme or port: cookies go by host), under
    // the base's path and the first segment of one of their endpoints' paths
    // ("mobile/", "api/", the login, the uploads, ...), however its letters
    // or its empty and dot segments are spelled. An address from outside
    // that is one gets none of the session's cookies.
    static bool isCallAddress(const QUrl &url);

    // Builds a base from a host, a scheme, a port and a context path.
    static QString buildBase(const QString &host, const QString &scheme, const QString &port,
                             const QString &contextPath);

#define KERAV_DECLARE_ENDPOINT(name, base, kind, path) static EndpointURL<CallKind::kind> name();
    KERAV_SERVER_ENDPOINTS(KERAV_DECLARE_ENDPOINT)
#undef KERAV_DECLARE_ENDPOINT
};

} // namespace kerav
