// The sample company adds up: every figure the replies show is read back
// against the records they count, the message centre's badges follow the
// reminds, whoever a record names is a user with a picture, the fixtures'
// days hold while the server runs, and every address in the data is served.
#include "SampleServerFixture.h"

#include "core/model/BlogVo.h"
#include "net/provider/ShareConverter.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;
using kerav::sample::SampleServer;
using kerav::sample::SampleStore;
using kerav::ServerProvider::BlogList;

namespace {

// Logs in before each test and reads the sample server as the app would, through its replies. The
// helpers turn a record's fields into plain values, and recount from whole lists the figures the
// server states by itself, so a test compares two independent answers.
class SampleCompanyTest : public SampleServerTest
{
protected:
    // The base comes first because the login uses its server; without a session the app's calls
    // are answered with a redirect, as the session test below shows.
    void SetUp() override
    {
        SampleServerTest::SetUp();
        logIn(server.loginName(), server.password());
    }

    // An id may come as a number or as text. Through QVariant both 1001 and "1001" give "1001",
    // while QJsonValue::toString() would give an empty text for the number.
    QString idOf(const QJsonValue &record) const
    {
        return record[QStringLiteral("id")].toVariant().toString();
    }
    // Reads 3 and "3" alike; a missing key counts as 0, so a figure the reply leaves out fails
    // wherever the list it counts is not empty.
    int count(const QJsonValue &record, const char *key) const
    {
        return record[QLatin1String(key)].toVariant().toInt();
    }

    // The message centre's five counts: total, notices, comments, rewards, mail.
    QList<int> badges()
    {
        // The keys' order below is the order the tests index by: at(0) is the total, at(1) to
        // at(4) the rows. These counts come as text; one sent as a JSON number would read as 0
        // here.
        const QJsonObject counts = get(rest(QStringLiteral("mobile/remind/allRemindCount"))).toObject();
        QList<int> out;
        for (const char *key : {"allRemindCount", "todo", "reply", "praise", "message"})
            out << counts.value(QLatin1String(key)).toString().toInt();
        return out;
    }
    // All pages of one type's list. The types used here are 11 for notices, 12 for comments and 14
    // for rewards, read or unread.
    QList<QJsonObject> reminds(int type)
    {
        return allPages(rest(QStringLiteral("mobile/remind/query")), {{"type", type}});
    }
    // Recounted from the list, not taken from the badge reply, so it can serve as the check of
    // that reply.
    int unread(int type)
    {
        int n = 0;
        for (const QJsonObject &remind : reminds(type))
            n += remind[QStringLiteral("unread")].toInt() == 1 ? 1 : 0;
        return n;
    }
    // Mail is no remind: it has its own list, and its flag is spelled "unreader" where a remind
    // has "unread".
    int unreadMail()
    {
        int n = 0;
        for (const QJsonObject &message : allPages(rest(QStringLiteral("mobile/search/stream/toMe")), {}))
            n += message[QStringLiteral("unreader")].toInt() == 1 ? 1 : 0;
        return n;
    }
    // Compares the four rows with the recount, then the total with their sum. With 3 notices, 2
    // comments, 1 reward and 4 mails unread, the badges must read 10, 3, 2, 1, 4.
    void expectBadgesAddUp()
    {
        const QList<int> shown = badges();
        const QList<int> held = {unread(11), unread(12), unread(14), unreadMail()};
        EXPECT_EQ(shown.mid(1), held);
        EXPECT_EQ(shown.first(), held[0] + held[1] + held[2] + held[3]);
    }

    // The HTTP status of one GET. The manager is made anew for each call, so no cookie from an
    // earlier one comes along: a request has just the session it was given. A request that must
    // show its own 302 sets the manual redirect policy first.
    int status(const QNetworkRequest &request)
    {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        EXPECT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
};

TEST_F(SampleCompanyTest, TheBadgesCountTheRemindsAndReadingOrDeletingOneChangesThem)
{
    expectBadgesAddUp();
    // With no unread comment remind the search below would find no id to mark, and the drop by one
    // could not be seen.
    ASSERT_GT(unread(12), 0);
    const QList<int> before = badges();

    // Reading one comment remind takes one off its row and the total.
    QString read;
    // Takes the first unread remind only; marking one already read would change no count.
    for (const QJsonObject &remind : reminds(12))
        if (read.isEmpty() && remind[QStringLiteral("unread")].toInt() == 1)
            read = idOf(remind);
    get(rest(QStringLiteral("mobile/remind/setOneRemindHasReaded/") + read));
    // Both the comments' row and the total fall by exactly one, so a server that lowers only one
    // of them is caught even before the sums are compared.
    EXPECT_EQ(badges().at(2), before.at(2) - 1);
    EXPECT_EQ(badges().at(0), before.at(0) - 1);
    expectBadgesAddUp();

    // Deleting an unread reward takes it off the list and the badge.
    const QList<QJsonObject> rewards = reminds(14);
    ASSERT_FALSE(rewards.isEmpty());
    get(rest(QStringLiteral("mobile/remind/delete/") + idOf(rewards.first())));
    // The list's length shows the deletion itself; the check after it shows the badges were
    // recounted from what is left.
    EXPECT_EQ(reminds(14).size(), rewards.size() - 1);
    expectBadgesAddUp();

    // Every notice read at once; opening a mail reads it.
    get(rest(QStringLiteral("mobile/remind/setOneMessageWasRead/11")));
    EXPECT_EQ(badges().at(1), 0);
    ASSERT_GT(unreadMail(), 0);
    // Taken before any mail is opened, as the drop by one is measured from it.
    const int mail = unreadMail();
    for (const QJsonObject &message : allPages(rest(QStringLiteral("mobile/search/stream/toMe")), {}))
        if (message[QStringLiteral("unreader")].toInt() == 1) {
            get(rest(QStringLiteral("mobile/stream/") + idOf(message)));
            // One mail only: opening a second would make the drop two.
            break;
        }
    EXPECT_EQ(badges().at(4), mail - 1);
    get(rest(QStringLiteral("mobile/remind/delete/type/12")));
    // Deleting by type empties the whole list, so the comments' row must then be 0 and the total
    // the sum of the other three.
    EXPECT_TRUE(reminds(12).isEmpty());
    expectBadgesAddUp();
}

// Walks every share and every user the server lists and pages through the list behind each figure.
// A number is right only if it equals the records that can be fetched, so a change to the sample
// data must change both or neither.
TEST_F(SampleCompanyTest, EveryCountIsTheCountOfWhatTheServerHolds)
{
    const QList<QJsonObject> shares = allPages(rest(QStringLiteral("mobile/3.0/home/list")), {});
    // Keeps the loop from passing on an empty or nearly empty list.
    ASSERT_GT(shares.size(), 8);
    for (const QJsonObject &listed : shares) {
        const QString id = idOf(listed);
        SCOPED_TRACE("share " + id.toStdString());
        const QJsonObject share = get(shareDetail(listed)).toObject();
        const bool activity = share[QStringLiteral("isSignup")].toInt() == 1;
        // An activity's comments live behind their own address and are asked for by activityId;
        // other posts use blogId.
        const QString comments = activity ? QStringLiteral("mobile/3.0/activity/comment/list")
                                          : QStringLiteral("mobile/blogComment/commentList");
        const QJsonObject byPost{{activity ? "activityId" : "blogId", id}};
        // A question's lists show its answers where a share's show its comments.
        const bool question = share[QStringLiteral("type")].toString() == QLatin1String("qa");
        // For a question commentCount is therefore held against its answers, and the comments on
        // each answer are checked further down against commentCount of that answer.
        const qsizetype held =
            question ? allPages(rest(QStringLiteral("mobile/3.0/answer/list")), {{"questionId", id}}).size()
                     : allPages(rest(comments), byPost).size();
        // The list's row and the detail are two replies about one share; both must show the same
        // figures.
        for (const QJsonObject &shown : {listed, share}) {
            EXPECT_EQ(count(shown, "commentCount"), held);
            EXPECT_EQ(count(shown, "praiseCount"),
                      allPages(rest(QStringLiteral("mobile/blog/mention/users")), {{"id", id}}).size());
        }
        if (question) {
            const QList<QJsonObject> answers =
                allPages(rest(QStringLiteral("mobile/3.0/answer/list")), {{"questionId", id}});
            EXPECT_EQ(count(share, "answerCount"), answers.size());
            for (const QJsonObject &answer : answers)
                EXPECT_EQ(count(answer, "commentCount"),
                          allPages(rest(QStringLiteral("mobile/3.0/answer/comment/list")),
                                   {{"answerId", idOf(answer)}})
                              .size());
        }
        if (activity) {
            int signups = 0;
            for (const QJsonValue &project : share[QStringLiteral("projects")].toArray())
                signups += count(project, "signupCount");
            EXPECT_EQ(count(share, "projectNum"), share[QStringLiteral("projects")].toArray().size());
            // "人报名" counts people: one who signed up for two sessions is one.
            const QList<QJsonObject> people =
                allPages(rest(QStringLiteral("mobile/3.0/project/signup/users")), {{"id", id}});
            EXPECT_EQ(count(share, "signupNum"), people.size());
            // Sessions count sign-ups, the activity counts people. One person in two sessions
            // gives 2 sign-ups and 1 person, so the sum may exceed the people but never fall below
            // them.
            EXPECT_GE(signups, people.size());
            EXPECT_EQ(share[QStringLiteral("activityUsers")].toArray().size(), people.size());
            // Neither may stand alone: sign-ups without people, or people without a sign-up, would
            // mean the two replies read different records.
            EXPECT_EQ(signups > 0, !people.isEmpty());
        }
        if (share[QStringLiteral("vote")].isObject()) {
            const QJsonObject vote = share[QStringLiteral("vote")].toObject();
            int total = 0;
            for (const QJsonValue &option : vote[QStringLiteral("voteOptionList")].toArray())
                total += count(option, "count");
            EXPECT_EQ(count(vote, "voteTotal"), total);
            // The total counts choices, not voters. Three people choosing two options each make 6
            // votes, which is why this is no equality.
            EXPECT_GE(total, count(vote, "numberPeople"));
        }
    }
    // Members: who follows whom, and what each user posted.
    for (const QJsonObject &user : allPages(rest(QStringLiteral("mobile/webUser/userLists")), {})) {
        const QString id = idOf(user);
        SCOPED_TRACE("user " + id.toStdString());
        const QJsonObject shown = userDetail(id);
        // The detail's three figures are checked against the fans, the users followed and the
        // posts created by this user, each fetched by the same id.
        EXPECT_EQ(count(shown, "fansCount"),
                  allPages(rest(QStringLiteral("mobile/webUser/fans")), {{"id", id}}).size());
        EXPECT_EQ(
            count(shown, "attentionCount"),
            allPages(rest(QStringLiteral("mobile/webUser/getAttentionListByPage")), {{"id", id}}).size());
        EXPECT_EQ(count(shown, "streamCount"),
                  allPages(rest(QStringLiteral("mobile/blog/blogs")), {{"createBy", id}}).size());
    }
}

TEST_F(SampleCompanyTest, EverySenderIsAUserWithAPictureWhereverTheyAppear)
{
    QNetworkAccessManager manager;
    // Checks one appearance of a person: the name and picture shown there must be those of the
    // user's own record, and the picture must load. An ASSERT in here leaves only the lambda, so
    // the loops that call it go on to the next person.
    const auto expectPerson = [&](const QString &id, const QString &name, const QString &picture) {
        SCOPED_TRACE(id.toStdString());
        const QJsonObject user = userDetail(id);
        ASSERT_FALSE(user.isEmpty()) << "a listed user";
        EXPECT_EQ(name, user[QStringLiteral("userName")].toString());
        EXPECT_EQ(picture, user[QStringLiteral("userImgUrl")].toString());
        ASSERT_FALSE(picture.isEmpty());
        // The picture's path starts with a slash, which mid(1) drops, since rest() is given paths
        // without one: "/upload/img/a.png" is asked for as "upload/img/a.png".
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(rest(picture.mid(1))))));
        ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        // Decoding the bytes proves more than an answer would: an error page in place of the
        // picture gives a null image.
        EXPECT_FALSE(QImage::fromData(reply->readAll()).isNull());
    };
    // Who sent praise, comments and tips.
    for (int type : {12, 14})
        for (const QJsonObject &remind : reminds(type))
            expectPerson(remind[QStringLiteral("sendId")].toVariant().toString(),
                         remind[QStringLiteral("userNickname")].toString(),
                         remind[QStringLiteral("userImgUrl")].toString());
    // Comments, the account's own reply among them.
    post(rest(QStringLiteral("mobile/blogComment/create")), {{"blogId", "2"}, {"commentHtml", "好"}});
    for (const QJsonObject &comment :
         allPages(rest(QStringLiteral("mobile/blogComment/commentList")), {{"blogId", "2"}}))
        expectPerson(comment[QStringLiteral("userId")].toVariant().toString(),
                     comment[QStringLiteral("userNickname")].toString(),
                     comment[QStringLiteral("userImgUrl")].toString());
    // The mail thread, with the account's reply.
    post(rest(QStringLiteral("mobile/stream/new")),
         {{"titleName", "回复"},
          {"titleId", 1},
          {"streamContent", "<p>收到</p>"},
          {"streamType", "M"},
          {"streamReadShipList", QJsonArray{QJsonObject{{"receiverId", "1002"}, {"receiverType", "U"}}}}});
    // Read after the post above, so that the account's own reply can be among the messages
    // checked.
    for (const QJsonValue &message : get(rest(QStringLiteral("mobile/stream/returnList/1/1"))).toArray())
        expectPerson(message[QStringLiteral("createBy")].toVariant().toString(),
                     message[QStringLiteral("userNickname")].toString(),
                     message[QStringLiteral("userImgUrl")].toString());
    // Chats: the sessions' other ends and every message's sender.
    for (const QJsonValue &session : get(chat(QStringLiteral("historySession"))).toArray()) {
        if (session[QStringLiteral("isGroup")].toBool()) {
            // A group's row shows the group's own picture.
            const QString team = session[QStringLiteral("toRefId")].toVariant().toString();
            EXPECT_TRUE(session[QStringLiteral("toProfilePhoto")].toString().endsWith(
                QStringLiteral("/upload/img/logo-group-%1.png").arg(team)))
                << team.toStdString();
            // The far end of a group session is a team, not a user, so the check of both ends is
            // skipped.
            continue;
        }
        // Fills the prefix into the key: "%1RefId" becomes fromRefId, then toRefId, and likewise
        // for the name and the photo.
        for (const char *end : {"from", "to"})
            expectPerson(session[QStringLiteral("%1RefId").arg(QLatin1String(end))].toVariant().toString(),
                         session[QStringLiteral("%1NickName").arg(QLatin1String(end))].toString(),
                         session[QStringLiteral("%1ProfilePhoto").arg(QLatin1String(end))].toString());
    }
    // The teams are collected from the stored messages, each once however many messages it has, so
    // every group with a message is asked for.
    QSet<QString> teams;
    for (const QJsonObject &message : server.store().records(QStringLiteral("chatMessages")))
        teams.insert(SampleStore::idText(message[QStringLiteral("toTeamId")]));
    // An empty id names no team. It goes before the check below, which would otherwise pass
    // without a single group.
    teams.remove(QString());
    ASSERT_FALSE(teams.isEmpty());
    for (const QString &team : std::as_const(teams))
        for (const QJsonValue &message :
             post(chat(QStringLiteral("findGMessage")), {{"refId", team}}).toArray())
            expectPerson(message[QStringLiteral("fromUserId")].toVariant().toString(),
                         message[QStringLiteral("fromUserName")].toString(),
                         message[QStringLiteral("fromUserPhoto")].toString());
}

// Fixtures are stored as a number of days from the start day, and the reply turns them into dates.
// The start day is set by hand here, so the result does not hang on the day the test runs.
TEST_F(SampleCompanyTest, FixturesKeepTheDaysOfTheServersStart)
{
    const QDate start(2026, 6, 1);
    server.store().setStartDay(start);
    const QJsonArray fixtures = get(rest(QStringLiteral("mobile/3.0/football/fixture/list"))).toArray();
    ASSERT_FALSE(fixtures.isEmpty());
    for (const QJsonValue &fixture : fixtures) {
        // The stored record still has the offset, the reply only the finished date; matching them
        // by id lets the test work out the date itself.
        const QJsonObject *record = server.store().find(QStringLiteral("fixtures"), idOf(fixture));
        ASSERT_TRUE(record);
        // An offset of 3 gives 2026-06-04, one of -1 gives 2026-05-31. Only the start of the
        // reply's text is compared, so a time may follow the day.
        const QDate day = start.addDays(record->value(QStringLiteral("dayOffset")).toInt());
        EXPECT_TRUE(fixture[QStringLiteral("date")].toString().startsWith(day.toString(Qt::ISODate)))
            << fixture[QStringLiteral("date")].toString().toStdString();
    }
}

TEST_F(SampleCompanyTest, AMatchBeforeTheStartDayHasItsResult)
{
    const QDate start(2026, 12, 15);
    server.store().setStartDay(start);
    int past = 0;
    for (const QJsonObject &guess : allPages(rest(QStringLiteral("mobile/football/myQuiz")), {})) {
        const QString date = guess[QStringLiteral("date")].toString();
        // ISO dates sort as text: "2026-12-14" is less than "2026-12-15" and so past. On the start
        // day itself the text is equal, or longer when a time follows, and the match is passed
        // over.
        if (date >= start.toString(Qt::ISODate))
            continue;
        ++past;
        EXPECT_EQ(count(guess, "matchStatus"), 3) << "the match of " << date.toStdString() << " is settled";
    }
    // At least one past match must have been met, or the loop would have checked nothing.
    EXPECT_GT(past, 0);
}

TEST_F(SampleCompanyTest, ActivitiesComeNewestFirstEachCountingThePeopleWhoSignedUp)
{
    // Puts the paged records back into one array, the form the app's converter takes. The
    // converter's failure becomes an empty list, which the size check below then reports.
    const auto read = [](const QList<QJsonObject> &records) {
        QJsonArray array;
        for (const QJsonObject &record : records)
            array.append(record);
        return ServerProvider::getActivityListByJSONArray(array).value_or(BlogList());
    };
    const QJsonObject home = get(rest(QStringLiteral("mobile/3.0/activity/home"))).toObject();
    // The home's latest and past activities, the past ones' list and the account's own.
    QList<BlogList> lists;
    // The home's two parts arrive as arrays already and go to the converter directly.
    for (const char *part : {"current", "review"})
        lists << ServerProvider::getActivityListByJSONArray(home.value(QLatin1String(part)))
                     .value_or(BlogList());
    // The same list address serves both selfFlag values, so the order and the counts are checked
    // for each.
    for (const char *own : {"0", "1"})
        lists << read(allPages(rest(QStringLiteral("mobile/3.0/activity/list")), {{"selfFlag", own}}));
    for (const BlogList &list : std::as_const(lists)) {
        // A list of one would be in order whatever the server did.
        ASSERT_GT(list.size(), 1);
        // Each neighbour pair is compared as text, and equal dates are allowed. The std::string
        // form lets a failure print both dates.
        for (qsizetype i = 1; i < list.size(); ++i)
            EXPECT_GE(list.at(i - 1)->strCreateDate.toStdString(), list.at(i)->strCreateDate.toStdString())
                << list.at(i)->strTitle.toStdString();
        for (const auto &activity : list) {
            SCOPED_TRACE(activity->strTitle.toStdString());
            // Asked from the server for each activity, so the figure and the people the app's
            // converter read are both held against the sign-up list itself.
            const qsizetype people = allPages(rest(QStringLiteral("mobile/3.0/project/signup/users")),
                                              {{"id", activity->streamId}})
                                         .size();
            EXPECT_EQ(activity->nActivitySignupNum, people) << "人报名";
            EXPECT_EQ(activity->aryActivityUser.size(), people) << "已报名的人";
        }
    }
}

TEST_F(SampleCompanyTest, EveryAddressInTheDataIsServed)
{
    // The app's own bridge addresses, which its pages use to call it back
    // and which never reach a server.
    const QStringList bridges = {
        QStringLiteral("http://share.card.kerav"), QStringLiteral("http://return.card.kerav"),
        QStringLiteral("http://upload.card.kerav"), QStringLiteral("http://close.kerav.app/")};
    static const QRegularExpression address(QStringLiteral(R"(https?://[^"'\s<>()\\]+)"));
    QStringList found;
    QDirIterator files(QStringLiteral(KERAV_SAMPLE_DATA), {QStringLiteral("*.json"), QStringLiteral("*.htm")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        auto it = address.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext())
            found << it.next().captured();
    }
    // Guards against a wrong data folder or a pattern that no longer matches, with which the loop
    // below would have nothing to check.
    ASSERT_GE(found.size(), 5);
    // A copy, not a reference, because the host is replaced in it below.
    for (QString url : std::as_const(found)) {
        if (std::any_of(bridges.begin(), bridges.end(), [&](const QString &b) { return url.startsWith(b); }))
            continue;
        SCOPED_TRACE(url.toStdString());
        ASSERT_TRUE(url.startsWith(QLatin1String("http://sample-server/")))
            << "an address of the sample server";
        // The slash is replaced along with the host, so baseUrl() has to bring its own. The
        // request carries no session: pictures and pages named in the data must open without one.
        url.replace(QStringLiteral("http://sample-server/"), server.baseUrl());
        EXPECT_EQ(status(QNetworkRequest(QUrl(url))), 200);
    }
}

TEST_F(SampleCompanyTest, TheAppsCallsNeedTheSessionLoginPicturesAndPagesDoNot)
{
    QNetworkRequest bare(QUrl(rest(QStringLiteral("mobile/blog/1"))));
    // Without this the reply could be that of the page the redirect leads to, and the 302 would go
    // unseen.
    bare.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    EXPECT_EQ(status(bare), 302);
    QNetworkRequest chatting(QUrl(chat(QStringLiteral("historySession"))));
    chatting.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    EXPECT_EQ(status(chatting), 302);
    EXPECT_EQ(status(signedIn(QUrl(rest(QStringLiteral("mobile/blog/1"))))), 200);
    // The chat's session travels in the address, after ";nsid=", not in a cookie; the token is the
    // one from the login.
    EXPECT_EQ(status(QNetworkRequest(
                  QUrl(chat(QStringLiteral("historySession;nsid=sample-chat-") + sessionToken())))),
              200);
    // Only a token the login issued is a session: a user's id in its place is none.
    QNetworkRequest forged(QUrl(rest(QStringLiteral("mobile/blog/1"))));
    // Shaped like a real session cookie, "sample-" and then a token, so what is refused is the
    // value after the prefix and not the form.
    forged.setRawHeader("Cookie", "JSESSIONID=sample-1001");
    forged.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    EXPECT_EQ(status(forged), 302);
    QNetworkRequest forgedChat(QUrl(chat(QStringLiteral("historySession;nsid=sample-chat-1001"))));
    forgedChat.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    EXPECT_EQ(status(forgedChat), 302);
    // These are needed before anyone has logged in, or are loaded by views that send no session.
    for (const QString &free :
         {rest(QStringLiteral("register/deptList")), rest(QStringLiteral("upload/img/ride1.jpg")),
          rest(QStringLiteral("files/guide.htm"))})
        EXPECT_EQ(status(QNetworkRequest(QUrl(free))), 200) << free.toStdString();
}

TEST_F(SampleCompanyTest, ABodyTooLargeIsRefusedByItsLengthBeforeItIsSent)
{
    // Only the head goes: the refusal comes without waiting for the body.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    WAIT_FOR(socket.state() == QAbstractSocket::ConnectedState);
    // Announces 209715200 bytes (200 x 1024 x 1024) and sends 13 of them. The session is a valid
    // one, so the answer is about the length and not the login.
    socket.write("POST /kvr/mobile/stream/new HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: JSESSIONID=sample-" +
                 sessionToken() +
                 "\r\nContent-Type: application/json\r\nContent-Length: 209715200\r\n\r\n{\"titleName\":");
    QByteArray answer;
    // The head may come in pieces, so it is gathered until the blank line that ends it. A server
    // that waited for the announced body would never send it, and the wait would run out.
    ASSERT_TRUE(waitUntil([&] {
        answer += socket.readAll();
        return answer.contains("\r\n\r\n");
    }));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413 ")) << answer.toStdString();
}

TEST_F(SampleCompanyTest, WhatUsersPostIsKeptUpToItsBound)
{
    // Set from what the sample data already takes up, so the room left is 20000 bytes however
    // large that data grows.
    server.store().setKeptLimit(server.store().keptBytes() + 20000);
    const qsizetype before = server.store().records(QStringLiteral("messages")).size();
    int kept = 0;
    QString refused;
    // Each text alone has 4000 characters, and five of them would make up the 20000, so 20 tries
    // are ample. The loop ends at the first refusal, which keeps the count of kept posts exact.
    for (int i = 0; i < 20 && refused.isEmpty(); ++i) {
        Answers a;
        VNetworkFramework::create(rest(QStringLiteral("mobile/stream/new")))
            ->startRequestToServer(
                QStringLiteral("POST"),
                QJsonObject{{"titleName", "大"},
                            {"streamContent", QString(4000, QLatin1Char('x'))},
                            {"streamType", "M"},
                            {"streamReadShipList",
                             QJsonArray{QJsonObject{{"receiverId", "1002"}, {"receiverType", "U"}}}}},
                a.block());
        // Stops the test when no answer comes: the post would be neither kept nor refused, and
        // counting on would make the checks below meaningless.
        ASSERT_TRUE(a.wait());
        if (a.error)
            refused = a.error->localizedDescription;
        else
            ++kept;
    }
    EXPECT_EQ(refused, QStringLiteral("存储空间已满"));
    // At least three posts must get in first, so a server that refuses everything does not pass.
    EXPECT_GT(kept, 2);
    // The store must have grown by the accepted posts alone; a refused one that was added before
    // the check of the limit would show as one record too many.
    EXPECT_EQ(server.store().records(QStringLiteral("messages")).size(), before + kept)
        << "a refused post leaves nothing behind";
    EXPECT_LE(server.store().keptBytes(), server.store().keptLimit());
}

} // namespace
