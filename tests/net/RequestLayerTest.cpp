// The request layer against the fake server: outcomes, redirects, the
// re-login after 302, the chat suffix, the login cookie and the uploads.
#include "support/NetTest.h"

#include "core/model/UploadFileVo.h"
#include "platform/AppFolders.h"
#include "platform/Dispatch.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <algorithm>
#include <atomic>
#include <vector>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// The text that goes with code -1000: an HTTP failure, a 302 that no login could cure, or
// redirects without end.
const QString kNetworkText = QStringLiteral("网络错误,请稍后再试");
// The text that goes with -999, and with -998 when the reply has no msg of its own to show.
const QString kAccessText = QStringLiteral("访问服务器出错,请稍后再试");

// A login answer with status 200 and no msg. The tests that use it expect the login to succeed and
// the waiting request to be sent again.
QJsonObject loginReply()
{
    return QJsonObject{{"version", "2.1"}, {"id", 1234}};
}

} // namespace

class RequestLayer : public NetTest
{
protected:
    // Sends one GET and blocks until it is answered. It returns a value, so it can't use ASSERT:
    // on a timeout it records a failure and still returns, and callers then see a count of 0.
    Answers get(const QString &path, const QJsonValue &parameter = QJsonValue())
    {
        Answers a;
        // Held in a variable because the status and the send count are read from the same object
        // after the answer.
        auto net = VNetworkFramework::create(ServerURL::getServerURL() + path);
        net->startRequestToServer("GET", parameter, a.block());
        EXPECT_TRUE(a.wait());
        // Both fields are overwritten by the next get(), so a test must check them before it calls
        // again.
        status = net->lastStatus();
        sends = net->sendCount();
        return a;
    }
    struct Uploaded
    {
        // Number of times the callback ran. The tests expect exactly 1.
        int count = 0;
        QList<std::shared_ptr<UploadFileVo>> files;
        OptionalNetworkError error;
    };
    // Runs a batch upload to its answer and returns a copy of the result. The callback holds the
    // shared state itself, so the copy is taken only after the event queue was drained.
    static Uploaded upload(const QStringList &paths)
    {
        auto u = std::make_shared<Uploaded>(); // outlives a late answer
        // Nothing here keeps the created object beyond this statement, so the upload has to stay
        // alive by itself until it has answered.
        VNetworkFramework::create(ServerURL::getFormUploadFileURL())
            ->uploadBatchFileToServer(paths, [u](const auto &f, const OptionalNetworkError &e) {
                ++u->count;
                u->files = f;
                u->error = e;
            });
        EXPECT_TRUE(waitUntil([u] { return u->count > 0; }));
        drainEvents(); // a second answer would show here
        return *u;
    }
    qint64 status = 0;
    qint64 sends = 0;
};

// One row of the outcome table: the reply the server gives and what the caller must then see.
struct OutcomeCase
{
    const char *name;
    Reply reply;
    int code;         // 0: no error
    const char *text; // error text
    // Whether the callback gets a JSON value. It is independent of the error: the 201 rows expect
    // both.
    bool hasJson;
    qint64 status;
};

TEST_F(RequestLayer, EveryOutcomeOfTheFailureTable)
{
    // The rules behind the rows: 200 with any JSON succeeds, even a bare number or an object with
    // msg. 201 with JSON is -998, with the reply's msg as text if it has one, and the JSON is
    // still handed over. A 200 body that doesn't parse, the empty one included, is -999. 404 and
    // 500 are -1000, and their body is dropped even when it is JSON.
    const OutcomeCase cases[] = {
        {"200 JSON", Reply::json(QJsonObject{{"a", 1}}), 0, "", true, 200},
        {"200 JSON with the server's own msg", Reply::json(QJsonObject{{"msg", "bad"}}), 0, "", true, 200},
        {"201 with msg", Reply::json(QJsonObject{{"msg", "已存在"}}, 201), -998, "已存在", true, 201},
        {"201 without msg", Reply::json(QJsonObject{{"a", 1}}, 201), -998, "访问服务器出错,请稍后再试", true,
         201},
        {"201 array", Reply::json(QJsonArray{1}, 201), -998, "访问服务器出错,请稍后再试", true, 201},
        {"200 not JSON", Reply::text("<html>oops</html>"), -999, "访问服务器出错,请稍后再试", false, 200},
        {"200 empty body", Reply::text(""), -999, "访问服务器出错,请稍后再试", false, 200},
        {"500 with JSON", Reply::json(QJsonObject{{"msg", "boom"}}, 500), -1000, "网络错误,请稍后再试", false,
         500},
        {"404", Reply::text("no", 404), -1000, "网络错误,请稍后再试", false, 404},
        {"200 bare number", Reply::text("12"), 0, "", true, 200},
    };
    for (const OutcomeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round registers the same path again and counts on the newest reply being the one
        // served.
        server->on("GET", rest("x"), c.reply);
        const Answers a = get("x");
        EXPECT_EQ(a.count, 1);
        EXPECT_EQ(status, c.status);
        if (c.code == 0) {
            EXPECT_FALSE(a.error.has_value());
        } else {
            // ASSERT, since the lines below read through the optional. A failure here leaves the
            // whole test, so later rows don't run.
            ASSERT_TRUE(a.error.has_value());
            EXPECT_EQ(a.error->code, c.code);
            EXPECT_EQ(a.error->domain, "com.quarlen.VNetworkFramework");
            EXPECT_EQ(a.error->localizedDescription, QString::fromUtf8(c.text));
        }
        // Undefined stands for "no JSON", which keeps it apart from a JSON null.
        EXPECT_EQ(!a.json.isUndefined(), c.hasJson);
    }
}

TEST_F(RequestLayer, NoConnectionIsANetworkError)
{
    // The port of a server that lived just for the inner block. Once it is gone nothing listens
    // there, so the connection is refused without relying on a fixed port number.
    quint16 port = 0;
    {
        FakeServer gone;
        port = gone.port();
    }
    Answers a;
    auto net = VNetworkFramework::create(QStringLiteral("http://127.0.0.1:%1/kvr/x").arg(port));
    net->startRequestToServer("GET", {}, a.block());
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    ASSERT_TRUE(a.error);
    EXPECT_EQ(a.error->code, -1000);
    // No HTTP reply came in, so the status stays 0. This tells a failed connection from the -1000
    // of a 404 or a 500.
    EXPECT_EQ(net->lastStatus(), 0);
}

TEST_F(RequestLayer, GetSendsNoBodyAndPostSendsJson)
{
    // Registered for any method, so the GET and the POST below both land here and can be compared
    // in order of arrival.
    server->on("*", rest("x"), Reply::json(QJsonObject{}));
    get("x", QJsonObject{{"dropped", 1}});
    Answers a;
    VNetworkFramework::create(ServerURL::getServerURL() + "x")
        ->startRequestToServer("POST", QJsonObject{{"k", "v"}, {"n", 3}}, a.block());
    ASSERT_TRUE(a.wait());
    const auto reqs = server->requestsTo(rest("x"));
    ASSERT_EQ(reqs.size(), 2);
    EXPECT_EQ(reqs[0].method, "GET");
    // The parameter given to the GET is dropped altogether: it must not turn up as a body.
    EXPECT_TRUE(reqs[0].body.isEmpty());
    EXPECT_EQ(reqs[1].method, "POST");
    EXPECT_EQ(reqs[1].header("Content-Type"), "application/json");
    EXPECT_EQ(reqs[1].json.toObject(), (QJsonObject{{"k", "v"}, {"n", 3}}));
}

TEST_F(RequestLayer, RestUrlsAreEscapedAndValuesKeepTheirText)
{
    // The route is written unescaped while the request goes out escaped, so the server matches on
    // the decoded path. rawPath further down shows what was really sent.
    server->on("GET", rest("mobile/blog/a b/中文"), Reply::json(QJsonObject{}));
    server->on("GET", rest("register/validateCode"), Reply::json(QJsonObject{}));
    get("mobile/blog/a b/中文");
    Answers a;
    // The value holds a space, an ampersand and an equals sign. They have to be escaped when the
    // value is appended, or "138 00&x=1" would split into a phoneNumber of "138 00" and a second
    // item x=1.
    VNetworkFramework::create(
        ServerURL::appendQueryValue(ServerURL::getSendIdentifyingCodeURL(), "138 00&x=1"))
        ->startRequestToServer("GET", {}, a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_EQ(server->requests().size(), 2);
    EXPECT_EQ(server->requests()[0].rawPath, "/kvr/mobile/blog/a%20b/%E4%B8%AD%E6%96%87");
    EXPECT_EQ(server->requests()[1].query.queryItemValue("phoneNumber", QUrl::FullyDecoded), "138 00&x=1");
    // Would be true if the ampersand had gone out bare.
    EXPECT_FALSE(server->requests()[1].query.hasQueryItem("x"));
}

TEST_F(RequestLayer, DotValuesStayOnePathSegment)
{
    // The dot is escaped twice on the wire. "." becomes %2E and its percent sign then becomes %25,
    // giving %252E. The server decodes once and sees %2E, which is the route registered here.
    server->on("GET", rest("mobile/user/%2E"), Reply::json(QJsonObject{}));
    server->on("GET", rest("mobile/user/%2E%2E"), Reply::json(QJsonObject{}));
    // URL handling removes "." and ".." as path segments, and may treat %2E the same way. Sent
    // plainly, "mobile/user/.." would shrink to "mobile/" and reach another resource.
    for (const QString &value : {QStringLiteral("."), QStringLiteral("..")}) {
        SCOPED_TRACE(value.toStdString());
        Answers a;
        VNetworkFramework::create(ServerURL::appendPath(ServerURL::getServerURL() + "mobile/user", value))
            ->startRequestToServer("GET", {}, a.block());
        ASSERT_TRUE(a.wait());
        EXPECT_FALSE(a.error);
    }
    ASSERT_EQ(server->requests().size(), 2);
    EXPECT_EQ(server->requests()[0].rawPath, "/kvr/mobile/user/%252E");
    EXPECT_EQ(server->requests()[1].rawPath, "/kvr/mobile/user/%252E%252E");
}

TEST_F(RequestLayer, ALargeReplyIsReadOffTheMainThreadAndAnsweredOnceOnIt)
{
    // Two megabytes whose raw tabs need the repair, which logs as it starts.
    const QByteArray body = "{\"s\":\"" + QByteArray(2 * 1024 * 1024, '\t') + "\"}";
    server->on("GET", rest("big"), Reply::text(body, 200, "application/json"));
    // Static because a Qt message handler is a plain function pointer, so its lambda can't capture
    // locals. Atomic because messages may come from a worker and from the main thread.
    static std::atomic<int> readOffMain;
    static std::atomic<int> readOnMain;
    // Statics outlive the test, so they are cleared here in case it runs more than once in a
    // process.
    readOffMain = 0;
    readOnMain = 0;
    // The log line that marks the repair shows which thread parses. Other messages are swallowed
    // while this handler is in place.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
            if (message.startsWith(QStringLiteral("-JSONValue failed")))
                ++(Dispatch::isMainThread() ? readOnMain : readOffMain);
        });
    bool answeredOnMain = false;
    Answers a;
    const RequestResultBlock block = a.block();
    VNetworkFramework::create(ServerURL::getServerURL() + "big")
        ->startRequestToServer("GET", {}, [&](const QJsonValue &json, const OptionalNetworkError &error) {
            // Notes the thread first, then passes the answer on to the block that wait() watches.
            answeredOnMain = Dispatch::isMainThread();
            block(json, error);
        });
    // The result is kept and the old handler put back before the ASSERT, which would otherwise
    // return from the test with this handler still installed.
    const bool answered = a.wait();
    qInstallMessageHandler(previous);
    ASSERT_TRUE(answered);
    EXPECT_EQ(a.count, 1);
    EXPECT_TRUE(answeredOnMain);
    EXPECT_FALSE(a.error);
    // The repair turns each raw tab into four characters: 2 MiB of tabs come out as 8 MiB of text.
    EXPECT_EQ(a.json.toObject().value("s").toString().size(), 8 * 1024 * 1024);
    // One parse in all, on a worker. A parse on the main thread would block it for the whole
    // length of the body.
    EXPECT_EQ(readOffMain, 1);
    EXPECT_EQ(readOnMain, 0);
}

// The head of a reply that is no JSON goes to the log with its control
// characters written as escapes: nothing of it drives the terminal.
TEST_F(RequestLayer, AReplyInTheLogCarriesNoControlCharacters)
{
    // The body mixes escape sequences, a bell, CR LF, and two characters beyond ASCII: the bytes
    // C2 9B are U+009B, a control character, and E2 80 AE are U+202E, which reverses the text
    // direction.
    server->on("GET", rest("odd"),
               Reply::text("<html>\x1b]0;owned\x07\x1b[2J\r\nbye\xc2\x9b\xe2\x80\xae</html>", 200,
                           "application/json"));
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
            if (message.startsWith(QStringLiteral("-JSONValue failed")))
                logged << message;
        });
    get("odd");
    qInstallMessageHandler(previous);
    ASSERT_FALSE(logged.isEmpty());
    // Everything after the first "JSON:" in the message, up to its end.
    const QString reply = logged.first().section(QStringLiteral("JSON:"), 1);
    EXPECT_EQ(reply, QStringLiteral("<html>\\x1b]0;owned\\x07\\x1b[2J\\r\\nbye\\x9b\\u202e</html>"));
}

// 302 is kept apart as the sign that the session has lapsed. The other redirect codes tried here
// are followed without the caller noticing.
TEST_F(RequestLayer, RedirectsOtherThan302AreFollowed)
{
    server->on("GET", rest("old"), Reply::redirect(301, server->baseUrl("kvr/new")));
    server->on("GET", rest("new"), Reply::json(QJsonObject{{"moved", true}}));
    // A 307 demands the same method and body again, so the repeat must still be a POST with its
    // JSON.
    server->on("POST", rest("post-old"), Reply::redirect(307, server->baseUrl("kvr/post-new")));
    server->on("POST", rest("post-new"), Reply::json(QJsonObject{{"kept", true}}));
    const Answers a = get("old");
    EXPECT_FALSE(a.error);
    EXPECT_TRUE(a.json.toObject().value("moved").toBool());

    Answers b;
    VNetworkFramework::create(ServerURL::getServerURL() + "post-old")
        ->startRequestToServer("POST", QJsonObject{{"k", 1}}, b.block());
    ASSERT_TRUE(b.wait());
    EXPECT_FALSE(b.error);
    ASSERT_EQ(server->countOf(rest("post-new"), "POST"), 1);
    EXPECT_EQ(server->requestsTo(rest("post-new")).first().json.toObject().value("k").toInt(), 1);
}

TEST_F(RequestLayer, UploadsRedirectedBy307Or308AreSentAgainWhole)
{
    // Following a 308 means sending the multipart body a second time from its start. If the file
    // data had been used up by the first send, the parts checked below would be short or missing.
    server->on("POST", rest("upload"), Reply::redirect(308, server->baseUrl("kvr/upload-new")));
    server->on("POST", rest("upload-new"), Reply::dataFile("net/upload_two_files.json"));
    const Uploaded u = upload({writeTmpFile("a.png", "PNG"), writeTmpFile("b.pdf", "PDF")});
    EXPECT_EQ(u.count, 1);
    EXPECT_FALSE(u.error);
    EXPECT_EQ(u.files.size(), 2);
    ASSERT_EQ(server->countOf(rest("upload-new"), "POST"), 1);
    const auto parts = server->requestsTo(rest("upload-new")).first().parts;
    ASSERT_EQ(parts.size(), 2);
    // The second part is checked because a body resumed midway would lose or shift the later parts
    // first.
    EXPECT_EQ(parts[1].name, "file1");
    EXPECT_EQ(parts[1].data, "PDF");

    // The same for the single upload, whose body is the bare file: the bytes and the Content-Type
    // must both survive the redirect.
    server->on("POST", rest("mobile/attachment/fileUpload"),
               Reply::redirect(307, server->baseUrl("kvr/single-new")));
    server->on("POST", rest("single-new"), Reply::json(QJsonObject{{"id", 5}}));
    Answers a;
    VNetworkFramework::create(ServerURL::getUploadFileURL())
        ->uploadSingleFileWithBinary(writeTmpFile("c.jpg", "raw-bytes"), a.block());
    ASSERT_TRUE(a.wait());
    EXPECT_FALSE(a.error);
    const auto single = server->requestsTo(rest("single-new"));
    ASSERT_EQ(single.size(), 1);
    // The type is built as "image/" plus the extension, hence image/jpg and not the registered
    // image/jpeg.
    EXPECT_EQ(single.first().header("Content-Type"), "image/jpg");
    EXPECT_EQ(single.first().body, "raw-bytes");
}

TEST_F(RequestLayer, ARedirectLoopEndsInOneError)
{
    // The address redirects to itself, so only a limit in the client can end the request.
    server->on("POST", rest("loop"), Reply::redirect(307, server->baseUrl("kvr/loop")));
    Answers a;
    auto net = VNetworkFramework::create(ServerURL::getServerURL() + "loop");
    net->startRequestToServer("POST", QJsonObject{{"k", 1}}, a.block());
    ASSERT_TRUE(a.wait());
    // Gives a second answer time to arrive before the count is checked.
    drainEvents();
    EXPECT_EQ(a.count, 1);
    ASSERT_TRUE(a.error);
    EXPECT_EQ(a.error->localizedDescription, kNetworkText);
    EXPECT_EQ(net->lastStatus(), 307);
    // The first send plus 50 followed redirects; the 51st reply is over the limit and becomes the
    // error.
    EXPECT_EQ(server->countOf(rest("loop"), "POST"), 51);
}

TEST_F(RequestLayer, FourRedirects302GiveThreeReloginsThenNetworkError)
{
    logIn("zhang", "secret");
    // A single reply, so each send gets a 302 again, however many logins succeed.
    server->on("GET", rest("x"), Reply::redirect(302, server->baseUrl("kvr/login-page")));
    server->on("POST", rest("mobilelogin"), Reply::json(loginReply()));
    const Answers a = get("x");
    EXPECT_EQ(a.count, 1);
    ASSERT_TRUE(a.error);
    EXPECT_EQ(a.error->code, -1000);
    EXPECT_EQ(a.error->localizedDescription, kNetworkText);
    // The first three 302s each lead to a login and a repeat; the fourth ends the call. That makes
    // 1 + 3 sends and 3 logins.
    EXPECT_EQ(server->countOf(rest("x")), 4);
    EXPECT_EQ(server->countOf(rest("mobilelogin")), 3);
    // The redirect's target is not fetched: a 302 is taken as a signal and not as an address.
    EXPECT_EQ(server->countOf(rest("login-page")), 0);
    EXPECT_EQ(status, 302);
    // Sends of the request itself. The three logins in between are not part of this number.
    EXPECT_EQ(sends, 4);
    const auto login = server->requestsTo(rest("mobilelogin")).first().json.toObject();
    // The new login repeats the name and password that logIn() was given.
    EXPECT_EQ(login.value("username").toString(), "zhang");
    EXPECT_EQ(login.value("password").toString(), "secret");
}

TEST_F(RequestLayer, ReloginThenRepeatSucceeds)
{
    logIn("zhang", "secret");
    // A list is served in turn: the first send meets the lapsed session, the repeat gets the JSON.
    server->on("GET", rest("x"),
               QList<Reply>{Reply::redirect(302, "/elsewhere"), Reply::json(QJsonObject{{"ok", 1}})});
    server->on("POST", rest("mobilelogin"), Reply::json(loginReply()).cookie("SESSION", "s2"));
    const Answers a = get("x");
    EXPECT_FALSE(a.error);
    EXPECT_EQ(a.json.toObject().value("ok").toInt(), 1);
    ASSERT_EQ(server->countOf(rest("x")), 2);
    // The repeat carries the new session's cookie.
    EXPECT_EQ(server->requestsTo(rest("x")).at(1).cookies.value("SESSION"), "s2");
}

TEST_F(RequestLayer, RequestsThatLapseTogetherShareOneLogin)
{
    logIn("zhang", "secret");
    // One login has to serve all the requests below. Those that meet a 302 while it is running
    // must wait for it and then repeat.
    server->on("POST", rest("mobilelogin"), Reply::json(loginReply()));
    constexpr int kRequests = 20;
    std::vector<Answers> answers(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        const QString path = QStringLiteral("x%1").arg(i);
        server->on("GET", rest(path),
                   QList<Reply>{Reply::redirect(302, "/elsewhere"), Reply::json(QJsonObject{{"n", i}})});
        VNetworkFramework::create(ServerURL::getServerURL() + path)
            ->startRequestToServer("GET", {}, answers[i].block());
    }
    // Waits for the slowest request, because a check after the first answer would miss a later
    // login.
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(answers.begin(), answers.end(), [](const Answers &a) { return a.count > 0; });
    }));
    drainEvents();
    // Twenty lapsed requests, one login.
    EXPECT_EQ(server->countOf(rest("mobilelogin")), 1);
    for (int i = 0; i < kRequests; ++i) {
        EXPECT_EQ(answers[i].count, 1) << i;
        EXPECT_FALSE(answers[i].error) << i;
        // Each path answers with its own number, so a mix-up among the waiting requests would show
        // here.
        EXPECT_EQ(answers[i].json.toObject().value("n").toInt(), i);
    }

    // When a login fails, every request waiting on it answers once with its
    // 302; none logs in twice.
    server->on("POST", rest("mobilelogin"), Reply::json(QJsonObject{{"msg", "密码错误"}}, 201));
    std::vector<Answers> failed(5);
    for (int i = 0; i < 5; ++i) {
        const QString path = QStringLiteral("y%1").arg(i);
        // A single 302, with no good reply behind it, since no repeat is expected after a failed
        // login.
        server->on("GET", rest(path), Reply::redirect(302, "/elsewhere"));
        VNetworkFramework::create(ServerURL::getServerURL() + path)
            ->startRequestToServer("GET", {}, failed[i].block());
    }
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(failed.begin(), failed.end(), [](const Answers &a) { return a.count > 0; });
    }));
    drainEvents();
    // The count runs on from the first half, which left it at 1. The five requests add at least
    // one login and at most five, as one whose 302 arrives after a failure may still try for
    // itself. So the range is 2 to 6.
    EXPECT_GE(server->countOf(rest("mobilelogin")), 2);
    EXPECT_LE(server->countOf(rest("mobilelogin")), 1 + 5);
    for (const Answers &a : failed) {
        EXPECT_EQ(a.count, 1);
        ASSERT_TRUE(a.error);
        EXPECT_EQ(a.error->code, -1000);
    }
}

TEST_F(RequestLayer, FailedReloginAnswersOnceWithThe302Error)
{
    logIn("zhang", "wrong");
    server->on("GET", rest("x"), Reply::redirect(302, "/elsewhere"));
    // A 201 with msg counts as a failed login, just as it is an error for any REST call.
    server->on("POST", rest("mobilelogin"), Reply::json(QJsonObject{{"msg", "密码错误"}}, 201));
    const Answers a = get("x");
    EXPECT_EQ(a.count, 1);
    ASSERT_TRUE(a.error);
    // The caller gets the error of its own 302, not the login's -998 or its message.
    EXPECT_EQ(a.error->code, -1000);
    EXPECT_EQ(a.error->localizedDescription, kNetworkText);
    // No repeat: without a new session it would just meet the 302 again.
    EXPECT_EQ(server->countOf(rest("x")), 1);
    EXPECT_EQ(server->countOf(rest("mobilelogin")), 1);
}

TEST_F(RequestLayer, A302WithNobodyLoggedInIsNotRetried)
{
    // No logIn() came before, so there are no credentials to log in with and the 302 becomes the
    // error at once.
    server->on("GET", rest("x"), Reply::redirect(302, "/elsewhere"));
    const Answers a = get("x");
    EXPECT_EQ(a.count, 1);
    ASSERT_TRUE(a.error);
    EXPECT_EQ(a.error->code, -1000);
    EXPECT_EQ(server->countOf(rest("mobilelogin")), 0);
}

// A login that answered its own 302 with another login would go round in circles, even with
// credentials at hand.
TEST_F(RequestLayer, A302ToTheLoginItselfIsNotRetried)
{
    logIn("zhang", "secret");
    server->on("POST", rest("mobilelogin"), Reply::redirect(302, "/elsewhere"));
    Answers a;
    auto net = VNetworkFramework::create(ServerURL::getLoginToRESTServerURL());
    net->loginToRestServer(QJsonObject{{"username", "zhang"}}, a.block());
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    ASSERT_TRUE(a.error);
    EXPECT_EQ(a.error->code, -1000);
    EXPECT_EQ(net->lastStatus(), 302);
    // The server saw one POST, yet the count is 0: a login doesn't go through the counted sends.
    EXPECT_EQ(net->sendCount(), 0);
    EXPECT_EQ(server->countOf(rest("mobilelogin")), 1);
}

TEST_F(RequestLayer, LoginKeepsTheNsidCookieAndChatUrlsCarryIt)
{
    // The second cookie holds an escaped value, to show that it is decoded once for storage and
    // escaped again for the URL.
    server->on("POST", rest("mobilelogin"),
               Reply::json(loginReply()).cookie("JSESSIONID", "j1").cookie("nsid", "a%2Bb%3D"));
    Answers login;
    VNetworkFramework::create(ServerURL::getLoginToRESTServerURL())
        ->loginToRestServer(QJsonObject{{"username", "u"}}, login.block());
    ASSERT_TRUE(login.wait());
    EXPECT_FALSE(login.error);
    // %2B and %3D are decoded, so the stored id is the plain "a+b=".
    EXPECT_EQ(Common::getChatSessionID(), "a+b=");

    server->on("GET", "/api/findMyGroup", Reply::json(QJsonArray{}));
    Answers chat;
    VNetworkFramework::create(ServerURL::appendQueryValue(ServerURL::getJoinedGroupChatListURL(), "技术"))
        ->startRequestToChatServer("GET", {}, chat.block());
    ASSERT_TRUE(chat.wait());
    EXPECT_FALSE(chat.error);
    ASSERT_EQ(server->countOf("/api/findMyGroup"), 1);
    const auto req = server->requestsTo("/api/findMyGroup").first();
    // The suffix ends the URL, after the query value.
    EXPECT_TRUE(req.rawQuery.endsWith(";nsid=a%2Bb%3D")) << req.rawQuery.toStdString();
    // The whole query, decoded, must be the value followed by the suffix. The suffix is added
    // after the value was escaped, so its semicolon stays a separator.
    EXPECT_EQ(QUrl::fromPercentEncoding(req.rawQuery.toUtf8()), QString("name=技术;nsid=a+b="));
}

TEST_F(RequestLayer, LoginDeletesEveryEarlierCookieAndAFailedLoginKeepsTheChatSession)
{
    // An id from an earlier session, which the failed login below must leave alone.
    Common::setChatSessionID("old");
    // Plants a cookie in the client, so there is one that the login has to throw away.
    server->on("GET", rest("set"), Reply::json(QJsonObject{}).cookie("stale", "1"));
    get("set");
    // The refusal also carries an nsid. It must not be taken over, since only a successful login
    // may change the chat session.
    server->on("POST", rest("mobilelogin"),
               Reply::json(QJsonObject{{"msg", "no"}}, 201).cookie("nsid", "new"));
    Answers login;
    VNetworkFramework::create(ServerURL::getLoginToRESTServerURL())
        ->loginToRestServer(QJsonObject{}, login.block());
    ASSERT_TRUE(login.wait());
    ASSERT_TRUE(login.error);
    EXPECT_EQ(login.error->code, -998);
    EXPECT_EQ(Common::getChatSessionID(), "old");
    // The cookies are cleared before the login is sent, not after it succeeds, so even this failed
    // login went out without the old one.
    EXPECT_FALSE(server->requestsTo(rest("mobilelogin")).first().cookies.contains("stale"));
}

// The suffix has to be built anew for each send. Were it fixed when the request is created, the
// repeat after the login would still carry the old id.
TEST_F(RequestLayer, ChatRequestAfterReloginUsesTheNewSessionId)
{
    logIn("zhang", "secret");
    Common::setChatSessionID("first");
    server->on("POST", "/api/smessage", QList<Reply>{Reply::redirect(302, "/x"), Reply::json(QJsonObject{})});
    server->on("POST", rest("mobilelogin"), Reply::json(loginReply()).cookie("nsid", "second"));
    Answers a;
    VNetworkFramework::create(ServerURL::getSendSingleChatURL())
        ->startRequestToChatServer("POST", QJsonObject{{"content", "hi"}}, a.block());
    ASSERT_TRUE(a.wait());
    EXPECT_FALSE(a.error);
    const auto reqs = server->requestsTo("/api/smessage");
    ASSERT_EQ(reqs.size(), 2);
    // This URL has no query, so the suffix ends up in the path. The route above is registered
    // without it and is still matched.
    EXPECT_EQ(reqs[0].path, "/api/smessage;nsid=first");
    EXPECT_EQ(reqs[1].path, "/api/smessage;nsid=second");
}

TEST_F(RequestLayer, StartedOnAWorkerThreadAnswersOnTheMainThread)
{
    server->on("GET", rest("x"), Reply::json(QJsonObject{}));
    bool onMain = false;
    int count = 0;
    const QString url = ServerURL::getServerURL() + "x";
    // The request is created and started inside the worker; the answer must change threads before
    // the callback runs.
    Dispatch::global([url, &onMain, &count] {
        VNetworkFramework::create(url)->startRequestToServer("GET", {},
                                                             [&](const QJsonValue &, const auto &) {
                                                                 onMain = Dispatch::isMainThread();
                                                                 ++count;
                                                             });
    });
    WAIT_FOR(count > 0);
    EXPECT_TRUE(onMain);
}

TEST_F(RequestLayer, BatchUploadNamesItsPartsInOrder)
{
    const QStringList paths{writeTmpFile("a.png", "PNG"), writeTmpFile("b.pdf", "PDF"),
                            writeTmpFile("c.txt", "T")};
    // The reply describes two files though three are sent. The result is read from the reply, not
    // from the list of paths.
    server->on("POST", rest("upload"), Reply::dataFile("net/upload_two_files.json"));
    const Uploaded u = upload(paths);
    EXPECT_EQ(u.count, 1);
    EXPECT_FALSE(u.error);
    const auto &files = u.files;
    const auto parts = server->requestsTo(rest("upload")).first().parts;
    ASSERT_EQ(parts.size(), 3);
    const char *names[] = {"file0", "file1", "file2"};
    const char *fileNames[] = {"a.png", "b.pdf", "c.txt"};
    // The contents are not real PNG or PDF data, so the types must come from the file names.
    const char *types[] = {"image/png", "application/pdf", "text/plain"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[i].name, names[i]);
        EXPECT_EQ(parts[i].fileName, fileNames[i]);
        EXPECT_EQ(parts[i].contentType, types[i]);
    }
    EXPECT_EQ(parts[1].data, "PDF");

    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0]->strID, "101");
    EXPECT_EQ(files[0]->strFileType, "image");
    EXPECT_EQ(files[0]->strDomain, "http://files.example.com/");
    EXPECT_EQ(files[0]->strURL, "img/a.png");
    EXPECT_EQ(files[0]->strMidURL, "img/a-mid.png");
    EXPECT_EQ(files[0]->strMinURL, "img/a-min.png");
    EXPECT_EQ(files[1]->strID, "102");
    EXPECT_EQ(files[1]->strURL, "doc/b.pdf");
    // isNull() is the stricter check: a null QString also compares equal to "", so the domain
    // check below would accept either.
    EXPECT_TRUE(files[1]->strMidURL.isNull());
    EXPECT_EQ(files[1]->strDomain, "");
}

TEST_F(RequestLayer, BatchUploadFailures)
{
    const QStringList paths{writeTmpFile("a.png", "PNG")};
    // One refusal of a batch upload. Unlike the plain calls, a 200 with valid JSON still fails
    // here unless it is an array with something in it.
    struct Case
    {
        const char *name;
        Reply reply;
        int code;
        QString text;
    } cases[] = {
        {"empty array", Reply::json(QJsonArray{}), -998, "数据异常,请稍后再试"},
        {"object", Reply::json(QJsonObject{{"a", 1}}), -998, "数据异常,请稍后再试"},
        {"201 msg", Reply::json(QJsonObject{{"msg", "太大"}}, 201), -998, "太大"},
        {"not JSON", Reply::text("nope"), -999, kAccessText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", rest("upload"), c.reply);
        const Uploaded u = upload(paths);
        EXPECT_EQ(u.count, 1);
        EXPECT_TRUE(u.files.isEmpty());
        ASSERT_TRUE(u.error);
        EXPECT_EQ(u.error->code, c.code);
        EXPECT_EQ(u.error->localizedDescription, c.text);
    }

    // A server error and a missing file pass on the client's own error.
    server->on("POST", rest("upload"), Reply::text("x", 500));
    // The first list reaches the server and meets the 500; the second fails over the file itself.
    // For a plain call the same 500 would be -1000 in the class's own domain.
    for (const QStringList &p : {paths, QStringList{"/nonexistent/file.png"}}) {
        const Uploaded u = upload(p);
        EXPECT_EQ(u.count, 1);
        ASSERT_TRUE(u.error);
        EXPECT_NE(u.error->domain, "com.quarlen.VNetworkFramework");
        EXPECT_FALSE(u.error->localizedDescription.isEmpty());
    }
}

TEST_F(RequestLayer, SingleUploadSendsTheFileAsImageOfItsExtension)
{
    // The extension is in capitals on purpose: the type sent must be in lower case.
    const QString path = writeTmpFile("a.PNG", "raw-bytes");
    // With 201, this reply would be -998 for a plain call.
    server->on("POST", rest("mobile/attachment/fileUpload"), Reply::json(QJsonObject{{"id", 5}}, 201));
    Answers a;
    VNetworkFramework::create(ServerURL::getUploadFileURL())->uploadSingleFileWithBinary(path, a.block());
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    EXPECT_FALSE(a.error); // any 2xx with JSON is success here
    EXPECT_EQ(a.json.toObject().value("id").toInt(), 5);
    const auto req = server->requestsTo(rest("mobile/attachment/fileUpload")).first();
    EXPECT_EQ(req.header("Content-Type"), "image/png");
    EXPECT_EQ(req.body, "raw-bytes");
}

// A reply that goes on with no length and no end ends at its kind's bound:
// the call fails once, and the client ends the transfer.
TEST_F(RequestLayer, AReplyPastItsBoundEndsTheTransferAndFails)
{
    const QByteArray piece(256 * 1024, 'x');
    struct Case
    {
        const char *name;
        // Starts one kind of call and ties its answer to the given Answers, so the loop below
        // stays the same for every kind.
        std::function<void(Answers &)> start;
    } cases[] = {
        {"rest",
         [](Answers &a) {
             VNetworkFramework::create(ServerURL::getServerURL() + "upload")
                 ->startRequestToServer("GET", {}, a.block());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No end: only the client's abort stops it.
        server->on("*", rest("upload"), Reply::text("[\"", 200, "application/json").streamed(piece, -1, 1));
        // The counter runs on over the server's life, so the check compares it with its value
        // before the call.
        const int cut = server->streamsCut();
        Answers a;
        c.start(a);
        ASSERT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        ASSERT_TRUE(a.error);
        EXPECT_EQ(a.error->code, NetworkError::kReplyTooLarge);
        EXPECT_EQ(a.error->localizedDescription, "服务器返回的数据过大,请稍后再试");
        // The server notices the closed connection some time after the client has answered, so
        // this waits instead of checking at once.
        WAIT_FOR(server->streamsCut() == cut + 1);
    }
}

// A reply that trickles, each byte in time for the idle timeout, ends at the
// call's deadline as a failure.
TEST_F(RequestLayer, AReplyThatTricklesEndsAtTheCallsDeadline)
{
    // Shortened before any call starts, or the test would have to sit out the normal deadlines.
    // Both keys are set because plain calls and uploads are tried.
    AppConfig::setOverride("net/call_deadline_ms", 300);
    AppConfig::setOverride("net/upload_deadline_ms", 300);
    const QStringList files{writeTmpFile("a.png", "PNG")};
    // Blanks after the opening bracket are legal JSON that is still incomplete, so the reply can't
    // fail as malformed before the deadline.
    server->on("*", rest("slow"), Reply::text("[", 200, "application/json").streamed(" ", -1, 20));
    const QString url = ServerURL::getServerURL() + "slow";
    // The plain, chat, single upload and batch upload calls, each of which must keep to a
    // deadline.
    const std::function<void(Answers &)> starts[] = {
        [url](Answers &a) { VNetworkFramework::create(url)->startRequestToServer("GET", {}, a.block()); },
        [url](Answers &a) {
            VNetworkFramework::create(url)->startRequestToChatServer("POST", QJsonObject{}, a.block());
        },
        [url, files](Answers &a) {
            VNetworkFramework::create(url)->uploadSingleFileWithBinary(files.first(), a.block());
        },
        [url, files](Answers &a) {
            // The batch callback hands over files instead of JSON. The wrapper drops them and
            // passes an empty value with the error, so all four fit the same Answers.
            VNetworkFramework::create(url)->uploadBatchFileToServer(
                files,
                [block = a.block()](const auto &, const OptionalNetworkError &e) { block(QJsonValue(), e); });
        },
    };
    for (const auto &start : starts) {
        const int cut = server->streamsCut();
        Answers a;
        start(a);
        ASSERT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        ASSERT_TRUE(a.error);
        // The deadline has a code of its own, apart from the -1000 of other network failures.
        EXPECT_EQ(a.error->code, NetworkError::kTimedOut);
        EXPECT_EQ(a.error->localizedDescription, "服务器响应超时,请稍后再试");
        // Answering the caller is not enough: the transfer must be closed too, or the endless
        // reply would go on in the background.
        WAIT_FOR(server->streamsCut() == cut + 1);
    }
}
