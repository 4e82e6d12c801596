/*
 * Performs one JSON POST and blocks the calling thread in a local event loop until the reply is
 * finished. The body is prepared first, and encrypted if the switch is on. Afterwards the outcome
 * is tested in a fixed order: size bound, deadline, transport, HTTP status, JSON. Each path calls
 * the completion handler exactly once, so a new early exit must call it too.
 */
#include "analytics/MANetworking.h"

#include "analytics/MAGlobal.h"
#include "analytics/MASecurityUtil.h"
#include "net/NetworkAccess.h"
#include "net/ReplyBounds.h"
#include "platform/ReplyDoor.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetReply.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <memory>

namespace kerav {

void MANetworking::performRequestWithURL(const QString &url, const QJsonObject &params,
                                         const CompletionHandler &completionHandler)
{
    NetRequest request{QUrl(url)};
    request.setTransferTimeout(kTimeoutMs);
    request.setContentType("application/json");

    const QByteArray json = QJsonDocument(params).toJson(QJsonDocument::Indented);
    // Read once, so that header and body agree even if another thread flips the switch meanwhile.
    const bool encrypt = MAGlobal::getEncryptEnabled();
    request.setRawHeader("isEncryption", encrypt ? "1" : "0");
    QByteArray body = json;
    if (encrypt) {
        body = MASecurityUtil::encryptAESData(json);
        // An empty body would be taken by the server as a sent batch.
        if (body.isNull()) {
            completionHandler(QJsonValue(QJsonValue::Undefined),
                              QStringLiteral("The request body could not be encrypted"));
            return;
        }
    }

    // The deadline counts from the send, as the request layer's calls do.
    const int deadlineMs = NetworkAccess::callDeadlineMs();
    const ReplyBounds bounds = ReplyBounds::of(TransferKind::Analytics);
    NetAccessManager manager;
    // Declared after the manager, so the reply is destroyed before it.
    std::unique_ptr<NetReply> reply(manager.post(request, body));
    // The watch starts before the loop runs; passed tells afterwards which bound, if any, was hit.
    const auto passed = bounds.watch(reply.get());
    QEventLoop loop;
    QObject::connect(reply.get(), &NetReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished will not emit the signal again, and the loop would then
    // never quit.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Asked before status and body, so that a reply ended at a bound reports that bound and its
    // partial data is not parsed.
    const ReplyBounds::Passed bound = passed();
    if (bound.tooLarge) {
        completionHandler(QJsonValue(QJsonValue::Undefined),
                          QStringLiteral("The reply passed %1 bytes and was ended").arg(bounds.maxBytes));
        return;
    }
    if (bound.timedOut) {
        completionHandler(
            QJsonValue(QJsonValue::Undefined),
            QStringLiteral("The call passed its deadline of %1 ms and was ended").arg(deadlineMs));
        return;
    }
    const int code = reply->status();
    // Status 0 is taken as no HTTP answer at all, so the text comes from the transport.
    if (code == 0) {
        completionHandler(QJsonValue(QJsonValue::Undefined), reply->errorString());
        return;
    }
    // A 204 passes this test, but an empty body then fails the JSON parse below.
    if (code < 200 || code > 299) {
        completionHandler(QJsonValue(QJsonValue::Undefined),
                          QStringLiteral("The server answered with HTTP status %1").arg(code));
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(ReplyDoor::read(reply.get()), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        completionHandler(QJsonValue(QJsonValue::Undefined), parseError.errorString());
        return;
    }
    // The null QString is the sign of success that MABaseService::post tests for.
    completionHandler(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), QString());
}

} // namespace kerav
