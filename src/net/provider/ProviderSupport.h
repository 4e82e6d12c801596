#pragma once

#include "net/EndpointURL.h"
#include "net/NetworkError.h"
#include "net/ServerReturnInfo.h"
#include "net/VNetworkFramework.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>

// What every area of the server catalogue shares. Only the catalogue's own
// sources include this; screens include the header of their area.
namespace kerav::ServerProvider {

// Reads a successful reply into the answer's data fields.
using ReplyFill = std::function<void(ServerReturnInfo &info, const QJsonValue &reply)>;

// Builds the answer of a request: on error bSuccess NO and the error's text
// (a reply handed with the error is not read); otherwise bSuccess YES and
// fill reads the reply into the data fields. Then calls result.
void answer(const ServerResultBlock &result, const QJsonValue &json, const OptionalNetworkError &error,
            const ReplyFill &fill = {});

// Answers a call that sends nothing: bSuccess NO with the text, later on the
// main thread (like every answer), and not at all once a guarded block's
// context has gone.
void refuseCall(const ServerResultBlock &result, const QString &text);

// Each send takes an address and a call of the same kind: a write's address
// sent with reading(), or a read's with writing(), does not compile.

// A request layer for url, cancelled with the context of a read's block. For
// the calls that post through it themselves (uploads, the sign-in).
std::shared_ptr<VNetworkFramework> newRequest(const ReadURL &url, const ReadingCall &result);
std::shared_ptr<VNetworkFramework> newRequest(const WriteURL &url, const WritingCall &result);
// The request layer's block that answers result through answer().
RequestResultBlock answering(const ServerResultBlock &result, ReplyFill fill = {});

// One request to the REST server (method "GET" or "POST", body ignored for
// GET), answered through answer(); the context of a read's block cancels the
// request. A write identical to one out (its method, address and body) is
// not sent again: its block is dropped unanswered.
void requestToServer(const ReadURL &url, const QString &method, const QJsonValue &body,
                     const ReadingCall &result, ReplyFill fill = {});
void requestToServer(const WriteURL &url, const QString &method, const QJsonValue &body,
                     const WritingCall &result, ReplyFill fill = {});
template <CallKind Address, CallKind Call>
requires(Address == Call) void getFromServer(const EndpointURL<Address> &url,
                                             const StatedCallOf<Call> &result, ReplyFill fill = {})
{
    requestToServer(url, QStringLiteral("GET"), QJsonValue(), result, std::move(fill));
}
template <CallKind Address, CallKind Call>
requires(Address == Call) void postToServer(const EndpointURL<Address> &url, const QJsonValue &body,
                                            const StatedCallOf<Call> &result, ReplyFill fill = {})
{
    requestToServer(url, QStringLiteral("POST"), body, result, std::move(fill));
}

// The same for the chat server (the chat session id ends the URL).
void requestToChatServer(const ReadURL &url, const QString &method, const QJsonValue &body,
                         const ReadingCall &result, ReplyFill fill = {});
void requestToChatServer(const WriteURL &url, const QString &method, const QJsonValue &body,
                         const WritingCall &result, ReplyFill fill = {});

// Hears the address, method and kind of every request as it is sent (the
// tests check each against their list of endpoints).
using SendWatcher = std::function<void(const QString &url, const QString &method, CallKind kind)>;
void setSendWatcher(SendWatcher watcher);

} // namespace kerav::ServerProvider
