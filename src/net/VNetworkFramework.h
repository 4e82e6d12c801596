#pragma once

#include "net/NetworkError.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QUrl;

namespace kerav {

class NetReply;
class NetRequest;

class UploadFileVo;

// The result of a request: the parsed reply (undefined for nothing) and an
// error. When the error is set the request failed, whatever json holds.
using RequestResultBlock = std::function<void(const QJsonValue &json, const OptionalNetworkError &error)>;
// The result of a batch upload: one record per uploaded file.
using UploadResultBlock =
    std::function<void(const QList<std::shared_ptr<UploadFileVo>> &files, const OptionalNetworkError &error)>;

// The single HTTP layer between the server calls and the HTTP client. One
// instance serves one request (and its repeats after a re-login); make it
// with create() and keep no reference: the transfer holds it until its
// result block has run. Every operation answers its block exactly once, on
// the main thread, and may be started from any thread.
class VNetworkFramework : public std::enable_shared_from_this<VNetworkFramework>
{
public:
    static std::shared_ptr<VNetworkFramework> create(const QString &urlString);

    // Ties the request to context: once context is destroyed a reply in
    // flight is aborted and nothing more is sent. The result block is still
    // answered (with the abort's error); guarding it is the caller's part.
    std::shared_ptr<VNetworkFramework> cancelWith(QObject *context);

    // How a lapsed session logs in again: the handler logs in with the stored
    // account and password and tells whether that worked. The login calls
    // install it; until then a 302 simply fails.
    using ReloginDone = std::function<void(bool ok)>;
    using ReloginHandler = std::function<void(ReloginDone done)>;
    static void setReloginHandler(ReloginHandler handler);

    // REST and chat sends started on this instance.
    qint64 sendCount() const { return m_sends; }
    // The status of the last reply; 0 when none came.
    qint64 lastStatus() const { return m_status; }

    // Request to the REST server; after a 302 logs in again with the stored
    // account and password and repeats (three times at most). Requests that
    // lapse together share one login. One deadline, the setting
    // "net/call_deadline_ms", counts from the first send and covers the
    // whole call: its redirects, the wait for the login and the repeats.
    // method "GET" sends no body (all data is in the URL); any other method
    // sends a POST with parameter as the JSON body (undefined: no body).
    void startRequestToServer(const QString &method, const QJsonValue &parameter, RequestResultBlock result);
    // The same for the chat server: ";nsid=" and the chat session id end the URL.
    void startRequestToChatServer(const QString &method, const QJsonValue &parameter,
                                  RequestResultBlock result);
    // The login request: deletes every cookie, posts body, and keeps the
    // cookie "nsid" of the reply as the chat session id. No retry.
    void loginToRestServer(const QJsonValue &body, RequestResultBlock result);
    // Multipart upload of the files as parts "file0", "file1", ...
    void uploadBatchFileToServer(const QStringList &paths, UploadResultBlock result);
    // One file as the whole body, typed "image/" + its extension.
    void uploadSingleFileWithBinary(const QString &path, RequestResultBlock result);

    // The parsed JSON (a bare number or string at the top is a value);
    // repaired once when the first parse fails. Undefined when it fails.
    static QJsonValue getObjectFromJSONData(const QByteArray &data);
    // Removes every cookie of every host from the shared store.
    static void deleteCookies();

    static constexpr int kMaxReloginCount = 3;

private:
    explicit VNetworkFramework(const QString &urlString);

    enum class Target { Rest, Chat };
    // The common sender under the two requests and the login, within the
    // call's deadline; a non-null sessionSuffix is put after the URL.
    void sendPostToServerCommonMethod(const QString &method, const QJsonValue &parameter,
                                      const QString &sessionSuffix, RequestResultBlock result);
    void startRequest(Target target, const QString &method, const QJsonValue &parameter,
                      RequestResultBlock result);
    void handleRequestOutcome(Target target, const QString &method, const QJsonValue &parameter,
                              const RequestResultBlock &result, const QJsonValue &json,
                              const OptionalNetworkError &error);
    NetRequest makeRequest(const QUrl &url) const;
    bool isCancelled() const { return m_cancelable && !m_context; }
    void abortWithContext(NetReply *reply) const;

    QString m_url; // as given, not escaped
    qint64 m_sends = 0;
    qint64 m_status = 0;
    // The end of the whole call, set as it starts.
    QDeadlineTimer m_deadline;
    QPointer<QObject> m_context;
    bool m_cancelable = false;
    // The logins that had worked when the last send went out.
    quint64 m_loginsAtSend = 0;
};

} // namespace kerav
