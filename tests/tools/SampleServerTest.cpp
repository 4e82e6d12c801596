#include "SampleServer.h"

#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/ChatContentVo.h"
#include "core/model/CommentVo.h"
#include "core/model/DepartmentVo.h"
#include "core/model/SendChatVo.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ServerProviderChat.h"
#include "net/provider/ServerProviderComment.h"
#include "net/provider/ServerProviderMessage.h"
#include "net/provider/ServerProviderRegister.h"
#include "net/provider/ServerProviderSession.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/AppConfig.h"
#include "support/NetTest.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;
using namespace kerav::test;
using kerav::sample::SampleServer;

namespace {

// The sample server with the shipped data behind the app's three bases, as
// scripts/run sets them.
class SampleServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.load(QStringLiteral(KERAV_SAMPLE_DATA), &error)) << error.toStdString();
        AppConfig::setOverride(QStringLiteral("rest_base"), server.baseUrl(QStringLiteral("kvr/")));
        AppConfig::setOverride(QStringLiteral("chat_base"), server.baseUrl());
        AppConfig::setOverride(QStringLiteral("static_base"), server.baseUrl(QStringLiteral("kerav-app/")));
        ServerURL::initServerURL();
        Common::resetSession();
        VNetworkFramework::deleteCookies();
    }
    void TearDown() override
    {
        drainEvents();
        Common::resetSession();
        VNetworkFramework::setReloginHandler({});
        AppConfig::clearOverrides();
        ServerURL::initServerURL();
    }

    QJsonValue get(const QString &url) { return call(QStringLiteral("GET"), url); }
    QJsonValue post(const QString &url, const QJsonObject &body)
    {
        return call(QStringLiteral("POST"), url, body);
    }
    QJsonValue call(const QString &method, const QString &url, const QJsonValue &body = QJsonValue())
    {
        Answers a;
        VNetworkFramework::create(url)->startRequestToServer(method, body, a.block());
        EXPECT_TRUE(a.wait());
        EXPECT_FALSE(a.error.has_value()) << method.toStdString() << ' ' << url.toStdString() << ": "
                                          << (a.error ? a.error->localizedDescription.toStdString() : "");
        return a.json;
    }
    QString rest(const QString &path) const { return server.baseUrl(QStringLiteral("kvr/") + path); }
    QString chat(const QString &path) const { return server.baseUrl(QStringLiteral("api/") + path); }

    void logIn(const QString &name, const QString &password)
    {
        InfoAnswers login;
        ServerProvider::loginToRestServer(name, password, login.block());
        ASSERT_TRUE(login.wait());
        ASSERT_TRUE(login.info->bSuccess) << login.info->strErrorMsg.toStdString();
        auto user = std::make_shared<UserVo>();
        user->strUserID = login.info->data2.toString();
        Common::setCurrentUserVo(user);
    }

    // Every page of a list, in order, until one says it is the last; fails
    // on a list that does not end or repeats a record.
    QList<QJsonObject> allPages(const QString &url, QJsonObject body)
    {
        QList<QJsonObject> records;
        QSet<QString> ids;
        for (int page = 1; page <= 50; ++page) {
            body.insert(QStringLiteral("pageInfo"),
                        QJsonObject{{QStringLiteral("pageNumber"), page},
                                    {QStringLiteral("pageSize"), QStringLiteral("3")}});
            const QJsonObject reply = post(url, body).toObject();
            for (const QJsonValue &item : reply.value(QStringLiteral("content")).toArray()) {
                const QString id = item[QStringLiteral("id")].toVariant().toString();
                EXPECT_FALSE(ids.contains(id)) << url.toStdString() << " repeats " << id.toStdString();
                ids.insert(id);
                records.append(item.toObject());
            }
            if (reply.value(QStringLiteral("lastPage")).toBool()) {
                EXPECT_EQ(records.size(), reply.value(QStringLiteral("totalElements")).toInt())
                    << url.toStdString();
                return records;
            }
        }
        ADD_FAILURE() << url.toStdString() << " never ends";
        return records;
    }

    // The detail a share of a list opens: by its kind, as the share detail asks.
    QString shareDetail(const QJsonObject &share) const
    {
        const QString id = share[QStringLiteral("id")].toVariant().toString();
        if (share[QStringLiteral("isSignup")].toInt() == 1)
            return rest(QStringLiteral("mobile/3.0/activity/") + id);
        if (share[QStringLiteral("type")].toString() == QLatin1String("qa"))
            return rest(QStringLiteral("mobile/3.0/question/") + id);
        return rest(QStringLiteral("mobile/blog/") + id);
    }
    QJsonObject userDetail(const QString &id)
    {
        return get(rest(QStringLiteral("mobile/webUser/userDetail/") + id))[QStringLiteral("userInfo")]
            .toObject();
    }

    SampleServer server;
};

TEST_F(SampleServerTest, SampleAccountLogsInAndHasItsDetail)
{
    ASSERT_FALSE(server.loginName().isEmpty());
    InfoAnswers login;
    ServerProvider::loginToRestServer(server.loginName(), server.password(), login.block());
    ASSERT_TRUE(login.wait());
    ASSERT_TRUE(login.info->bSuccess) << login.info->strErrorMsg.toStdString();
    EXPECT_FALSE(Common::getChatSessionID().isEmpty());
    EXPECT_EQ(Common::getServerAppVersion(), QStringLiteral(KERAV_VERSION));
    EXPECT_TRUE(Common::getInfoCompleteState());

    const QString id = login.info->data2.toString();
    const QJsonValue detail = get(ServerURL::getUserDetailURL() + QLatin1Char('/') + id);
    const QJsonObject user = detail[QStringLiteral("userInfo")].toObject();
    EXPECT_EQ(user.value(QStringLiteral("id")).toVariant().toString(), id);
    EXPECT_EQ(user.value(QStringLiteral("loginName")).toString(), server.loginName());
}

TEST_F(SampleServerTest, WrongPasswordIsRefusedWithTheServersText)
{
    InfoAnswers login;
    ServerProvider::loginToRestServer(server.loginName(), QStringLiteral("wrong"), login.block());
    ASSERT_TRUE(login.wait());
    EXPECT_FALSE(login.info->bSuccess);
    EXPECT_EQ(login.info->strErrorMsg, QStringLiteral("用户名或密码错误"));
    EXPECT_TRUE(Common::getChatSessionID().isEmpty());
}

TEST_F(SampleServerTest, CompanyListHasCompanies)
{
    InfoAnswers companies;
    ServerProvider::getAllCompanyList(companies.block());
    ASSERT_TRUE(companies.wait());
    ASSERT_TRUE(companies.info->bSuccess);
    const auto list = listOf<DepartmentVo>(companies.info->data);
    ASSERT_FALSE(list.isEmpty());
    for (const auto &company : list) {
        EXPECT_FALSE(company->strDepartmentID.isEmpty());
        EXPECT_FALSE(company->strDepartmentName.isEmpty());
    }
}

// A table of its own exercises how routes fit requests.
TEST(SampleRoutes, FirstFittingRouteAnswers)
{
    QTemporaryDir dir;
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("a.json"), R"({"which":"a"})");
    write(QStringLiteral("routes.json"), R"({"routes": [
        {"method": "GET", "path": "/kvr/check", "query": {"name": "138"}, "json": {"code": "true"}},
        {"method": "GET", "path": "/kvr/check", "json": {"code": "false"}},
        {"method": "POST", "path": "/kvr/login", "body": {"username": "u", "id": "7"}, "file": "a.json"},
        {"path": "/kvr/img/*", "status": 201, "json": {"any": true}}
    ]})");
    SampleServer server;
    QString error;
    ASSERT_TRUE(server.load(dir.path(), &error)) << error.toStdString();

    struct Case
    {
        QString method;
        QString path;
        QByteArray body;
        int status;
        QByteArray reply;
    };
    const QList<Case> cases = {
        {"GET", "kvr/check?name=138", {}, 200, R"({"code":"true"})"},
        {"GET", "kvr/check?name=139", {}, 200, R"({"code":"false"})"},
        {"POST", "kvr/login", R"({"username":"u","id":7})", 200, R"({"which":"a"})"},
        {"POST", "kvr/login", R"({"username":"v","id":7})", 404, R"({"msg":"no sample reply"})"},
        {"GET", "kvr/img/1/2.png;jsessionid=x", {}, 201, R"({"any":true})"},
        {"GET", "kvr/other", {}, 404, R"({"msg":"no sample reply"})"},
    };
    QNetworkAccessManager manager;
    for (const Case &c : cases) {
        SCOPED_TRACE((c.method + QLatin1Char(' ') + c.path).toStdString());
        QNetworkRequest request(QUrl(server.baseUrl(c.path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(
            c.method == QLatin1String("GET") ? manager.get(request) : manager.post(request, c.body));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status);
        EXPECT_EQ(reply->readAll(), c.reply);
    }
}

TEST_F(SampleServerTest, PicturesTheDataNamesAreServed)
{
    // The shares' pictures have no route of their own; every picture address
    // gets a picture, and different addresses get different ones.
    QNetworkAccessManager manager;
    QList<QImage> pictures;
    for (const char *path : {"upload/img/ride1-mid.jpg", "upload/img/ride2-mid.jpg"}) {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(server.baseUrl(path)))));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << path;
        pictures << QImage::fromData(reply->readAll());
        EXPECT_FALSE(pictures.last().isNull()) << path;
    }
    EXPECT_NE(pictures.at(0), pictures.at(1));
    // Anything else without a route is still missing.
    std::unique_ptr<QNetworkReply> other(
        manager.get(QNetworkRequest(QUrl(server.baseUrl("upload/notes.txt")))));
    ASSERT_TRUE(waitForSignal(other.get(), &QNetworkReply::finished));
    EXPECT_EQ(other->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

// Every sample person has a face and every fixture its teams' badges: the
// records name them and the server draws each kind as itself.
TEST_F(SampleServerTest, EveryPersonHasAFaceAndEveryFixtureItsBadges)
{
    const auto records = [](const char *name) {
        QFile file(QStringLiteral(KERAV_SAMPLE_DATA "/records/") + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return QJsonDocument::fromJson(file.readAll()).array();
    };
    QNetworkAccessManager manager;
    const auto picture = [&](const QString &address) {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
        EXPECT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        return QImage::fromData(reply->readAll());
    };
    QSet<QString> faces;
    for (const QJsonValue &user : records("users.json")) {
        const QString path = user[QStringLiteral("userImgUrl")].toString();
        ASSERT_FALSE(path.isEmpty()) << user[QStringLiteral("userName")].toString().toStdString();
        const QImage face = picture(server.baseUrl(path.mid(1)));
        ASSERT_FALSE(face.isNull()) << path.toStdString();
        EXPECT_EQ(face.width(), face.height()) << "a face is square";
        faces.insert(path);
    }
    EXPECT_EQ(faces.size(), records("users.json").size()) << "each person a face of their own";
    for (const QJsonValue &fixture : records("fixtures.json"))
        for (const char *flag : {"flag1", "flag2"}) {
            const QString address = fixture[QLatin1String(flag)].toString();
            // Sent whole: the app takes the address as it comes.
            ASSERT_TRUE(address.startsWith(QLatin1String("http://sample-server/upload/img/logo-")))
                << address.toStdString();
        }
    const QImage poster = picture(server.baseUrl("upload/img/act-gala-mid.jpg"));
    EXPECT_GT(poster.width(), poster.height()) << "a poster is wide";
}

TEST(SampleRoutes, MissingReplyFileIsReportedAtLoad)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("routes.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"routes": [{"path": "/kvr/x", "file": "gone.json"}]})");
    f.close();
    SampleServer server;
    QString error;
    EXPECT_FALSE(server.load(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("gone.json")));
}

} // namespace

namespace {

TEST_F(SampleServerTest, ListsEndAndEveryListedRecordHasItsDetail)
{
    logIn(server.loginName(), server.password());
    struct List
    {
        const char *path;
        QJsonObject body;
        enum { Shares, Users, Notices } kind;
    };
    const QList<List> lists = {
        {"mobile/3.0/home/list", {}, List::Shares},
        {"mobile/3.0/home/list", {{"type", "vote"}}, List::Shares},
        {"mobile/3.0/home/attention/list", {}, List::Shares},
        {"mobile/3.0/home/store/list", {{"userId", "1001"}}, List::Shares},
        {"mobile/blog/blogs", {{"createBy", "1002"}}, List::Shares},
        {"mobile/3.0/home/mention/list", {{"userId", "1003"}}, List::Shares},
        {"mobile/blog/fuzzyBlogs", {{"queryName", QStringLiteral("书")}}, List::Shares},
        {"mobile/webUser/getAttentionListByPage", {{"id", "1001"}}, List::Users},
        {"mobile/webUser/fans", {{"id", "1001"}}, List::Users},
        {"mobile/webUser/userLists", {}, List::Users},
        {"mobile/3.0/user/suggest/attention", {}, List::Users},
        {"mobile/remind/query", {{"type", 11}}, List::Notices},
        {"mobile/remind/query", {{"type", 12}}, List::Notices},
        {"mobile/remind/query", {{"type", 14}}, List::Notices},
    };
    QSet<QString> users;
    for (const List &list : lists) {
        SCOPED_TRACE(list.path);
        const QList<QJsonObject> records = allPages(rest(QLatin1String(list.path)), list.body);
        EXPECT_FALSE(records.isEmpty());
        for (const QJsonObject &record : records) {
            const QString id = record[QStringLiteral("id")].toVariant().toString();
            if (list.kind == List::Shares) {
                const QJsonObject detail = get(shareDetail(record)).toObject();
                EXPECT_EQ(detail[QStringLiteral("id")].toVariant().toString(), id);
                // Sharing it out asks for its snapshot.
                const QJsonValue snapshot = post(
                    rest(QStringLiteral("mobile/snapshot/snapshot")),
                    {{QStringLiteral("targetId"), id}, {QStringLiteral("targetType"), QStringLiteral("B")}});
                EXPECT_FALSE(snapshot[QStringLiteral("link")].toString().isEmpty());
                users.insert(record[QStringLiteral("createBy")].toVariant().toString());
                const QJsonObject comments = post(rest(QStringLiteral("mobile/blogComment/commentList")),
                                                  {{QStringLiteral("blogId"), id}})
                                                 .toObject();
                for (const QJsonValue &comment : comments[QStringLiteral("content")].toArray())
                    users.insert(comment[QStringLiteral("userId")].toVariant().toString());
            } else if (list.kind == List::Users) {
                users.insert(id);
            } else {
                // A notice opens a share, a question or a profile by its subclass.
                const int sub = record[QStringLiteral("subclass")].toInt();
                const QString ref = record[QStringLiteral("refId")].toVariant().toString();
                if (sub >= 30 && sub <= 32)
                    EXPECT_EQ(get(rest(QStringLiteral("mobile/blog/") + ref))[QStringLiteral("id")].toInt(),
                              ref.toInt());
                else if (sub == 33)
                    EXPECT_EQ(
                        get(rest(QStringLiteral("mobile/3.0/question/") + ref))[QStringLiteral("id")].toInt(),
                        ref.toInt());
                else if (sub == 39)
                    users.insert(ref);
            }
        }
    }
    // Reporting an author first asks for the reasons.
    EXPECT_FALSE(get(rest(QStringLiteral("query/dict/list?type=REPORT_REASON"))).toArray().isEmpty());
    // The top shares, the chat sessions and what they open.
    for (const QJsonValue &share : get(rest(QStringLiteral("mobile/3.0/home/top"))).toArray())
        EXPECT_TRUE(get(shareDetail(share.toObject())).isObject());
    const QJsonArray sessions = get(chat(QStringLiteral("historySession"))).toArray();
    EXPECT_FALSE(sessions.isEmpty());
    for (const QJsonValue &session : sessions) {
        if (session[QStringLiteral("isGroup")].toBool()) {
            const QJsonObject group = post(chat(QStringLiteral("getGroup")),
                                           {{QStringLiteral("id"), session[QStringLiteral("to")]}})
                                          .toObject();
            EXPECT_FALSE(group[QStringLiteral("members")].toArray().isEmpty());
            const QJsonArray history =
                post(chat(QStringLiteral("findGMessage")),
                     {{QStringLiteral("id"), session[QStringLiteral("to")]}, {QStringLiteral("pageNum"), 1}})
                    .toArray();
            EXPECT_FALSE(history.isEmpty()) << session[QStringLiteral("to")].toString().toStdString();
            continue;
        }
        const QString peer = session[QStringLiteral("fromRefId")].toVariant().toString();
        users.insert(peer);
        EXPECT_FALSE(post(chat(QStringLiteral("getWhisperSet")),
                          {{QStringLiteral("refId"), peer}})[QStringLiteral("nickName")]
                         .toString()
                         .isEmpty());
        EXPECT_FALSE(post(chat(QStringLiteral("findSMessage")),
                          {{QStringLiteral("refId"), peer}, {QStringLiteral("pageNum"), 1}})
                         .toArray()
                         .isEmpty())
            << peer.toStdString();
    }
    users.remove(QString());
    for (const QString &id : std::as_const(users))
        EXPECT_EQ(userDetail(id)[QStringLiteral("id")].toVariant().toString(), id);
}

TEST_F(SampleServerTest, ACommentAndAReplyAreKeptAsTyped)
{
    logIn(server.loginName(), server.password());
    const int before = get(rest(QStringLiteral("mobile/blog/1")))[QStringLiteral("commentCount")].toInt();
    InfoAnswers comment;
    ServerProvider::addComment(QString(), QStringLiteral("1"), QStringLiteral("路线图发我一份"),
                               QStringLiteral("blog"), comment.block());
    ASSERT_TRUE(comment.wait());
    ASSERT_TRUE(comment.info->bSuccess) << comment.info->strErrorMsg.toStdString();
    const auto added = listOf<CommentVo>(comment.info->data);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->strContent, QStringLiteral("路线图发我一份"));
    EXPECT_EQ(added.first()->strUserID, QStringLiteral("1001"));

    InfoAnswers reply;
    ServerProvider::addComment(QStringLiteral("301"), QStringLiteral("1"), QStringLiteral("同感"),
                               QStringLiteral("blog"), reply.block());
    ASSERT_TRUE(reply.wait());
    ASSERT_TRUE(reply.info->bSuccess);

    InfoAnswers list;
    ServerProvider::getCommentList(QStringLiteral("1"), QStringLiteral("blog"), QString(), false, 1,
                                   list.block());
    ASSERT_TRUE(list.wait());
    const auto comments = listOf<CommentVo>(list.info->data);
    ASSERT_GE(comments.size(), 2);
    // Newest first: the reply, then the comment.
    EXPECT_EQ(comments.at(0)->strContent, QStringLiteral("同感"));
    EXPECT_EQ(comments.at(0)->strparentId, QStringLiteral("301"));
    EXPECT_EQ(comments.at(0)->strParentUserName, QStringLiteral("王强"));
    EXPECT_EQ(comments.at(1)->strContent, QStringLiteral("路线图发我一份"));
    EXPECT_EQ(get(rest(QStringLiteral("mobile/blog/1")))[QStringLiteral("commentCount")].toInt(), before + 2);

    // A fresh server starts from the sample data again.
    SampleServer fresh;
    ASSERT_TRUE(fresh.load(QStringLiteral(KERAV_SAMPLE_DATA)));
    EXPECT_EQ(fresh.store().records(QStringLiteral("comments")).size() + 2,
              server.store().records(QStringLiteral("comments")).size());
}

TEST_F(SampleServerTest, VotesPraiseCollectionsAndFollowsAreKept)
{
    logIn(server.loginName(), server.password());
    InfoAnswers vote;
    ServerProvider::operateVote(QStringLiteral("40"), {41}, 0, vote.block());
    ASSERT_TRUE(vote.wait());
    ASSERT_TRUE(vote.info->bSuccess) << vote.info->strErrorMsg.toStdString();
    InfoAnswers detail;
    ServerProvider::getShareDetailBlog(QStringLiteral("4"), QStringLiteral("vote"), detail.block());
    ASSERT_TRUE(detail.wait());
    const auto share = recordOf<BlogVo>(detail.info->data);
    ASSERT_TRUE(share && share->voteVo);
    EXPECT_TRUE(share->voteVo->bAlreadVote);
    ASSERT_FALSE(share->voteVo->aryVoteOption.isEmpty());
    EXPECT_TRUE(share->voteVo->aryVoteOption.first()->bAlreadyVote);
    EXPECT_EQ(share->voteVo->aryVoteOption.first()->nCount, 151);
    InfoAnswers again;
    ServerProvider::operateVote(QStringLiteral("40"), {42}, 0, again.block());
    ASSERT_TRUE(again.wait());
    EXPECT_FALSE(again.info->bSuccess);

    // Praise goes on and off; the praise list follows.
    InfoAnswers praise;
    ServerProvider::praiseBlog(QStringLiteral("3"), QStringLiteral("blog"), praise.block());
    ASSERT_TRUE(praise.wait());
    EXPECT_FALSE(praise.info->data.toString().isEmpty());
    EXPECT_TRUE(get(rest(QStringLiteral("mobile/blog/3"))).toObject().contains(QStringLiteral("mentionId")));
    const QJsonArray praisers = post(rest(QStringLiteral("mobile/blog/mention/users")),
                                     {{QStringLiteral("id"), QStringLiteral("3")}})[QStringLiteral("content")]
                                    .toArray();
    EXPECT_TRUE(std::any_of(praisers.begin(), praisers.end(),
                            [](const QJsonValue &u) { return u[QStringLiteral("id")].toInt() == 1001; }));
    InfoAnswers unpraise;
    ServerProvider::praiseBlog(QStringLiteral("3"), QStringLiteral("blog"), unpraise.block());
    ASSERT_TRUE(unpraise.wait());
    EXPECT_TRUE(unpraise.info->data.toString().isEmpty());
    EXPECT_FALSE(get(rest(QStringLiteral("mobile/blog/3"))).toObject().contains(QStringLiteral("mentionId")));

    // Collecting share 8 puts it on the collection list.
    post(rest(QStringLiteral("mobile/store/create")),
         {{QStringLiteral("refId"), QStringLiteral("8")}, {QStringLiteral("refType"), QStringLiteral("1")}});
    EXPECT_EQ(get(rest(QStringLiteral("mobile/blog/8")))[QStringLiteral("hasStore")].toInt(), 1);

    // Following user 1009 shows in the follow list and the profile.
    InfoAnswers follow;
    ServerProvider::attentionUserAction(true, QStringLiteral("1009"), follow.block());
    ASSERT_TRUE(follow.wait());
    ASSERT_TRUE(follow.info->bSuccess);
    EXPECT_EQ(userDetail(QStringLiteral("1009"))[QStringLiteral("isFollow")].toInt(), 1);
    const QList<QJsonObject> followed =
        allPages(rest(QStringLiteral("mobile/webUser/getAttentionListByPage")),
                 {{QStringLiteral("id"), QStringLiteral("1001")}});
    EXPECT_TRUE(std::any_of(followed.begin(), followed.end(),
                            [](const QJsonObject &u) { return u[QStringLiteral("id")].toInt() == 1009; }));
}

TEST_F(SampleServerTest, ChatMessagesAreKeptAndVoiceClipsReadAsTheAppReadsThem)
{
    logIn(server.loginName(), server.password());
    auto message = std::make_shared<SendChatVo>();
    message->strOtherVestID = QStringLiteral("1002");
    message->strOtherVestNodeID = QStringLiteral("node-1002");
    message->strStreamContent = QStringLiteral("明天见");
    message->nContentType = ChatContentTypeText;
    InfoAnswers sent;
    ServerProvider::sendSingleChat(message, sent.block());
    ASSERT_TRUE(sent.wait());
    ASSERT_TRUE(sent.info->bSuccess) << sent.info->strErrorMsg.toStdString();

    InfoAnswers history;
    ServerProvider::getSingleHistoryChatList(QStringLiteral("1002"), 0, 1, history.block());
    ASSERT_TRUE(history.wait());
    const auto messages = listOf<ChatContentVo>(history.info->data);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last()->strContent, QStringLiteral("明天见"));
    EXPECT_EQ(messages.last()->strVestId, QStringLiteral("1001"));
    const auto voice = std::find_if(messages.begin(), messages.end(),
                                    [](const auto &m) { return m->nContentType == ChatContentTypeAudio; });
    ASSERT_NE(voice, messages.end());
    EXPECT_EQ((*voice)->strContent, QStringLiteral("8"));
    EXPECT_TRUE((*voice)->strFileURL.endsWith(QLatin1String(".amr")));

    const QJsonArray sessions = get(chat(QStringLiteral("historySession"))).toArray();
    ASSERT_FALSE(sessions.isEmpty());
    EXPECT_EQ(sessions.first()[QStringLiteral("contentText")].toString(), QStringLiteral("明天见"));

    // A picture goes up, and the conversation shows the very bytes sent.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("photo.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    message->nContentType = ChatContentTypeImage;
    message->strFilePath = picture;
    message->strStreamContent.clear();
    InfoAnswers sentPicture;
    ServerProvider::sendSingleChat(message, sentPicture.block());
    ASSERT_TRUE(sentPicture.wait());
    ASSERT_TRUE(sentPicture.info->bSuccess) << sentPicture.info->strErrorMsg.toStdString();
    InfoAnswers again;
    ServerProvider::getSingleHistoryChatList(QStringLiteral("1002"), 0, 1, again.block());
    ASSERT_TRUE(again.wait());
    const auto latest = listOf<ChatContentVo>(again.info->data);
    ASSERT_FALSE(latest.isEmpty());
    ASSERT_EQ(latest.last()->nContentType, ChatContentTypeImage);
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(latest.last()->strImgURL))));
    ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
    EXPECT_EQ(reply->readAll(), bytes);
}

TEST_F(SampleServerTest, ARegisteredUserLogsIn)
{
    const auto newcomer = std::make_shared<UserVo>();
    newcomer->strLoginAccount = QStringLiteral("13900000001");
    newcomer->strPhoneNumber = QStringLiteral("13900000001");
    newcomer->strPassword = QStringLiteral("secret1");
    newcomer->strUserName = QStringLiteral("新人");
    newcomer->strRealName = QStringLiteral("高新");
    newcomer->strDepartmentId = QStringLiteral("12");
    struct Try
    {
        QString code;
        bool taken;
        bool registers;
    };
    for (const Try &t :
         {Try{QStringLiteral("000000"), false, false}, Try{QStringLiteral("123456"), false, true},
          Try{QStringLiteral("123456"), true, false}}) {
        newcomer->strIdentifyCode = t.code;
        InfoAnswers check;
        ServerProvider::checkPhone(newcomer->strPhoneNumber, check.block());
        ASSERT_TRUE(check.wait());
        EXPECT_EQ(check.info->data.toString(), t.taken ? QStringLiteral("false") : QStringLiteral("true"));
        InfoAnswers registered;
        ServerProvider::registerUserAction(newcomer, registered.block());
        ASSERT_TRUE(registered.wait());
        EXPECT_EQ(registered.info->bSuccess, t.registers) << t.code.toStdString();
    }
    logIn(newcomer->strLoginAccount, newcomer->strPassword);
    const QJsonObject user = userDetail(Common::getCurrentUserVo()->strUserID);
    EXPECT_EQ(user[QStringLiteral("userName")].toString(), QStringLiteral("新人"));
    EXPECT_EQ(user[QStringLiteral("departmentName")].toString(), QStringLiteral("青禾贸易有限公司"));
    EXPECT_FALSE(user.contains(QStringLiteral("password")));

    // What the newcomer posts carries the newcomer's name.
    InfoAnswers comment;
    ServerProvider::addComment(QString(), QStringLiteral("2"), QStringLiteral("大家好"),
                               QStringLiteral("blog"), comment.block());
    ASSERT_TRUE(comment.wait());
    const auto added = listOf<CommentVo>(comment.info->data);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->strUserName, QStringLiteral("新人"));
}

TEST_F(SampleServerTest, UnknownPathsAndRecordsAnswer404AndTheLogSaysSo)
{
    QStringList logged;
    server.onRequest = [&logged](const QString &method, const QString &path, int status) {
        logged << QStringLiteral("%1 %2 %3").arg(method, path).arg(status);
    };
    QNetworkAccessManager manager;
    for (const char *path :
         {"kvr/mobile/nothing/here", "kvr/mobile/blog/999", "kvr/mobile/webUser/userDetail/42"}) {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(server.baseUrl(path)))));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404) << path;
        EXPECT_FALSE(QJsonDocument::fromJson(reply->readAll())[QStringLiteral("msg")].toString().isEmpty())
            << path;
    }
    EXPECT_EQ(logged, QStringList({QStringLiteral("GET /kvr/mobile/nothing/here 404"),
                                   QStringLiteral("GET /kvr/mobile/blog/999 404"),
                                   QStringLiteral("GET /kvr/mobile/webUser/userDetail/42 404")}));
}

TEST(SampleLog, ControlCharactersAreEscaped)
{
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("/kvr/plain/路径"), QStringLiteral("/kvr/plain/路径")},
        {QStringLiteral("/a\nb\r\tc"), QStringLiteral("/a\\nb\\r\\tc")},
        {QStringLiteral("/\x1b[2J"), QStringLiteral("/\\x1b[2J")},
        {QStringLiteral("/a\\nb"), QStringLiteral("/a\\\\nb")},
        {QString::fromUtf8("/\xe2\x80\xae"
                           "gpj.exe"),
         QStringLiteral("/\\u{202e}gpj.exe")},
        {QString::fromUtf8("/\xc2\x9b"
                           "31m"),
         QStringLiteral("/\\x9b31m")},
        {QString::fromUtf8("/\xf0\x9f\x98\x80"), QString::fromUtf8("/\xf0\x9f\x98\x80")},
        {QStringLiteral("/") + QChar(0xd800), QStringLiteral("/\\u{d800}")},
    };
    for (const auto &[raw, shown] : cases)
        EXPECT_EQ(SampleServer::printable(raw), shown) << raw.toStdString();
}

} // namespace

namespace {

TEST_F(SampleServerTest, EveryFileTheRecordsNameIsServed)
{
    QStringList paths;
    for (const QJsonObject &share : server.store().records(QStringLiteral("shares"))) {
        for (const QJsonValue &picture : share[QStringLiteral("pictureList")].toArray())
            paths << picture.toString();
        for (const QJsonValue &video : share[QStringLiteral("videoList")].toArray())
            paths << video[QStringLiteral("resourceUri")].toString();
    }
    for (const QJsonObject &message : server.store().records(QStringLiteral("chatMessages"))) {
        for (const char *key : {"filePathUri", "filePathMidUri"})
            paths << message[QLatin1String(key)].toString();
        paths << message[QStringLiteral("filePath")][0].toString();
    }
    paths.removeAll(QString());
    ASSERT_GE(paths.size(), 5);
    QNetworkAccessManager manager;
    for (const QString &path : std::as_const(paths)) {
        // As the app makes them whole: under the REST base.
        const QString url =
            server.baseUrl(QStringLiteral("kvr/") + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path));
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(url))));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
            << path.toStdString();
        const QByteArray bytes = reply->readAll();
        if (path.endsWith(QLatin1String(".amr")))
            EXPECT_TRUE(bytes.startsWith("#!AMR\n")) << path.toStdString();
        else
            EXPECT_FALSE(bytes.isEmpty()) << path.toStdString();
    }
}

TEST_F(SampleServerTest, TheMailboxEndsOpensEveryMessageAndKeepsWhatTheReaderDoes)
{
    logIn(server.loginName(), server.password());
    const char *boxes[] = {"toMe", "toMyself", "myTeam", "fromMe"};
    QSet<QString> seen;
    for (const char *box : boxes) {
        SCOPED_TRACE(box);
        for (const QJsonObject &message : allPages(rest(QStringLiteral("mobile/search/stream/") + box), {})) {
            const QString id = message[QStringLiteral("id")].toVariant().toString();
            const QString thread = message[QStringLiteral("titleId")].toVariant().toString();
            seen.insert(id);
            // A row opens as the thread screen asks for it, by its kind.
            const QString kind = message[QStringLiteral("streamType")].toString();
            if (kind == QLatin1String("N"))
                continue;
            if (kind == QLatin1String("D")) {
                EXPECT_EQ(get(rest(QStringLiteral("mobile/stream/") + id))[QStringLiteral("id")].toInt(),
                          id.toInt());
                continue;
            }
            const QJsonArray list =
                get(rest(QStringLiteral("mobile/stream/returnList/%1/%2").arg(thread, id))).toArray();
            bool found = false;
            for (const QJsonValue &item : list)
                found = found || item[QStringLiteral("id")].toVariant().toString() == id;
            EXPECT_TRUE(found) << id.toStdString();
        }
    }
    EXPECT_GE(seen.size(), 8);
    const QList<QJsonObject> orders =
        allPages(rest(QStringLiteral("mobile/search/stream/list")), {{"streamComefrom", "15"}});
    ASSERT_FALSE(orders.isEmpty());
    // A work order's body is a page of this server, at this run's address.
    const QString page = orders.first()[QStringLiteral("streamContent")].toString();
    EXPECT_TRUE(page.startsWith(server.baseUrl())) << page.toStdString();
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(page))));
    ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    // Star, vote, invitation reply and draw are read back.
    get(rest(QStringLiteral("mobile/tag/add/1/1")));
    const QList<QJsonObject> starred =
        allPages(rest(QStringLiteral("mobile/search/stream/list")), {{"starTag", "1"}});
    ASSERT_EQ(starred.size(), 1);
    EXPECT_EQ(starred.first()[QStringLiteral("starTag")].toInt(), 1);
    post(rest(QStringLiteral("mobile/vote/reply")),
         {{"id", "301"}, {"voteOpionIdArr", QJsonArray{3}}, {"anonymity", "0"}});
    post(rest(QStringLiteral("mobile/schedule/reply")), {{"id", "401"}, {"reply", "1"}});
    const QJsonObject lost = get(rest(QStringLiteral("mobile/lottery/601"))).toObject();
    EXPECT_EQ(lost[QStringLiteral("id")].toInt(), -1);
    const QJsonArray vote = get(rest(QStringLiteral("mobile/stream/returnList/4/4"))).toArray();
    ASSERT_EQ(vote.size(), 1);
    EXPECT_EQ(vote[0][QStringLiteral("vote")][QStringLiteral("voted")].toInt(), 1);
    EXPECT_EQ(
        vote[0][QStringLiteral("vote")][QStringLiteral("voteOptionList")][2][QStringLiteral("count")].toInt(),
        3);
    const QJsonObject invitation = get(rest(QStringLiteral("mobile/stream/returnList/6/6")))[0].toObject();
    EXPECT_EQ(
        invitation[QStringLiteral("schedule")][QStringLiteral("scheduleUserList")][0][QStringLiteral("reply")]
            .toInt(),
        1);
    const QJsonObject draw = get(rest(QStringLiteral("mobile/stream/returnList/7/7")))[0].toObject();
    EXPECT_EQ(draw[QStringLiteral("lotteryVo")][QStringLiteral("finished")].toInt(), 1);
    get(rest(QStringLiteral("mobile/stream/delete/2")));
    EXPECT_EQ(get(rest(QStringLiteral("mobile/stream/returnList/500/1"))).toArray().size(), 2);
}

} // namespace

namespace {

TEST_F(SampleServerTest, PostsAreBoundedReadAsTheAppReadsAndTheirOriginIsTheServers)
{
    logIn(server.loginName(), server.password());
    const QString sent = QString(QChar(0xfeff)) + QStringLiteral("方案");
    const QJsonArray to{QJsonObject{{"receiverId", "1002"}, {"receiverType", "U"}}};
    // A client cannot make its message a work order, whose body opens as a page.
    post(rest(QStringLiteral("mobile/stream/new")), {{"titleName", sent},
                                                     {"streamContent", "http://evil.example/"},
                                                     {"streamType", "M"},
                                                     {"streamComefrom", 15},
                                                     {"streamReadShipList", to}});
    const QList<QJsonObject> mine = allPages(rest(QStringLiteral("mobile/search/stream/fromMe")), {});
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_EQ(mine.first()[QStringLiteral("titleName")].toString(), sent);
    EXPECT_EQ(mine.first()[QStringLiteral("streamComefrom")].toInt(), 1);
    for (const QJsonObject &order :
         allPages(rest(QStringLiteral("mobile/search/stream/list")), {{"streamComefrom", "15"}}))
        EXPECT_NE(order[QStringLiteral("titleName")].toString(), sent);

    // A body past the bound is refused whole and nothing of it is kept.
    QNetworkAccessManager manager;
    const struct
    {
        qsizetype bytes;
        QByteArray type;
        int status;
    } cases[] = {
        {SampleServer::kMaxBodyBytes + 1, "application/json", 413},
        {SampleServer::kMaxUploadBytes + 1, "multipart/form-data; boundary=b", 413},
        {SampleServer::kMaxBodyBytes - 100, "application/json", 201},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        QByteArray body = R"({"titleName": "大", "streamReadShipList": [], "streamContent": ")";
        body += QByteArray(c.bytes - body.size() - 2, 'x') + "\"}";
        QNetworkRequest request{QUrl(rest(QStringLiteral("mobile/stream/new")))};
        request.setHeader(QNetworkRequest::ContentTypeHeader, c.type);
        std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished, 20000));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status);
    }
    EXPECT_EQ(allPages(rest(QStringLiteral("mobile/search/stream/fromMe")), {}).size(), mine.size());
}

TEST_F(SampleServerTest, MeetingRoomsHaveTheirDayAndABookingIsKeptUntilCancelled)
{
    logIn(server.loginName(), server.password());
    const QJsonArray places = get(rest(QStringLiteral("mobile/meetingRoom/place/list"))).toArray();
    ASSERT_FALSE(places.isEmpty());
    const QString day = QDate::currentDate().addDays(5).toString(QStringLiteral("yyyy-MM-dd"));
    const QJsonArray rooms =
        post(rest(QStringLiteral("mobile/3.0/meetingRoom/quick/search")),
             {{"placeId", places.first()[QStringLiteral("id")].toVariant().toString()}, {"bookDate", day}})
            .toArray();
    ASSERT_FALSE(rooms.isEmpty());
    for (const QJsonValue &room : rooms) {
        const QJsonArray dayReply =
            post(rest(QStringLiteral("mobile/meetingRoom/booklist")),
                 {{"id", room[QStringLiteral("id")].toVariant().toString()}, {"bookDate", day}})
                .toArray();
        ASSERT_EQ(dayReply.size(), 1) << "every room found has its day";
    }
    const QString roomId = rooms.first()[QStringLiteral("id")].toVariant().toString();
    const QJsonObject booking{{"id", roomId},
                              {"bookDate", day},
                              {"timeIdList", QJsonArray{1400, 1430}},
                              {"title", QStringLiteral("样例会议")}};
    post(rest(QStringLiteral("mobile/meetingRoom/book")), booking);
    const QJsonArray bookedSlots =
        post(rest(QStringLiteral("mobile/meetingRoom/booklist")), {{"id", roomId}, {"bookDate", day}})
            .toArray()
            .first()[QStringLiteral("bookInfo")]
            .toArray();
    ASSERT_EQ(bookedSlots.size(), 2) << "the room's day shows the booking";
    EXPECT_EQ(bookedSlots.first()[QStringLiteral("timeId")].toInt(), 1400);

    QJsonObject mine;
    for (const QJsonValue &entry : get(rest(QStringLiteral("mobile/meetingRoom/mybooklist"))).toArray())
        if (entry[QStringLiteral("title")].toString() == QStringLiteral("样例会议"))
            mine = entry.toObject();
    ASSERT_FALSE(mine.isEmpty()) << "my bookings read it back";
    EXPECT_EQ(mine.value(QStringLiteral("minTimeId")).toInt(), 1400);
    EXPECT_EQ(mine.value(QStringLiteral("time")).toString(), "14:00-15:00");

    post(rest(QStringLiteral("mobile/meetingRoom/cancel/booklist")),
         {{"booklist", mine.value(QStringLiteral("bookId"))}});
    EXPECT_TRUE(post(rest(QStringLiteral("mobile/meetingRoom/booklist")), {{"id", roomId}, {"bookDate", day}})
                    .toArray()
                    .first()[QStringLiteral("bookInfo")]
                    .toArray()
                    .isEmpty());
}

} // namespace
