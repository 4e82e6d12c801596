/*
 * Checks which reply the sample server picks for a request, whether the shipped data holds
 * together, and whether mail, posts and room bookings can be read back after a change. Most tests
 * run on the shared fixture, through the app's provider calls, the fixture's JSON helpers or plain
 * Qt requests. The route table tests instead write a small data directory and load a server of
 * their own. Some expectations are taken from the store or the record files and so follow the
 * data, while others name fixed ids that the data must keep. Within a test the steps build on one
 * another, since the server remembers what was posted.
 */
#include "SampleServerFixture.h"

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;
using kerav::sample::SampleServer;
using kerav::sample::SampleStore;

namespace {

// Calls the provider directly instead of the fixture's logIn, because what is checked is the state
// the login itself leaves behind in Common.
TEST_F(SampleServerTest, SampleAccountLogsInAndHasItsDetail)
{
    // The sample data must name an account; with an empty name the login below would test nothing.
    ASSERT_FALSE(server.loginName().isEmpty());
    InfoAnswers login;
    ServerProvider::loginToRestServer(server.loginName(), server.password(), login.block());
    ASSERT_TRUE(login.wait());
    ASSERT_TRUE(login.info->bSuccess) << login.info->strErrorMsg.toStdString();
    EXPECT_FALSE(Common::getChatSessionID().isEmpty());
    EXPECT_EQ(Common::getServerAppVersion(), QStringLiteral(KERAV_VERSION));
    EXPECT_TRUE(Common::getInfoCompleteState());

    const QString id = login.info->data2.toString();
    // data2 of the login answer carries the user's id, and the detail address is made from the
    // app's own URL with that id added, as rest() is not used here.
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
    // SetUp has reset the session, so a chat session id found here could only have come from the
    // refused login.
    EXPECT_TRUE(Common::getChatSessionID().isEmpty());
}

TEST_F(SampleServerTest, CompanyListHasCompanies)
{
    InfoAnswers companies;
    ServerProvider::getAllCompanyList(companies.block());
    ASSERT_TRUE(companies.wait());
    ASSERT_TRUE(companies.info->bSuccess);
    const auto list = listOf<DepartmentVo>(companies.info->data);
    // Asserted first because the loop would pass on an empty list without looking at a single
    // company.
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
    // The file closes when the lambda returns, so its bytes are on disk before the server loads
    // the directory. A failed ASSERT leaves only the lambda.
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("a.json"), R"({"which":"a"})");
    // Order is part of the table. Both check routes fit name=138, and the first wins with "true";
    // name=139 fails its query and falls through to the second, which asks for no query. The login
    // route needs both body fields, and the last route names no method and takes whatever follows
    // the star.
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
    // The login body sends id as the number 7 while the route has the text "7", and they still
    // match. Changing the username to "v" leaves no route and gives the 404 reply. The picture
    // path shows that the star reaches across a slash and that a session suffix does no harm.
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
        // The path of a case may include a query, which is why the whole text goes through baseUrl
        // and QUrl together.
        QNetworkRequest request(QUrl(server.baseUrl(c.path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(
            c.method == QLatin1String("GET") ? manager.get(request) : manager.post(request, c.body));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status);
        // The comparison is exact, so the replies above are written as compact JSON without
        // spaces.
        EXPECT_EQ(reply->readAll(), c.reply);
    }
}

TEST_F(SampleServerTest, PicturesTheDataNamesAreServed)
{
    // The shares' pictures have no route of their own; every picture address
    // gets a picture, and different pictures differ.
    QNetworkAccessManager manager;
    // Filled in the order of the paths below; the comparisons after the loop rely on it: 0 is the
    // middle size of ride1, 1 that of ride2 and 2 the whole ride1.
    QList<QImage> pictures;
    for (const char *path :
         {"upload/img/ride1-mid.jpg", "upload/img/ride2-mid.jpg", "upload/img/ride1.jpg"}) {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(server.baseUrl(path)))));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << path;
        pictures << QImage::fromData(reply->readAll());
        // fromData gives a null image for bytes it cannot decode, so this tells a real picture
        // from just any reply with status 200.
        EXPECT_FALSE(pictures.last().isNull()) << path;
    }
    EXPECT_NE(pictures.at(0), pictures.at(1));
    // QImage compares size and pixels, so the middle size must be the same picture in full and not
    // a smaller copy.
    EXPECT_EQ(pictures.at(0), pictures.at(2)) << "a middle size shows its whole picture";
    // Anything else without a route is still missing.
    std::unique_ptr<QNetworkReply> other(
        manager.get(QNetworkRequest(QUrl(server.baseUrl("upload/notes.txt")))));
    ASSERT_TRUE(waitForSignal(other.get(), &QNetworkReply::finished));
    // The picture rule must not swallow other uploads: a text file under the same upload path is
    // still not found.
    EXPECT_EQ(other->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

// Every sample person has a face and every fixture its teams' badges: the
// records name them and the server draws each kind as itself.
TEST_F(SampleServerTest, EveryPersonHasAFaceAndEveryFixtureItsBadges)
{
    // Reads the record files from disk rather than the server's store, so the data itself is
    // checked. An unreadable file is reported and gives an empty array.
    const auto records = [](const char *name) {
        QFile file(QStringLiteral(KERAV_SAMPLE_DATA "/records/") + QLatin1String(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return QJsonDocument::fromJson(file.readAll()).array();
    };
    QNetworkAccessManager manager;
    // A failed fetch ends as a null image, which the callers test for before they look at pixels.
    const auto picture = [&](const QString &address) {
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
        EXPECT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        return QImage::fromData(reply->readAll());
    };
    QSet<QString> faces;
    for (const QJsonValue &user : records("users.json")) {
        const QString path = user[QStringLiteral("userImgUrl")].toString();
        ASSERT_FALSE(path.isEmpty()) << user[QStringLiteral("userName")].toString().toStdString();
        // The record's path starts with a slash and baseUrl is given paths without one, so the
        // first character is dropped.
        const QImage face = picture(server.baseUrl(path.mid(1)));
        ASSERT_FALSE(face.isNull()) << path.toStdString();
        EXPECT_EQ(face.width(), face.height()) << "a face is square";
        faces.insert(path);
    }
    // The set holds distinct paths, so two people sharing one picture make it smaller than the
    // number of users.
    EXPECT_EQ(faces.size(), records("users.json").size()) << "each person a face of their own";
    for (const QJsonValue &fixture : records("fixtures.json"))
        for (const char *flag : {"flag1", "flag2"}) {
            // Only the form of the address is checked in this loop; the picture that is actually
            // drawn is fetched once below, from this run's server.
            const QString address = fixture[QLatin1String(flag)].toString();
            // Sent whole: the app takes the address as it comes.
            ASSERT_TRUE(address.startsWith(QLatin1String("http://sample-server/upload/img/logo-")))
                << address.toStdString();
        }
    // A badge is a shape on nothing: its corners let the page through, by
    // day and at night.
    const QImage badge = picture(server.baseUrl("upload/img/logo-team01.png"));
    // Asserted before the pixels are read, since a null image has none.
    ASSERT_FALSE(badge.isNull());
    EXPECT_TRUE(badge.hasAlphaChannel());
    // Alpha runs from 0, clear, to 255, solid. The corner must be clear and the middle solid, so
    // an empty picture or a filled square would both fail.
    EXPECT_EQ(qAlpha(badge.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(badge.pixel(badge.width() / 2, badge.height() / 2)), 255);
    // What is no club (the system, the suggestion box, a group) has a mark
    // of its own, a tile filling its square, not a crest.
    for (const char *mark :
         {"upload/img/logo-system.png", "upload/img/logo-suggestion.png", "upload/img/logo-group-5.png"}) {
        const QImage tile = picture(server.baseUrl(mark));
        ASSERT_FALSE(tile.isNull()) << mark;
        EXPECT_EQ(tile.width(), tile.height()) << mark;
        // The opposite of the badge: a solid corner shows that the tile fills its square.
        EXPECT_EQ(qAlpha(tile.pixel(0, 0)), 255) << mark;
    }
    const QImage poster = picture(server.baseUrl("upload/img/act-gala-mid.jpg"));
    EXPECT_GT(poster.width(), poster.height()) << "a poster is wide";
}

// A route that names a file which is not there must stop the load with an error naming that file,
// so the mistake shows at the start and not at the first request.
TEST(SampleRoutes, MissingReplyFileIsReportedAtLoad)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("routes.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"routes": [{"path": "/kvr/x", "file": "gone.json"}]})");
    // Closing writes out the buffered bytes; here the file object lives on to the end of the test,
    // so without this load could read an empty table.
    f.close();
    SampleServer server;
    QString error;
    EXPECT_FALSE(server.load(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("gone.json")));
}

} // namespace

namespace {

// Collects the addresses of files from the shares and chat messages in the store and fetches them
// one by one. A record that names a file nobody serves fails here with its path.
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
        // This field is a list, of which the first entry is taken. A message without it gives an
        // empty string, which is removed below.
        paths << message[QStringLiteral("filePath")][0].toString();
    }
    // Most of the fields read above are optional, so records without them leave empty strings
    // behind; asking for those would fetch the bare base.
    paths.removeAll(QString());
    // A lower bound on what was collected: if the field names in the data changed, the loop would
    // otherwise have nothing to fetch and pass.
    ASSERT_GE(paths.size(), 5);
    QNetworkAccessManager manager;
    for (const QString &path : std::as_const(paths)) {
        // As the app makes them whole: under the REST base.
        const QString url =
            server.baseUrl(QStringLiteral("kvr/") + (path.startsWith(QLatin1Char('/')) ? path.mid(1) : path));
        // The leading slash is cut where there is one, so "/upload/a.png" and "upload/a.png" both
        // end as kvr/upload/a.png with a single slash.
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(url))));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
            << path.toStdString();
        const QByteArray bytes = reply->readAll();
        // A voice clip must begin with the AMR file header, so a picture or an error text in its
        // place is noticed. For other files it is enough that something comes back.
        if (path.endsWith(QLatin1String(".amr")))
            EXPECT_TRUE(bytes.startsWith("#!AMR\n")) << path.toStdString();
        else
            EXPECT_FALSE(bytes.isEmpty()) << path.toStdString();
    }
}

// A share's body shows the pictures its row lists, at the addresses the app
// makes of the row's paths: the web page has no base to resolve them against.
TEST_F(SampleServerTest, AShareWithPicturesShowsThemWholeInItsBody)
{
    logIn(server.loginName(), server.password());
    // Counts pictures, not shares, so that the test can tell at the end whether it looked at any.
    int shown = 0;
    for (const QJsonObject &share : server.store().records(QStringLiteral("shares"))) {
        const QJsonArray pictures = share[QStringLiteral("pictureList")].toArray();
        if (pictures.isEmpty())
            continue;
        // idText turns the id from the store into the text that the address needs.
        const QString id = SampleStore::idText(share[QStringLiteral("id")]);
        const QString body = get(rest(QStringLiteral("mobile/blog/") + id))
                                 .toObject()[QStringLiteral("streamContent")]
                                 .toString();
        for (const QJsonValue &picture : pictures) {
            // The expected address is built like the app's: a row path of "/upload/img/a.jpg"
            // becomes the server's base followed by kvr/upload/img/a.jpg.
            const QString whole = rest(picture.toString().mid(1));
            EXPECT_TRUE(body.contains(QStringLiteral("src=\"%1\"").arg(whole)))
                << id.toStdString() << ": " << body.toStdString();
            ++shown;
        }
        // Catches an address left relative: a quote directly followed by upload/ means that the
        // path was put in without its base.
        EXPECT_FALSE(body.contains(QLatin1String("\"upload/"))) << id.toStdString();
    }
    // Shares without pictures are skipped, so without this bound data that had lost its pictures
    // would pass.
    EXPECT_GE(shown, 2);
}

// A tag's list holds the shares with that tag, and only them; a person's
// shares come newest first.
TEST_F(SampleServerTest, ATagsListHoldsItsSharesAndAPersonsComeNewestFirst)
{
    logIn(server.loginName(), server.password());
    // Reduces shares to their ids, so a mismatch prints as two short lists.
    const auto ids = [](const QList<QJsonObject> &shares) {
        QStringList out;
        for (const QJsonObject &share : shares)
            out << SampleStore::idText(share[QStringLiteral("id")]);
        return out;
    };
    // Works out the expected ids from the store itself, so the test follows the data when shares
    // or tags are added. The ids come in the order of the store.
    const auto tagged = [this](const QString &tag) {
        QStringList out;
        for (const QJsonObject &share : server.store().records(QStringLiteral("shares")))
            for (const QJsonValue &t : share[QStringLiteral("tagVoList")].toArray())
                if (SampleStore::idText(t.toObject()[QStringLiteral("id")]) == tag)
                    out << SampleStore::idText(share[QStringLiteral("id")]);
        return out;
    };
    const QStringList riding = tagged(QStringLiteral("2"));
    ASSERT_FALSE(riding.isEmpty());
    // Compares lists and not sets, so the reply must have the same order as the store as well as
    // the same shares.
    EXPECT_EQ(ids(allPages(rest(QStringLiteral("mobile/blog/fuzzyBlogs")),
                           {{QStringLiteral("tagIdList"), QJsonArray{QStringLiteral("2")}}})),
              riding);
    // A tag that no share has must give an empty list; were the filter ignored for an unknown tag,
    // all shares would come back.
    EXPECT_TRUE(allPages(rest(QStringLiteral("mobile/blog/fuzzyBlogs")),
                         {{QStringLiteral("tagIdList"), QJsonArray{QStringLiteral("99")}}})
                    .isEmpty());
    EXPECT_GT(
        allPages(rest(QStringLiteral("mobile/blog/fuzzyBlogs")), {{QStringLiteral("queryName"), QString()}})
            .size(),
        riding.size())
        << "a search without a tag is not held to one";

    const QList<QJsonObject> own = allPages(rest(QStringLiteral("mobile/blog/blogs")),
                                            {{QStringLiteral("createBy"), QStringLiteral("1003")}});
    // Two shares are the least that can show an order.
    ASSERT_GE(own.size(), 2);
    // Compares neighbours, and equal dates pass. The dates are compared as text, which follows
    // time as long as they are written year first with fixed widths.
    for (qsizetype i = 1; i < own.size(); ++i)
        EXPECT_GE(own.at(i - 1)[QStringLiteral("createDate")].toString(),
                  own.at(i)[QStringLiteral("createDate")].toString());
}

// Reads the four mailboxes and opens their rows, then changes some messages and reads the changes
// back. The deletion comes last, so that it takes nothing away from the earlier steps.
TEST_F(SampleServerTest, TheMailboxEndsOpensEveryMessageAndKeepsWhatTheReaderDoes)
{
    logIn(server.loginName(), server.password());
    const char *boxes[] = {"toMe", "toMyself", "myTeam", "fromMe"};
    // A message can lie in more than one box, so ids go into a set and the bound after the loop
    // counts messages and not rows.
    QSet<QString> seen;
    for (const char *box : boxes) {
        SCOPED_TRACE(box);
        for (const QJsonObject &message : allPages(rest(QStringLiteral("mobile/search/stream/") + box), {})) {
            const QString id = message[QStringLiteral("id")].toVariant().toString();
            // Opening a row as a thread takes two ids: the thread's from titleId and the message's
            // own.
            const QString thread = message[QStringLiteral("titleId")].toVariant().toString();
            seen.insert(id);
            // A row opens as the thread screen asks for it, by its kind.
            const QString kind = message[QStringLiteral("streamType")].toString();
            // Rows of kind "N" are counted but not opened. Kind "D" opens as a single message by
            // its own id, and the remaining kinds open as a thread.
            if (kind == QLatin1String("N"))
                continue;
            if (kind == QLatin1String("D")) {
                EXPECT_EQ(get(rest(QStringLiteral("mobile/stream/") + id))[QStringLiteral("id")].toInt(),
                          id.toInt());
                continue;
            }
            const QJsonArray list =
                get(rest(QStringLiteral("mobile/stream/returnList/%1/%2").arg(thread, id))).toArray();
            // The thread may hold other messages too; what matters is that the row that was tapped
            // is among them.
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
    // Fetched by a plain manager without the app's cookies, so the page must open without the
    // login made above.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(page))));
    ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    // Star, vote, invitation reply and draw are read back.
    get(rest(QStringLiteral("mobile/tag/add/1/1")));
    const QList<QJsonObject> starred =
        allPages(rest(QStringLiteral("mobile/search/stream/list")), {{"starTag", "1"}});
    // Exactly one: the message starred just now. It also means that the sample data may not ship
    // with a starred message, or this count changes.
    ASSERT_EQ(starred.size(), 1);
    EXPECT_EQ(starred.first()[QStringLiteral("starTag")].toInt(), 1);
    // The posts name the vote (301) and the invitation (401) by their own ids, while the reads
    // below go through the messages that carry them, in threads 4 and 6.
    post(rest(QStringLiteral("mobile/vote/reply")),
         {{"id", "301"}, {"voteOpionIdArr", QJsonArray{3}}, {"anonymity", "0"}});
    post(rest(QStringLiteral("mobile/schedule/reply")), {{"id", "401"}, {"reply", "1"}});
    const QJsonObject lost = get(rest(QStringLiteral("mobile/lottery/601"))).toObject();
    // The draw answers with id -1 here and still counts as made: the message in thread 7 must read
    // finished afterwards.
    EXPECT_EQ(lost[QStringLiteral("id")].toInt(), -1);
    const QJsonArray vote = get(rest(QStringLiteral("mobile/stream/returnList/4/4"))).toArray();
    ASSERT_EQ(vote.size(), 1);
    EXPECT_EQ(vote[0][QStringLiteral("vote")][QStringLiteral("voted")].toInt(), 1);
    // The list counts from zero, so index 2 is the third entry, and its count must include the
    // vote for option 3 posted above.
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
    // After message 2 is deleted, thread 500 must still list two messages.
    EXPECT_EQ(get(rest(QStringLiteral("mobile/stream/returnList/500/1"))).toArray().size(), 2);
}

} // namespace

namespace {

// Covers what the server accepts in a post: the text is kept to the character, the origin is set
// by the server, and a body that is too large is turned away.
TEST_F(SampleServerTest, PostsAreBoundedReadAsTheAppReadsAndTheirOriginIsTheServers)
{
    logIn(server.loginName(), server.password());
    // The title starts with the character U+FEFF, which a decoder may take for a byte order mark
    // and drop. Reading back an equal string shows that it was kept.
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
    // The newest message stands first in fromMe, so this is the one just posted.
    EXPECT_EQ(mine.first()[QStringLiteral("titleName")].toString(), sent);
    // The post asked for 15, the value the work order list is filtered by, and the server must
    // have stored 1 instead.
    EXPECT_EQ(mine.first()[QStringLiteral("streamComefrom")].toInt(), 1);
    for (const QJsonObject &order :
         allPages(rest(QStringLiteral("mobile/search/stream/list")), {{"streamComefrom", "15"}}))
        EXPECT_NE(order[QStringLiteral("titleName")].toString(), sent);

    // A body past the bound is refused whole and nothing of it is kept.
    QNetworkAccessManager manager;
    // The content type decides which bound applies, one for JSON and one for uploads. One byte
    // above either bound gives 413, and a JSON body 100 bytes below its bound is accepted with
    // 201.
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
        // Pads the body to exactly c.bytes: the opening already there, the filler, and two bytes
        // for the closing quote and brace. With an opening of 70 bytes and a target of 1000, the
        // filler is 928. QByteArray counts bytes, so the title's character weighs in with its
        // UTF-8 length.
        body += QByteArray(c.bytes - body.size() - 2, 'x') + "\"}";
        // The request carries a session of its own, as this manager does not share the app's
        // cookies.
        QNetworkRequest request = signedIn(QUrl(rest(QStringLiteral("mobile/stream/new"))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, c.type);
        std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status);
    }
    // The count must be unchanged after all three posts. That includes the accepted one, whose
    // empty streamReadShipList means it is not expected to add a row to fromMe.
    EXPECT_EQ(allPages(rest(QStringLiteral("mobile/search/stream/fromMe")), {}).size(), mine.size());
}

// Follows one booking from the search for a room to its cancellation, reading it back from two
// sides: the room's day and the account's own bookings.
TEST_F(SampleServerTest, MeetingRoomsHaveTheirDayAndABookingIsKeptUntilCancelled)
{
    logIn(server.loginName(), server.password());
    const QJsonArray places = get(rest(QStringLiteral("mobile/meetingRoom/place/list"))).toArray();
    ASSERT_FALSE(places.isEmpty());
    // Taken from today's date, so the booking lies five days ahead whenever the test runs. The
    // text form is the one sent as bookDate in the requests below.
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
        // The reply is a list even for one room and one day, and it must hold exactly one entry.
        ASSERT_EQ(dayReply.size(), 1) << "every room found has its day";
    }
    const QString roomId = rooms.first()[QStringLiteral("id")].toVariant().toString();
    // Books two slots that follow each other, 14:00 and 14:30, given by their time ids.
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
    // Two slots and no others, so the first room found must be free on that day before the test
    // books it.
    ASSERT_EQ(bookedSlots.size(), 2) << "the room's day shows the booking";
    EXPECT_EQ(bookedSlots.first()[QStringLiteral("timeId")].toInt(), 1400);

    QJsonObject mine;
    // The title is what tells this booking from others the account may have, so it must not occur
    // in the sample data.
    for (const QJsonValue &entry : get(rest(QStringLiteral("mobile/meetingRoom/mybooklist"))).toArray())
        if (entry[QStringLiteral("title")].toString() == QStringLiteral("样例会议"))
            mine = entry.toObject();
    ASSERT_FALSE(mine.isEmpty()) << "my bookings read it back";
    EXPECT_EQ(mine.value(QStringLiteral("minTimeId")).toInt(), 1400);
    // The range ends when the last slot does: 1430 starts at 14:30 and lasts half an hour, which
    // gives 15:00. The two slots read back as one booking.
    EXPECT_EQ(mine.value(QStringLiteral("time")).toString(), "14:00-15:00");

    // The booking id comes from the account's list, since the reply to the booking itself was not
    // kept.
    post(rest(QStringLiteral("mobile/meetingRoom/cancel/booklist")),
         {{"booklist", mine.value(QStringLiteral("bookId"))}});
    // One id must free both slots. The same field held two entries before, so an empty list here
    // is the work of the cancellation.
    EXPECT_TRUE(post(rest(QStringLiteral("mobile/meetingRoom/booklist")), {{"id", roomId}, {"bookDate", day}})
                    .toArray()
                    .first()[QStringLiteral("bookInfo")]
                    .toArray()
                    .isEmpty());
}

} // namespace
