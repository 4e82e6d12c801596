#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

namespace kerav {

// The analytics library's one HTTP call: a synchronous JSON POST. Run it on a
// worker thread only; it waits in a local event loop of its own thread.
class MANetworking
{
public:
    // reply is undefined when there is none; error is null on success.
    using CompletionHandler = std::function<void(const QJsonValue &reply, const QString &error)>;

    // POSTs the parameters as indented JSON (AES-encrypted and base64-coded
    // when MAGlobal's switch is on, with the header "isEncryption" saying
    // which) and calls the handler on this thread before returning. A
    // transport failure, a status outside 200-299, a body that is not JSON or
    // one that could not be encrypted (then nothing is sent) is an error; so
    // is a reply past its bound (NetworkAccess::kMaxAnalyticsReplyBytes) or
    // past the request layer's call deadline (the setting
    // "net/call_deadline_ms"), ended there.
    static void performRequestWithURL(const QString &url, const QJsonObject &params,
                                      const CompletionHandler &completionHandler);

    // Time-out of a transfer that receives nothing.
    static constexpr int kTimeoutMs = 30000;
};

} // namespace kerav
