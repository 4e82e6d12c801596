// Every write of the sample server changes what the reads that show it
// return: a deleted share, a group left, a member removed, a renamed group, a
// cleared or muted chat, a shield, the push switches, a new avatar and the
// points of a share sent out.
#include "SampleServerFixture.h"

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

// Helpers for comparing a write with what can be read afterwards. Some read through the server's
// own answers as the signed-in user, others look straight into its store, for states the user may
// no longer ask about.
class SampleWritesTest : public SampleServerTest
{
protected:
    void SetUp() override
    {
        SampleServerTest::SetUp();
        logIn(server.loginName(), server.password());
    }

    // A request whose answer may be a refusal: the error's text, or "".
    QString refusalOf(const QString &method, const QString &url, const QJsonValue &body = QJsonValue())
    {
        // Returns an empty string when the write was accepted, so comparing with a refusal text
        // also fails if the server let the write through. A missing answer gives an empty string
        // as well, but the wait above the return has then already failed the test.
        Answers a;
        VNetworkFramework::create(url)->startRequestToServer(method, body, a.block());
        EXPECT_TRUE(a.wait());
        return a.error ? a.error->localizedDescription : QString();
    }

    // Ids appear both as numbers and as strings in these records. Going through QVariant makes
    // them comparable: 9100 and "9100" both become "9100".
    static QStringList ids(const QJsonArray &records, const char *key = "id")
    {
        QStringList out;
        for (const QJsonValue &record : records)
            out << record[QLatin1String(key)].toVariant().toString();
        return out;
    }
    // The group's members as the server keeps them: one who left may no
    // longer ask.
    QJsonArray members(const QString &group)
    {
        // An unknown group gives an empty array, just like a group without members, so a check
        // that someone is absent needs a second one to show that the group is still there.
        for (const QJsonObject &g : server.store().records(QStringLiteral("chatGroups")))
            if (g[QStringLiteral("id")].toString() == group)
                return g[QStringLiteral("members")].toArray();
        return {};
    }
    QJsonArray sessions() { return get(chat(QStringLiteral("historySession"))).toArray(); }
    QJsonObject session(const QString &to)
    {
        // An empty object means the chat is not in the list, which the case of leaving a group
        // relies on.
        for (const QJsonValue &s : sessions())
            if (s[QStringLiteral("to")].toString() == to)
                return s.toObject();
        return {};
    }
};

// Each write against the read that shows it: the read's answer before and
// after differ, and check says how.
TEST_F(SampleWritesTest, EveryWriteChangesWhatItsReadReturns)
{
    // The account's own share, as one it published.
    server.store()
        .records(QStringLiteral("shares"))
        .append(QJsonObject{{"id", 9100},
                            {"createBy", 1001},
                            {"type", "share"},
                            {"titleName", "要删的分享"},
                            {"streamText", "x"},
                            {"createDate", "2026-12-01 10:00:00"}});
    // A comment on share 9100, added so that deleting the share has something to take with it; the
    // first case looks for it by its id, 9101.
    server.store()
        .records(QStringLiteral("comments"))
        .append(QJsonObject{{"id", 9101},
                            {"blogId", 9100},
                            {"userId", 1002},
                            {"commentText", "y"},
                            {"createDate", "2026-12-01 11:00:00"}});
    // read runs once before and once after the write, so it must not change anything itself. check
    // gets the later answer and may make further requests of its own.
    struct Case
    {
        const char *name;
        QString method;
        QString url;
        QJsonValue body;
        std::function<QJsonValue()> read;
        std::function<void(const QJsonValue &after)> check;
    };
    const QString group = QStringLiteral("team-31");
    const QJsonObject peer{{"type", "U"}, {"refId", "1002"}, {"id", "node-1002"}};
    // Clearing the history is only a visible change if there are messages with 1002 to begin with,
    // so the test stops here without them.
    ASSERT_FALSE(post(chat("findSMessage"), {{"refId", "1002"}}).toArray().isEmpty());
    // The cases run in this order against one server, and nothing is reset between them. The three
    // on team-31 need it: the rename is read from the user's own chat list and the removal is the
    // founder's to make, so both come before the user leaves the group. The lambdas capture by
    // reference, which holds because they run inside this function.
    const QList<Case> cases{
        {"share delete",
         "GET",
         rest("mobile/blog/delete/9100"),
         {},
         [&] {
             // Collects the rows of all pages into one array, so the share is found missing from
             // the whole feed and not just from its first page.
             QJsonArray feed;
             for (const QJsonObject &share : allPages(rest("mobile/3.0/home/list"), {}))
                 feed.append(share);
             return QJsonValue(feed);
         },
         [&](const QJsonValue &after) {
             EXPECT_FALSE(ids(after.toArray()).contains("9100"));
             EXPECT_TRUE(refusalOf("GET", rest("mobile/blog/9100")).size() > 0) << "its detail is gone";
             EXPECT_EQ(server.store().find(QStringLiteral("comments"), "9101"), nullptr);
         }},
        {"group rename", "POST", chat("renameGroup"), QJsonObject{{"id", group}, {"name", "周五复盘"}},
         [&] { return QJsonValue(session(group)); },
         [&](const QJsonValue &after) {
             EXPECT_EQ(after[QStringLiteral("toNickName")].toString(), QStringLiteral("周五复盘"));
             EXPECT_EQ(post(chat("getGroup"), {{"id", group}})[QStringLiteral("name")].toString(),
                       QStringLiteral("周五复盘"));
         }},
        {"member removed by the founder", "POST", chat("reject"),
         QJsonObject{{"refId", "1002"}, {"id", group}}, [&] { return QJsonValue(members(group)); },
         [&](const QJsonValue &after) {
             // 1003 must still be a member; without that, emptying the whole group would pass as
             // removing 1002.
             EXPECT_FALSE(ids(after.toArray(), "refId").contains("1002"));
             EXPECT_TRUE(ids(after.toArray(), "refId").contains("1003"));
         }},
        {"group left", "POST", chat("exitGroup"), QJsonObject{{"id", group}},
         [&] { return QJsonValue(members(group)); },
         [&](const QJsonValue &after) {
             // Leaving has to show in three places: the stored members, the user's group search
             // and the chat list. The members come from the store because the user has left by
             // now.
             EXPECT_FALSE(ids(after.toArray(), "refId").contains("1001"));
             EXPECT_FALSE(ids(get(chat("findMyGroup?name=")).toArray()).contains(group));
             EXPECT_TRUE(session(group).isEmpty()) << "the 聊天 list keeps the group";
         }},
        {"history cleared", "POST", chat("clearChatRecord"), peer,
         [&] {
             return post(chat("findSMessage"), {{"refId", "1002"}});
         },
         [&](const QJsonValue &after) { EXPECT_TRUE(after.toArray().isEmpty()); }},
        {"chat muted", "POST", chat("pushBlackList"),
         QJsonObject{{"type", "U"}, {"refId", "1002"}, {"id", "node-1002"}, {"set", "add"}},
         [&] {
             // A missing enablePush would also read as false here. The comparison in the loop
             // below covers that in part, since the answer must differ from the one before the
             // write.
             return post(chat("getWhisperSet"), {{"refId", "1002"}});
         },
         [&](const QJsonValue &after) { EXPECT_FALSE(after[QStringLiteral("enablePush")].toBool()); }},
        {"user shielded",
         "GET",
         rest("mobile/3.0/user/shield/1005"),
         {},
         [&] { return post(rest("mobile/3.0/user/shield/list"), {})[QStringLiteral("content")]; },
         [&](const QJsonValue &after) { EXPECT_TRUE(ids(after.toArray()).contains("1005")); }},
        {"shield released",
         "GET",
         rest("mobile/3.0/user/shield/release/1011"),
         {},
         [&] { return post(rest("mobile/3.0/user/shield/list"), {})[QStringLiteral("content")]; },
         [&](const QJsonValue &after) {
             // 1011 must go while 1012 stays, so a release that cleared the whole list would fail.
             // The 1005 shielded by the case before is still in the list at this point.
             EXPECT_FALSE(ids(after.toArray()).contains("1011"));
             EXPECT_TRUE(ids(after.toArray()).contains("1012"));
         }},
        {"push switches saved", "POST", rest("mobile/3.0/remind/conf/save"),
         QJsonArray{QJsonObject{{"subclassId", 33}}},
         [&] { return get(rest("mobile/3.0/remind/conf/list")); },
         [&](const QJsonValue &after) {
             // The saved array names subclass 33 alone, and saving replaces the whole selection:
             // row 33 must read 1 and each other row 0, including those that were on before.
             for (const QJsonValue &g : after.toArray())
                 for (const QJsonValue &row : g.toArray())
                     EXPECT_EQ(row[QStringLiteral("checked")].toInt(),
                               row[QStringLiteral("subclassId")].toInt() == 33 ? 1 : 0)
                         << row[QStringLiteral("subClassName")].toString().toStdString();
         }},
        {"share sent out",
         "GET",
         rest("mobile/blog/link/integral/1"),
         {},
         [&] { return QJsonValue(userDetail("1001")[QStringLiteral("integral")]); },
         [&](const QJsonValue &after) {
             // The total after the first sending, which has already been compared with the one
             // before it. Sending the same share again must grant 0 points and leave this total as
             // it is.
             const double total = after.toDouble();
             // Once per share.
             EXPECT_EQ(get(rest("mobile/blog/link/integral/1"))[QStringLiteral("integral")].toInt(), 0);
             EXPECT_EQ(userDetail("1001")[QStringLiteral("integral")].toDouble(), total);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reading before the write keeps a check from passing on a state that was already there:
        // if 1005 were shielded from the start, the check would hold but the two answers would be
        // equal and the case would fail.
        const QJsonValue before = c.read();
        call(c.method, c.url, c.body);
        const QJsonValue after = c.read();
        EXPECT_NE(before, after) << "the write changed nothing its read shows";
        c.check(after);
    }
}

TEST_F(SampleWritesTest, WritesOnWhatIsNotTheUsersAreRefusedAndChangeNothing)
{
    // Taken before the first refusal and compared once after the last, so a side effect of any of
    // the four refused writes shows up, wherever in the store it lands.
    const auto before = server.store().snapshot();
    EXPECT_EQ(refusalOf("GET", rest("mobile/blog/delete/1")), QStringLiteral("只能删除自己的分享"));
    // Only the founder removes a member; team-5's founder is another.
    EXPECT_EQ(refusalOf("POST", chat("reject"), QJsonObject{{"refId", "1003"}, {"id", "team-5"}}),
              QStringLiteral("只有群主可以移除成员"));
    // The name is two spaces, so a name of nothing but blanks has to count as empty.
    EXPECT_EQ(refusalOf("POST", chat("renameGroup"), QJsonObject{{"id", "team-31"}, {"name", "  "}}),
              QStringLiteral("名称不能为空"));
    // No share has this id. Only some refusal is required here, not a particular text.
    EXPECT_FALSE(refusalOf("GET", rest("mobile/blog/delete/99999")).isEmpty());
    EXPECT_TRUE(server.store().snapshot() == before);
}

TEST_F(SampleWritesTest, ANewAvatarIsTheUsersPictureAtEverySizeAndIsServed)
{
    // The directory and its picture are deleted when this goes out of scope, so it has to outlive
    // both the upload and the later comparison with the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.png"));
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(path));
    // The edit is given a local file path, while the profile read afterwards holds an address on
    // the server. The checks below follow that address back to the picture's bytes.
    InfoAnswers edited;
    ServerProvider::updateUserInfoByDictionary(QJsonObject{{"id", "1001"}, {"HeaderImagePath", path}},
                                               written(edited.block()));
    ASSERT_TRUE(edited.wait());
    ASSERT_TRUE(edited.info->bSuccess) << edited.info->strErrorMsg.toStdString();

    const QJsonObject me = userDetail(QStringLiteral("1001"));
    const QString picture = me[QStringLiteral("userImgUrl")].toString();
    EXPECT_TRUE(picture.startsWith(QLatin1String("upload/sample/"))) << picture.toStdString();
    // The small and the full-size picture must be the same address, so an edit that updated just
    // one of them fails.
    EXPECT_EQ(me[QStringLiteral("maxImageUrl")].toString(), picture);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QNetworkAccessManager manager;
    // A new network manager has no cookies, so this request carries no session and the picture has
    // to be served without one. The address in the profile is relative, and rest() makes it
    // complete.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(rest(picture)))));
    ASSERT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
    // Compares byte for byte, so the server has to hand back the uploaded file as it was, without
    // encoding it again.
    EXPECT_EQ(reply->readAll(), file.readAll());
    // The feed's rows name the author by the new picture too.
    for (const QJsonObject &share : allPages(rest(QStringLiteral("mobile/3.0/home/list")), {}))
        if (share[QStringLiteral("createBy")].toInt() == 1001)
            EXPECT_EQ(share[QStringLiteral("userImgUrl")].toString(), picture);

    // An id that no upload kept is refused.
    EXPECT_EQ(refusalOf("POST", rest(QStringLiteral("mobile/webUser/update")),
                        QJsonObject{{"id", "1001"}, {"imageId", "123456"}}),
              QStringLiteral("头像图片不存在"));
}

TEST_F(SampleWritesTest, EveryUserHasAPictureAtFullSize)
{
    // Walks the stored users directly, so users that no list shows are covered too; the trace
    // names the one that lacks a picture.
    for (const QJsonObject &user : server.store().records(QStringLiteral("users"))) {
        SCOPED_TRACE(user[QStringLiteral("userName")].toString().toStdString());
        EXPECT_FALSE(user[QStringLiteral("maxImageUrl")].toString().isEmpty());
    }
}

} // namespace
