/*
 * Sends JSON requests and file uploads and answers each through a callback on the main thread. A
 * Sender makes the request, and makes it again when follow repeats a refused 307 or 308;
 * whenFinished sums the reply up as an Outcome and readReply parses its body. For startRequest a
 * 302 means a lapsed session: handleRequestOutcome gets a new login and repeats the call, while
 * uploads and the login itself report the 302 as a failure. All instances share the re-login
 * state, and m_deadline spans a JSON call with its redirects, login wait and repeats.
 */
#include "net/VNetworkFramework.h"

#include "core/CommonJson.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/UploadFileVo.h"
#include "core/model/UserVo.h"
#include "net/Log.h"
#include "net/MainThread.h"
#include "net/NetworkAccess.h"
#include "net/ReplyBounds.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/SharedCookieJar.h"
#include "platform/Dispatch.h"
#include "platform/ReplyDoor.h"
#include "platform/ResetRegistry.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetReply.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QTimer>
#include <QUrl>

#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace kerav {

namespace {

NetworkError networkError()
{
    return NetworkError::make(
        NetworkError::kNetworkError,
        Common::localStr(QStringLiteral("Common_Error_NetworkError"), QStringLiteral("网络错误,请稍后再试")));
}

QString accessServerText()
{
    return Common::localStr(QStringLiteral("Common_Error_AccessServer"),
                            QStringLiteral("访问服务器出错,请稍后再试"));
}

NetworkError accessServerError()
{
    return NetworkError::make(NetworkError::kAccessServer, accessServerText());
}

// -998: the reply's own "msg" when it has one.
NetworkError replyMessageError(const QJsonValue &json)
{
    // A reply that is no object reads as an empty one here, so an array or a bare text ends with
    // the general server text too.
    const QJsonValue msg = json.toObject().value(QStringLiteral("msg"));
    return NetworkError::make(NetworkError::kDataError, msg.isString() ? msg.toString() : accessServerText());
}

NetworkError tooLargeError()
{
    return NetworkError::make(NetworkError::kReplyTooLarge,
                              Common::localStr(QStringLiteral("Common_Error_ReplyTooLarge"),
                                               QStringLiteral("服务器返回的数据过大,请稍后再试")));
}

NetworkError timedOutError()
{
    return NetworkError::make(NetworkError::kTimedOut,
                              Common::localStr(QStringLiteral("Common_Error_TimedOut"),
                                               QStringLiteral("服务器响应超时,请稍后再试")));
}

NetworkError noFilesError()
{
    return NetworkError::make(
        NetworkError::kDataError,
        Common::localStr(QStringLiteral("ERROR_TO_DATA"), QStringLiteral("数据异常,请稍后再试")));
}

// Several flags can hold at once. The errors are chosen in a fixed order: the size bound, then the
// deadline, then what the reply itself reports.
struct Outcome
{
    // The status of the refused redirect when there was one, else what the reply reports.
    int status = 0;
    bool ok = false;         // a reply with a status within 200-299
    bool refused302 = false; // a 302 redirect, refused
    QUrl redirectTo;         // a refused 307 or 308 of a request with a body
    bool tooLarge = false;   // ended past its kind's bound
    bool timedOut = false;   // ended at the call's deadline
};

// The failure of a reply that ended at its bound, else fallback.
NetworkError boundError(const Outcome &outcome, const NetworkError &fallback)
{
    if (outcome.tooLarge)
        return tooLargeError();
    if (outcome.timedOut)
        return timedOutError();
    return fallback;
}

// The HTTP client's own error, passed on by the uploads.
NetworkError clientError(NetReply *reply, const Outcome &outcome)
{
    // Bounds and refusals are asked first because they end the reply early: its own error would
    // tell of that ending rather than of the cause.
    if (outcome.tooLarge || outcome.timedOut)
        return boundError(outcome, networkError());
    if (reply->redirectRefused())
        return NetworkError::redirectRefused();
    if (outcome.refused302)
        return NetworkError{QStringLiteral("QNetworkReply"), int(NetReply::ProtocolUnknownError),
                            QStringLiteral("Request failed: found (302)")};
    if (outcome.redirectTo.isValid() && reply->error() != NetReply::OperationCanceledError)
        return NetworkError{QStringLiteral("QNetworkReply"), int(NetReply::TooManyRedirectsError),
                            QStringLiteral("Too many redirects")};
    return NetworkError{QStringLiteral("QNetworkReply"), int(reply->error()), reply->errorString()};
}

// Reads the error off the file object, so it has to run before that object is deleted.
NetworkError fileError(const QFile &file)
{
    return NetworkError{QStringLiteral("QFile"), int(file.error()), file.errorString()};
}

// Runs done once with the reply's outcome when it finishes. A redirect
// leaving the app's hosts is refused below (NetAccessManager::mayRedirect)
// and fails the call. A redirect of status 302 is refused (its reply
// becomes the outcome). A 307 or 308 of a POST is refused too and left to
// the caller, which sends the request afresh: the client's own repeat of
// the body on a kept-alive connection can fail. Every other redirect is
// followed. A reply past its bounds ends there.
void whenFinished(NetReply *reply, const ReplyBounds &bounds,
                  std::function<void(NetReply *, const Outcome &)> done)
{
    // Shared by the two handlers below: the first notes why it ends the reply, the second reads
    // it. The note is written before abort(), since finished may be emitted from within that call.
    auto refused = std::make_shared<Outcome>();
    auto passed = bounds.watch(reply);
    QObject::connect(reply, &NetReply::redirected, reply, [reply, refused](const QUrl &url) {
        const int status = reply->status();
        if (status == 302) {
            refused->refused302 = true;
            reply->abort();
        } else if ((status == 307 || status == 308) && reply->method() == "POST") {
            refused->status = status;
            refused->redirectTo = url;
            reply->abort();
        } else {
            reply->allowRedirect();
        }
    });
    QObject::connect(reply, &NetReply::finished, reply,
                     [reply, refused, passed = std::move(passed), done = std::move(done)] {
                         // The reply lives on until control is back in the event loop, so done has
                         // to take the body out before it returns.
                         reply->deleteLater();
                         Outcome out = *refused;
                         const ReplyBounds::Passed bound = passed();
                         out.tooLarge = bound.tooLarge;
                         out.timedOut = bound.timedOut;
                         if (out.refused302)
                             out.status = 302;
                         else if (!out.redirectTo.isValid())
                             out.status = reply->status();
                         // 201 and 204 count as ok here, and the callers judge the exact status
                         // and the body themselves. A refused redirect, a passed bound or a client
                         // error fails the call even with a status in the range.
                         out.ok = !out.refused302 && !out.redirectTo.isValid() && !out.tooLarge &&
                                  !out.timedOut && reply->error() == NetReply::NoError && out.status >= 200 &&
                                  out.status <= 299;
                         done(reply, out);
                     });
}

// Makes the request, with a fresh body, for one address; null when it can't.
using Sender = std::function<NetReply *(const QUrl &url)>;
using Finished = std::function<void(NetReply *, const Outcome &)>;

// As many redirects as the client follows by itself.
constexpr int kMaxRedirects = 50;

// Runs done with the outcome of reply, or, when a 307 or 308 was refused,
// sends the request again to where it points (while not cancelled and
// within kMaxRedirects) and runs done with that one's.
void follow(NetReply *reply, const ReplyBounds &bounds, Sender send, std::function<bool()> cancelled,
            int redirectsLeft, Finished done)
{
    // Starting with 50 left, each repeat hands on one less: after 50 repeats the count is 0, and a
    // further 307 goes to done as a failed outcome. The same refused outcome goes to done when the
    // call was cancelled meanwhile or when send answers null.
    whenFinished(reply, bounds,
                 [bounds, send = std::move(send), cancelled = std::move(cancelled), redirectsLeft,
                  done = std::move(done)](NetReply *reply, const Outcome &outcome) {
                     if (outcome.redirectTo.isValid() && redirectsLeft > 0 && !cancelled()) {
                         if (NetReply *next = send(outcome.redirectTo)) {
                             follow(next, bounds, send, cancelled, redirectsLeft - 1, done);
                             return;
                         }
                     }
                     done(reply, outcome);
                 });
}

// The repair of Common::repairJSONText on the reply's UTF-8 bytes (whose
// multi-byte sequences hold no ASCII byte), in one pass. A leading byte order
// mark goes, as it would in the text.
QByteArray repairedBytes(const QByteArray &data)
{
    const char *begin = data.constData();
    const char *end = begin + data.size();
    if (data.startsWith("\xEF\xBB\xBF"))
        begin += 3;
    // Tabs are counted first so that one allocation is enough: each grows from 1 byte to 4, and
    // the other bytes keep their size or go. A tab, "{", a carriage return and "}" are 4 bytes; 4
    // + 3 = 7 are allocated, 6 are written and the rest is cut off.
    qsizetype tabs = 0;
    for (const char *p = begin; p < end; ++p)
        tabs += *p == '\t';
    QByteArray out((end - begin) + 3 * tabs, Qt::Uninitialized);
    char *o = out.data();
    for (const char *p = begin; p < end; ++p) {
        switch (*p) {
        case '\r':
            break;
        case '\t':
            std::memset(o, ' ', 4);
            o += 4;
            break;
        // Every backslash turns, even one that starts a valid escape. This repair is therefore for
        // text that has already failed to parse, and getObjectFromJSONData tries the body
        // untouched first.
        case '\\':
            *o++ = '/';
            break;
        case '\x1A':
            *o++ = '_';
            break;
        default:
            *o++ = *p;
            break;
        }
    }
    out.truncate(o - out.constData());
    return out;
}

// Replies from this size up are read on a pool thread: parsing and
// repairing a few megabytes would hold up the main thread.
constexpr qsizetype kReadOffMainThreadBytes = 256 * 1024;

// Reads the reply's JSON and hands it to done on the main thread, once.
void readReply(const QByteArray &body, std::function<void(const QJsonValue &)> done)
{
    // A body below 262144 bytes is answered before this function returns, a larger one afterwards.
    // Callers must not rely on either order, and so do nothing after the call.
    if (body.size() < kReadOffMainThreadBytes) {
        done(VNetworkFramework::getObjectFromJSONData(body));
        return;
    }
    Dispatch::global<QJsonValue>([body] { return VNetworkFramework::getObjectFromJSONData(body); },
                                 std::move(done));
}

// The block, counted in flight until it has answered (or, never called, is gone).
template <typename Block> Block counted(Block block)
{
    // Copies of the returned block share one token, so the call counts once however often the
    // block is copied. The token goes after the block has run: a request the block starts is
    // counted before this one ends.
    auto token = std::make_shared<std::optional<NetworkAccess::InFlight>>(std::in_place);
    return [token, block = std::move(block)](const auto &...args) {
        block(args...);
        token->reset();
    };
}

// Where a failure went, without the query, the chat suffix or any value.
QString logPath(const QString &url)
{
    // Callers pass m_url, to which no chat suffix has been added. path() would keep ";nsid=...",
    // which belongs to the path and not to the query.
    return QUrl(url).path();
}

// A JSON document has an object or an array at its top. A string, a number, null or undefined
// sends an empty body.
QByteArray jsonBody(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QByteArray();
}

std::shared_ptr<UploadFileVo> readUploadFile(const QJsonObject &item)
{
    auto vo = std::make_shared<UploadFileVo>();
    vo->strID = ReplyValue::numberText(item.value(QStringLiteral("id")));
    vo->strDomain = ReplyValue::text(item.value(QStringLiteral("domain")));
    vo->strFileType = ReplyValue::text(item.value(QStringLiteral("sign")));
    // The "sign" decides which keys hold the address: an image has three sizes, a document one
    // path, and any other sign is read from "img" alone.
    if (vo->strFileType == QLatin1String("image")) {
        vo->strURL = ReplyValue::text(item.value(QStringLiteral("img")));
        vo->strMidURL = ReplyValue::text(item.value(QStringLiteral("img-mid")));
        vo->strMinURL = ReplyValue::text(item.value(QStringLiteral("img-min")));
    } else if (vo->strFileType == QLatin1String("document")) {
        vo->strURL = ReplyValue::text(item.value(QStringLiteral("filePath")));
    } else {
        vo->strURL = ReplyValue::text(item.value(QStringLiteral("img")));
    }
    return vo;
}

// A part's file name goes inside a quoted header parameter.
QString partFileName(const QString &path)
{
    // A quote would end the parameter early and a line break would end the header line: a"b.png
    // goes as a_b.png.
    QString name = QFileInfo(path).fileName();
    for (QChar &c : name) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char('_');
    }
    return name;
}

// The files as parts "file0", "file1", ...; null, with error set, when one
// can't be read.
std::optional<QList<NetAccessManager::Part>> multipartOf(const QStringList &paths,
                                                         OptionalNetworkError *error)
{
    QList<NetAccessManager::Part> parts;
    // The parts hold plain pointers, so when a later file fails to open, the files opened before
    // it are deleted here. On success the open files leave with the returned parts.
    const auto drop = [&parts] {
        for (const NetAccessManager::Part &part : std::as_const(parts))
            delete part.body;
    };
    const QMimeDatabase mimes;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        auto file = std::make_unique<QFile>(paths.at(i));
        if (!file->open(QIODevice::ReadOnly)) {
            *error = fileError(*file);
            drop();
            return std::nullopt;
        }
        NetAccessManager::Part part;
        // The number is filled in before the name, so a "%1" within a file name is not taken for a
        // placeholder. The type below goes by the name's extension, without reading the file.
        part.headers = {{"Content-Disposition", QStringLiteral("form-data; name=\"file%1\"; filename=\"%2\"")
                                                    .arg(i)
                                                    .arg(partFileName(paths.at(i)))
                                                    .toUtf8()},
                        {"Content-Type",
                         mimes.mimeTypeForFile(paths.at(i), QMimeDatabase::MatchExtension).name().toUtf8()}};
        part.body = file.release();
        parts.append(part);
    }
    return parts;
}

} // namespace

// Instances have to be owned by a shared_ptr: the sending methods call shared_from_this to stay
// alive until their answer.
std::shared_ptr<VNetworkFramework> VNetworkFramework::create(const QString &urlString)
{
    // One allocation for the instance and its count.
    struct Made : VNetworkFramework
    {
        explicit Made(const QString &url) : VNetworkFramework(url) {}
    };
    return std::make_shared<Made>(urlString);
}

VNetworkFramework::VNetworkFramework(const QString &urlString) : m_url(urlString)
{}

namespace {
// Held in a function so that it exists at its first use, whatever the order in which static
// objects are set up. An empty handler means that a 302 is reported as it came.
VNetworkFramework::ReloginHandler &reloginHandler()
{
    static VNetworkFramework::ReloginHandler handler;
    return handler;
}

// One re-login at a time (main thread only): the requests whose session
// lapses while it runs wait for it and share its outcome.
struct ReloginState
{
    bool running = false;
    QList<VNetworkFramework::ReloginDone> waiting;
    // Logins that worked so far: a request sent before the last of them met
    // the old session, and repeats without logging in again.
    quint64 logins = 0;
};

ReloginState &reloginState()
{
    static ReloginState state;
    return state;
}

// Waiting repeats are dropped without being called; the timer each of them has in
// handleRequestOutcome still answers its caller at the deadline.
const ResetRegistry::Entry g_resetRelogin("VNetworkFramework re-login", [] {
    reloginHandler() = {};
    reloginState() = {};
});
} // namespace

void VNetworkFramework::setReloginHandler(ReloginHandler handler)
{
    reloginHandler() = std::move(handler);
}

// Call it before starting: a reply is tied to the context at the moment it is sent, so one already
// under way is not aborted by a context given later.
std::shared_ptr<VNetworkFramework> VNetworkFramework::cancelWith(QObject *context)
{
    m_context = context;
    m_cancelable = true;
    return shared_from_this();
}

void VNetworkFramework::abortWithContext(NetReply *reply) const
{
    // The reply is the receiver, so the connection goes when either object does. Each send has to
    // come through here, as a repeat after a redirect is a new reply.
    if (m_cancelable && m_context)
        QObject::connect(m_context, &QObject::destroyed, reply, &NetReply::abort);
}

namespace {
// Tolerant parsing escapes what may not stand in a URL (spaces, Chinese
// letters) and keeps the delimiters and existing escapes.
QUrl parsedUrl(const QString &url)
{
    return QUrl(url, QUrl::TolerantMode);
}
} // namespace

NetRequest VNetworkFramework::makeRequest(const QUrl &url) const
{
    NetRequest request(url);
    // Each redirect then waits for a decision, which whenFinished gives by allowRedirect() or
    // abort(). A request that followed redirects by itself would hide the 302 that marks a lapsed
    // session.
    request.setRedirects(NetRequest::Redirects::UserVerified);
    return request;
}

void VNetworkFramework::startRequestToServer(const QString &method, const QJsonValue &parameter,
                                             RequestResultBlock result)
{
    startRequest(Target::Rest, method, parameter, std::move(result));
}

void VNetworkFramework::startRequestToChatServer(const QString &method, const QJsonValue &parameter,
                                                 RequestResultBlock result)
{
    startRequest(Target::Chat, method, parameter, std::move(result));
}

void VNetworkFramework::startRequest(Target target, const QString &method, const QJsonValue &parameter,
                                     RequestResultBlock result)
{
    auto self = shared_from_this();
    // Called from another thread, the method is run again on the main thread and ends here. The
    // members and the re-login state below have no lock and rely on this.
    if (MainThread::againOnMainThread(self, &VNetworkFramework::startRequest, target, method, parameter,
                                      result))
        return;
    // The deadline is set at the first send and kept for the repeats. m_sends is not set back
    // here, so a second call on the same instance would count as a repeat of the first.
    if (m_sends++ == 0)
        m_deadline = QDeadlineTimer(NetworkAccess::callDeadlineMs());
    // Noted before the request leaves, so that a 302 can be told to belong to the session before
    // or after the latest login.
    m_loginsAtSend = reloginState().logins;
    // Fetched at each send: a repeat after a new login carries the new chat session id. The null
    // string marks a REST call.
    const QString suffix = target == Target::Chat ? ServerURL::getFormatChatSessionID() : QString();
    sendPostToServerCommonMethod(method, parameter, suffix,
                                 [self, target, method, parameter, result = std::move(result)](
                                     const QJsonValue &json, const OptionalNetworkError &error) {
                                     self->handleRequestOutcome(target, method, parameter, result, json,
                                                                error);
                                 });
}

void VNetworkFramework::handleRequestOutcome(Target target, const QString &method,
                                             const QJsonValue &parameter, const RequestResultBlock &result,
                                             const QJsonValue &json, const OptionalNetworkError &error)
{
    // m_sends is 1 after the first send, so with a limit of n a call is repeated at most n times;
    // the 302 after that goes to the caller.
    if (m_status != 302 || m_sends > kMaxReloginCount) {
        result(json, error);
        return;
    }
    // The session has lapsed: log in again and repeat. Without a logged-in
    // account there is nothing to log in with, and the 302's error stands.
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    if (isCancelled() || !reloginHandler()) {
        result(json, error);
        return;
    }
    if (!user || user->strLoginAccount.isEmpty()) {
        qCInfo(lcNet) << "session lapsed with nobody logged in:" << logPath(m_url);
        result(json, error);
        return;
    }
    auto self = shared_from_this();
    // The wait for the login counts in the call's deadline: at its end the
    // call fails, whenever the login ends.
    auto answered = std::make_shared<bool>(false);
    // The timer and the repeat below compete for the one answer: whichever first turns answered
    // from false to true calls result, and the other finds it true and stops.
    auto *deadline = new QTimer(QCoreApplication::instance());
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer);
    QObject::connect(deadline, &QTimer::timeout, deadline, [deadline, answered, result] {
        deadline->deleteLater();
        if (!std::exchange(*answered, true))
            result(QJsonValue(QJsonValue::Undefined), timedOutError());
    });
    // The time left, not a new full term: with a deadline of 60000 ms and 15000 ms gone, the wait
    // is at most 45000 ms.
    deadline->start(int(qMax<qint64>(0, m_deadline.remainingTime())));
    // Holds the 302's json and error, which become the answer when the login fails or the call has
    // been cancelled. The timer may have deleted itself by then, hence the QPointer.
    ReloginDone repeat = [self, target, method, parameter, result, json, error, answered,
                          deadline = QPointer<QTimer>(deadline)](bool ok) {
        if (deadline)
            deadline->deleteLater();
        if (std::exchange(*answered, true))
            return;
        // A login that ended at its own deadline ended past the call's.
        if (self->m_deadline.hasExpired())
            result(QJsonValue(QJsonValue::Undefined), timedOutError());
        else if (ok && !self->isCancelled())
            self->startRequest(target, method, parameter, result);
        else
            result(json, error);
    };
    ReloginState &state = reloginState();
    // Say two requests left while logins was 3. The first one's 302 brings a login and logins
    // becomes 4; the second one's 302 arrives later, finds 4 against its noted 3 and repeats at
    // once.
    if (state.logins != m_loginsAtSend) {
        repeat(true);
        return;
    }
    // The request that starts the login waits in the same list as those that join it. It is added,
    // and running set, before the handler is called, so a handler that answers at once still finds
    // it.
    state.waiting.append(std::move(repeat));
    if (state.running)
        return;
    state.running = true;
    qCInfo(lcNet) << "session lapsed, logging in again:" << logPath(m_url);
    reloginHandler()([](bool ok) {
        ReloginState &state = reloginState();
        // Set back, and the list taken out, before the waiting calls run: each may send again, and
        // one that meets a lapsed session must be able to start the next login and join a new
        // list.
        state.running = false;
        // Counted before the repeats go out, so that they note the new number. loginToRestServer
        // counts its success as well; the numbers are compared for equality alone, so two steps
        // for one login do no harm.
        if (ok)
            ++state.logins;
        const QList<ReloginDone> waiting = std::exchange(state.waiting, {});
        for (const ReloginDone &done : waiting)
            done(ok);
    });
}

void VNetworkFramework::sendPostToServerCommonMethod(const QString &method, const QJsonValue &parameter,
                                                     const QString &sessionSuffix, RequestResultBlock result)
{
    auto self = shared_from_this();
    if (MainThread::againOnMainThread(self, &VNetworkFramework::sendPostToServerCommonMethod, method,
                                      parameter, sessionSuffix, result))
        return;
    // Wrapped after the change of thread, so that the call is counted once, on the run that goes
    // on to send.
    result = counted(std::move(result));
    if (isCancelled()) {
        MainThread::answerLater(result, QJsonValue(QJsonValue::Undefined),
                                OptionalNetworkError(networkError()));
        return;
    }
    // Both startRequest and loginToRestServer set m_deadline before they come here; a new caller
    // has to do the same.
    if (m_deadline.hasExpired()) {
        MainThread::answerLater(result, QJsonValue(QJsonValue::Undefined),
                                OptionalNetworkError(timedOutError()));
        return;
    }
    // Null and empty differ here: a suffix that is not null makes this a chat call, for the
    // address as well as for the size bound below.
    const QString url = sessionSuffix.isNull() ? m_url : m_url + sessionSuffix;
    // Just the exact text "GET" makes a GET, and its parameter is not sent. Any other method goes
    // out as a POST with a JSON body.
    const bool get = method == QLatin1String("GET");
    const QByteArray body = get ? QByteArray() : jsonBody(parameter);
    // Builds request and body anew for each address, and holds self, which keeps this object alive
    // until the reply has been handled.
    const Sender send = [self, get, body](const QUrl &to) {
        NetRequest request = self->makeRequest(to);
        NetReply *reply = nullptr;
        if (get) {
            reply = NetworkAccess::manager()->get(request);
        } else {
            request.setContentType("application/json");
            reply = NetworkAccess::manager()->post(request, body);
        }
        self->abortWithContext(reply);
        return reply;
    };
    // m_deadline is a point in time, not a length, so a repeat after a redirect gets what is left
    // of it and no fresh term.
    const ReplyBounds bounds{
        {ReplyBounds::maxBytesOf(sessionSuffix.isNull() ? TransferKind::Rest : TransferKind::Chat),
         m_deadline}};
    follow(
        send(parsedUrl(url)), bounds, send, [self] { return self->isCancelled(); }, kMaxRedirects,
        // The block is moved, not copied, down to its answer: a copy copies
        // every block it wraps.
        [self, result = std::move(result)](NetReply *reply, const Outcome &outcome) mutable {
            // Written before result is called, because handleRequestOutcome looks here for the
            // 302. It runs for failed replies too.
            self->m_status = outcome.status;
            if (!outcome.ok) {
                qCInfo(lcNet) << "request failed:" << logPath(self->m_url) << "status" << outcome.status
                              << reply->error() << "past its bounds"
                              << (outcome.tooLarge || outcome.timedOut);
                result(QJsonValue(QJsonValue::Undefined),
                       boundError(outcome, reply->redirectRefused() ? NetworkError::redirectRefused()
                                                                    : networkError()));
                return;
            }
            // A 200 with {"a":1} gives the value and no error; a 201 with {"msg":"x"} gives the
            // value together with the error "x"; a 204 without a body parses to undefined and
            // gives the server error.
            readReply(ReplyDoor::read(reply),
                      [result = std::move(result), status = outcome.status](const QJsonValue &json) {
                          if (json.isUndefined())
                              result(json, accessServerError());
                          else if (status == 200)
                              result(json, std::nullopt);
                          else
                              result(json, replyMessageError(json));
                      });
        });
}

void VNetworkFramework::loginToRestServer(const QJsonValue &body, RequestResultBlock result)
{
    auto self = shared_from_this();
    if (MainThread::againOnMainThread(self, &VNetworkFramework::loginToRestServer, body, result))
        return;
    // The login goes out without the old session's cookies, and the search below can then find
    // just the cookies that came since.
    deleteCookies();
    // Set here because the login does not pass through startRequest. It goes straight to the
    // sender, so a 302 is reported as an error and can't ask for another login.
    m_deadline = QDeadlineTimer(NetworkAccess::callDeadlineMs());
    sendPostToServerCommonMethod(QStringLiteral("POST"), body, QString(),
                                 [result](const QJsonValue &json, const OptionalNetworkError &error) {
                                     if (!error) {
                                         // A login made by the user counts too: a request that
                                         // left before it and comes back with a 302 repeats
                                         // without logging in once more.
                                         ++reloginState().logins;
                                         const auto cookies = NetworkAccess::cookieJar()->cookies();
                                         for (const NetCookie &cookie : cookies) {
                                             // Stored decoded because getFormatChatSessionID
                                             // encodes it again: "s%3A1" is kept as "s:1". Without
                                             // such a cookie the chat session id stays as it was.
                                             // This is done before result, which may start chat
                                             // calls.
                                             if (cookie.name() == "nsid") {
                                                 Common::setChatSessionID(
                                                     QUrl::fromPercentEncoding(cookie.value()));
                                                 break;
                                             }
                                         }
                                     }
                                     result(json, error);
                                 });
}

void VNetworkFramework::uploadBatchFileToServer(const QStringList &paths, UploadResultBlock result)
{
    auto self = shared_from_this();
    if (MainThread::againOnMainThread(self, &VNetworkFramework::uploadBatchFileToServer, paths, result))
        return;
    result = counted(std::move(result));
    // Filled by send when a file can't be read. It is shared because send may run again long after
    // this method has returned, when a redirect is repeated.
    auto failure = std::make_shared<OptionalNetworkError>();
    // Opens the files anew for each address, as the earlier attempt may have read its own to the
    // end.
    const Sender send = [self, paths, failure](const QUrl &to) -> NetReply * {
        const std::optional<QList<NetAccessManager::Part>> parts = multipartOf(paths, failure.get());
        if (!parts)
            return nullptr;
        NetReply *reply = NetworkAccess::manager()->post(self->makeRequest(to), *parts);
        self->abortWithContext(reply);
        return reply;
    };
    NetReply *reply = send(parsedUrl(m_url));
    // The first send failed to open a file, and multipartOf has set the error by then. Nothing was
    // sent, so the answer is made here and not by follow.
    if (!reply) {
        qCInfo(lcNet) << "upload file unreadable:" << (*failure)->localizedDescription;
        MainThread::answerLater(result, QList<std::shared_ptr<UploadFileVo>>(), *failure);
        return;
    }
    follow(
        reply, ReplyBounds::of(TransferKind::UploadAnswer), send, [self] { return self->isCancelled(); },
        kMaxRedirects,
        [self, result, failure](NetReply *reply, const Outcome &outcome) {
            if (!outcome.ok) {
                qCInfo(lcNet) << "upload failed:" << logPath(self->m_url) << "status" << outcome.status;
                // A file that could not be reopened for a repeat comes before the reply's error:
                // follow then passes on the refused redirect, which is not what stopped the
                // upload.
                result({}, *failure ? **failure : clientError(reply, outcome));
                return;
            }
            // The status is asked before the shape: a 201 fails with its "msg" even if it holds a
            // list, and a 200 without a filled array counts as no files.
            readReply(ReplyDoor::read(reply), [result, status = outcome.status](const QJsonValue &json) {
                if (json.isUndefined()) {
                    result({}, accessServerError());
                } else if (status != 200) {
                    result({}, replyMessageError(json));
                } else if (!json.isArray() || json.toArray().isEmpty()) {
                    result({}, noFilesError());
                } else {
                    QList<std::shared_ptr<UploadFileVo>> files;
                    // An item that is no object is read as an empty one and still gives an entry,
                    // so the list keeps the length and order of the reply's array.
                    for (const QJsonValue &item : json.toArray())
                        files.append(readUploadFile(item.toObject()));
                    result(files, std::nullopt);
                }
            });
        });
}

void VNetworkFramework::uploadSingleFileWithBinary(const QString &path, RequestResultBlock result)
{
    auto self = shared_from_this();
    if (MainThread::againOnMainThread(self, &VNetworkFramework::uploadSingleFileWithBinary, path, result))
        return;
    result = counted(std::move(result));
    auto failure = std::make_shared<OptionalNetworkError>();
    const Sender send = [self, path, failure](const QUrl &to) -> NetReply * {
        // Deleted here on the one path where no request gets it; otherwise the open file is handed
        // to post as the body.
        auto *file = new QFile(path);
        if (!file->open(QIODevice::ReadOnly)) {
            *failure = fileError(*file);
            delete file;
            return nullptr;
        }
        NetRequest request = self->makeRequest(to);
        // Made from the name's ending alone, in lower case: "a.PNG" gives "image/png".
        request.setContentType((QStringLiteral("image/") + QFileInfo(path).suffix().toLower()).toUtf8());
        NetReply *reply = NetworkAccess::manager()->post(request, file);
        self->abortWithContext(reply);
        return reply;
    };
    // As in the batch upload, null here means that the file could not be opened, and failure holds
    // the reason.
    NetReply *reply = send(parsedUrl(m_url));
    if (!reply) {
        MainThread::answerLater(result, QJsonValue(QJsonValue::Undefined), *failure);
        return;
    }
    follow(
        reply, ReplyBounds::of(TransferKind::UploadAnswer), send, [self] { return self->isCancelled(); },
        kMaxRedirects,
        [result, failure](NetReply *reply, const Outcome &outcome) {
            if (!outcome.ok) {
                result(QJsonValue(QJsonValue::Undefined), *failure ? **failure : clientError(reply, outcome));
                return;
            }
            // The exact status is not asked here, unlike in the batch upload: any status from 200
            // to 299 with a readable body is a success.
            readReply(ReplyDoor::read(reply), [result](const QJsonValue &json) {
                if (json.isUndefined())
                    result(json, accessServerError());
                else
                    result(json, std::nullopt);
            });
        });
}

// Also runs on a pool thread, for the large bodies of readReply, so it must not touch this class's
// main-thread state. Undefined stands for a body that can't be read; a JSON null is a value and is
// returned as one.
QJsonValue VNetworkFramework::getObjectFromJSONData(const QByteArray &data)
{
    if (data.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError error{};
    const QJsonValue value = Common::parseJSONValue(data, &error);
    if (!value.isUndefined())
        return value;
    // Only the head of a long body goes to the log.
    qCWarning(lcNet).noquote() << QStringLiteral("-JSONValue failed. Error trace is: %1,\n JSON:%2")
                                      .arg(error.errorString(),
                                           Common::logText(QString::fromUtf8(data.left(1024))));
    // The repair changes single bytes on the assumption that an ASCII byte is never part of a
    // longer character. That holds for valid UTF-8, so any other body is given up here.
    if (!data.isValidUtf8())
        return QJsonValue(QJsonValue::Undefined);
    return Common::parseJSONValue(repairedBytes(data));
}

// Empties the shared jar for every host, which ends the REST session for all instances. The chat
// session id kept in Common is not touched.
void VNetworkFramework::deleteCookies()
{
    NetworkAccess::cookieJar()->deleteAll();
}

} // namespace kerav
