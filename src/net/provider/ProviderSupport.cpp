/*
 * Carries the catalogue's requests from a typed address and call to the caller's block. The public
 * overloads pair read with read and write with write, then join in one untyped path for the REST
 * server and one for the chat server. Each path drops cancelled calls and duplicate writes,
 * creates the request through sending(), and starts it with a block from answering(), which ends
 * in answer().
 */
#include "net/provider/ProviderSupport.h"

#include "net/MainThread.h"
#include "net/VNetworkFramework.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kerav::ServerProvider {

void answer(const ServerResultBlock &result, const QJsonValue &json, const OptionalNetworkError &error,
            const ReplyFill &fill)
{
    // The reply may come long after sending, so the block is tested again before fill does any
    // work.
    if (result.isCancelled())
        return;
    auto info = std::make_shared<ServerReturnInfo>();
    if (error) {
        info->bSuccess = false;
        info->strErrorMsg = error->localizedDescription;
    } else {
        info->bSuccess = true;
        // Calls that need only success or failure pass no fill, and calling an empty std::function
        // would throw.
        if (fill)
            fill(*info, json);
    }
    result(info);
}

void refuseCall(const ServerResultBlock &result, const QString &text)
{
    // The refusal is shaped as a network error so that it takes the same route through answer() as
    // a failed request.
    MainThread::answerLater(answering(result), QJsonValue(), OptionalNetworkError(NetworkError{{}, 0, text}));
}

namespace {

SendWatcher &sendWatcher()
{
    // Created on first use, so a watcher can be set at any point, even during static
    // initialisation.
    static SendWatcher watcher;
    return watcher;
}

} // namespace

void setSendWatcher(SendWatcher watcher)
{
    sendWatcher() = std::move(watcher);
}

namespace {

std::shared_ptr<VNetworkFramework> sending(const QString &url, const QString &method,
                                           const StatedCall &result)
{
    // Runs after mayGo() on the request paths, so a dropped duplicate is not heard. For
    // newRequest() it runs when the layer is created, before the caller posts.
    if (sendWatcher())
        sendWatcher()(url, method, result.kind());
    auto request = VNetworkFramework::create(url);
    // A write runs to its end: only a read dies with its screen.
    QObject *context = result.isWrite() ? nullptr : result.context();
    if (context)
        request->cancelWith(context);
    return request;
}

// A write identical to one out (its method, address and body) is not sent.
bool mayGo(const QString &url, const QString &method, const QJsonValue &body, const StatedCall &result)
{
    // The key joins method, address and body. The body is wrapped in an array because a JSON
    // document needs an array or object at its top: a null body gives "GET <url> [null]". Object
    // keys are kept sorted, so the order of insertion makes no difference.
    return result.mayGo(method + u' ' + url + u' ' +
                        QString::fromUtf8(QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact)));
}

} // namespace

namespace {

void request(const QString &url, const QString &method, const QJsonValue &body, const StatedCall &result,
             ReplyFill fill)
{
    // The cancelled test comes first, so mayGo() is not asked about a call that will not be sent.
    if (result.isCancelled() || !mayGo(url, method, body, result))
        return;
    sending(url, method, result)->startRequestToServer(method, body, answering(result, std::move(fill)));
}

void requestToChat(const QString &url, const QString &method, const QJsonValue &body,
                   const StatedCall &result, ReplyFill fill)
{
    // The same gate as in request(); only the start call differs, so keep the two in step.
    if (result.isCancelled() || !mayGo(url, method, body, result))
        return;
    sending(url, method, result)->startRequestToChatServer(method, body, answering(result, std::move(fill)));
}

} // namespace

std::shared_ptr<VNetworkFramework> newRequest(const ReadURL &url, const ReadingCall &result)
{
    // The method here is only what the watcher hears; the caller starts the request itself. This
    // route does not pass through mayGo().
    return sending(url, QStringLiteral("POST"), result);
}

std::shared_ptr<VNetworkFramework> newRequest(const WriteURL &url, const WritingCall &result)
{
    return sending(url, QStringLiteral("POST"), result);
}

RequestResultBlock answering(const ServerResultBlock &result, ReplyFill fill)
{
    // The lambda holds its own copies of result and fill, as it outlives the call that made it.
    return [result, fill = std::move(fill)](const QJsonValue &json, const OptionalNetworkError &error) {
        answer(result, json, error, fill);
    };
}

void requestToServer(const ReadURL &url, const QString &method, const QJsonValue &body,
                     const ReadingCall &result, ReplyFill fill)
{
    request(url, method, body, result, std::move(fill));
}

void requestToServer(const WriteURL &url, const QString &method, const QJsonValue &body,
                     const WritingCall &result, ReplyFill fill)
{
    request(url, method, body, result, std::move(fill));
}

void requestToChatServer(const ReadURL &url, const QString &method, const QJsonValue &body,
                         const ReadingCall &result, ReplyFill fill)
{
    requestToChat(url, method, body, result, std::move(fill));
}

void requestToChatServer(const WriteURL &url, const QString &method, const QJsonValue &body,
                         const WritingCall &result, ReplyFill fill)
{
    requestToChat(url, method, body, result, std::move(fill));
}

} // namespace kerav::ServerProvider
