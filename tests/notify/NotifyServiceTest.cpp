// The notification centre's calls and records.
#include "support/JsonFixture.h"
#include "support/NetTest.h"

#include "notify/NotifyConverter.h"
#include "notify/NotifyMainType.h"
#include "notify/NotifyService.h"
#include "notify/NotifyVo.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

using SwitchGroups = QList<QList<std::shared_ptr<NotifyVo>>>;

using NotifyServiceTest = NetTest;

TEST_F(NotifyServiceTest, UnreadCountsComeInTheirOrder)
{
    struct Case
    {
        const char *name;
        QJsonValue reply;
        QStringList counts;
    } cases[] = {
        {"all",
         QJsonObject{
             {"allRemindCount", "9"}, {"todo", "1"}, {"reply", "2"}, {"praise", "3"}, {"message", "4"}},
         {"9", "1", "2", "3", "4"}},
        {"empty and missing",
         QJsonObject{{"allRemindCount", ""}, {"todo", "3"}, {"reply", QJsonValue::Null}},
         {"0", "3", "0", "0", "0"}},
        {"numbers", QJsonObject{{"allRemindCount", 12}, {"todo", 0}}, {"12", "0", "0", "0", "0"}},
        {"an array", QJsonArray{1, 2}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda hands the result block to the service, and call gives back what the block
        // received, so the checks that follow look at the service's own output.
        const auto info = call("GET", rest("mobile/remind/allRemindCount"), Reply::json(c.reply),
                               [](ServerResultBlock r) { NotifyService::getAllNotifyTypeUnreadNum(r); });
        ASSERT_TRUE(info->bSuccess);
        // An invalid variant also turns into an empty string list. Only this check tells the array
        // case, a valid but empty list, from a call that brought no data.
        EXPECT_TRUE(info->data.isValid());
        EXPECT_EQ(info->data.toStringList(), c.counts);
    }
}

// The caller names a type and a page. The page size of 10 is added by the service, and
// NotifyMainTypeComment travels as 12. Each record of the fixture then shows another way of
// reading fields: filled, null and missing.
TEST_F(NotifyServiceTest, ListAsksOnePageOfATypeAndReadsTheReminds)
{
    const QString path = rest("mobile/remind/query");
    const auto info = call("POST", path, Reply::dataFile("net/notify_list.json"), [](ServerResultBlock r) {
        NotifyService::getNotifyListByType(NotifyMainTypeComment, 2, r);
    });
    ASSERT_TRUE(info->bSuccess);
    // The whole body is compared, so an extra key fails the test just as a wrong value does.
    EXPECT_EQ(server->requests().last().json,
              QJsonValue(
                  QJsonObject{{"type", 12}, {"pageInfo", QJsonObject{{"pageNumber", 2}, {"pageSize", 10}}}}));
    // data2 carries the total on the server, not the length of this page: 23 against the three
    // records in data.
    EXPECT_EQ(info->data2.toInt(), 23);
    const auto list = listOf<NotifyVo>(info->data);
    // The size has to be asserted, because the three records are taken by index below.
    ASSERT_EQ(list.size(), 3);

    const NotifyVo &n = *list[0];
    EXPECT_EQ(n.strID, "7001");
    EXPECT_EQ(n.strFromUserID, "88");
    EXPECT_EQ(n.strFromUserName, "王五");
    EXPECT_EQ(n.strDescription, "赞了你的分享");
    EXPECT_EQ(n.strAssistContent, "assist");
    EXPECT_EQ(n.strLinkHtml, "<a>link</a>");
    // The server address and the path are joined without a slash between them, so the address must
    // bring its own.
    EXPECT_EQ(n.strUserImgUrl, ServerURL::getServerURL() + "upload/head/88.jpg");
    EXPECT_EQ(n.nReadState, 1);
    EXPECT_EQ(n.strRefID, "1024");
    EXPECT_EQ(n.strCreateDate, "2016-03-05 08:07:09");
    EXPECT_EQ(n.strTitleID, "55");
    EXPECT_EQ(n.strBlogTitle, "节约用纸");
    // An address with an upper-case scheme is kept letter for letter, so the check for http must
    // ignore case.
    EXPECT_EQ(n.strBlogPicture, "HTTP://IMG.EXAMPLE.COM/P.JPG");
    EXPECT_EQ(n.notifyMainType, NotifyMainTypeComment);
    EXPECT_EQ(n.notifySubType, 40);
    // The records of the list leave title and nPush at their defaults. These two are filled when
    // push switches are read.
    EXPECT_TRUE(n.title.isNull());
    EXPECT_EQ(n.nPush, 0);

    // Null and missing read differently.
    const NotifyVo &nulls = *list[1];
    // In Qt a null string equals an empty one, so this line alone passes for both. The isNull
    // check after it is what fixes the difference.
    EXPECT_EQ(nulls.strFromUserID, "");
    EXPECT_FALSE(nulls.strFromUserID.isNull());
    EXPECT_EQ(nulls.strRefID, "");
    EXPECT_FALSE(nulls.strRefID.isNull());
    EXPECT_TRUE(nulls.strTitleID.isNull());
    EXPECT_EQ(nulls.strUserImgUrl, "");
    // The read state and the subtype are -1 here but 0 in the record that lacks them, so code that
    // tests for 0 does not catch both. The main type reads 0 even in this record.
    EXPECT_EQ(nulls.nReadState, -1);
    EXPECT_EQ(nulls.notifySubType, -1);
    EXPECT_EQ(nulls.notifyMainType, 0);
    EXPECT_EQ(nulls.strBlogPicture, ServerURL::getServerURL() + "upload/p.jpg");
    EXPECT_EQ(nulls.strDescription, "");

    const NotifyVo &missing = *list[2];
    EXPECT_TRUE(missing.strID.isNull());
    EXPECT_TRUE(missing.strFromUserID.isNull());
    EXPECT_TRUE(missing.strRefID.isNull());
    EXPECT_EQ(missing.nReadState, 0);
    EXPECT_EQ(missing.notifySubType, 0);
    // Unlike the isNull checks above, these two pass for a null string as well as an empty one.
    // They fix only that there is no text.
    EXPECT_EQ(missing.strBlogPicture, "");
    EXPECT_EQ(missing.strFromUserName, "");
}

// A reply without usable content is still a success with a valid, empty list. The total is read
// apart from the content: 5 survives without any records, while a null or missing total leaves
// data2 invalid.
TEST_F(NotifyServiceTest, AListWithoutContentIsEmptyAndKeepsItsTotal)
{
    const QString path = rest("mobile/remind/query");
    struct Case
    {
        const char *name;
        QJsonObject reply;
        QVariant total;
    } cases[] = {
        {"total only", {{"totalElements", 5}}, QVariant(5)},
        {"null content, null total",
         {{"content", QJsonValue::Null}, {"totalElements", QJsonValue::Null}},
         QVariant()},
        {"empty", {{"content", QJsonArray{}}}, QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = call("POST", path, Reply::json(c.reply),
                               [](ServerResultBlock r) { NotifyService::getNotifyListByType(11, 1, r); });
        ASSERT_TRUE(info->bSuccess);
        EXPECT_TRUE(info->data.isValid());
        EXPECT_TRUE(listOf<NotifyVo>(info->data).isEmpty());
        // Validity is compared first, because an invalid variant converts to 0 and would pass for
        // a real total of zero.
        EXPECT_EQ(info->data2.isValid(), c.total.isValid());
        if (c.total.isValid()) {
            EXPECT_EQ(info->data2.toInt(), c.total.toInt());
        }
    }
}

// These writes are plain GET calls that put everything into the path: an id such as 7001 or the
// number of a type, 14 for a reward and 15 for a private message. The state given to
// setNoticeToReadOrNot changes nothing in the request, which is why 0 and 1 expect the same path.
TEST_F(NotifyServiceTest, ReadAndDeleteCallsNameTheirIdOrType)
{
    struct Case
    {
        const char *name;
        QString path;
        std::function<void(ServerResultBlock)> start;
    } cases[] = {
        {"read, state 0", rest("mobile/remind/setOneRemindHasReaded/7001"),
         [](ServerResultBlock r) { NotifyService::setNoticeToReadOrNot("7001", 0, written(r)); }},
        {"read, state 1 sends the same", rest("mobile/remind/setOneRemindHasReaded/7001"),
         [](ServerResultBlock r) { NotifyService::setNoticeToReadOrNot("7001", 1, written(r)); }},
        {"read a type", rest("mobile/remind/setOneMessageWasRead/14"),
         [](ServerResultBlock r) { NotifyService::setNoticeToReadByType(NotifyMainTypeReward, written(r)); }},
        {"delete one", rest("mobile/remind/delete/7001"),
         [](ServerResultBlock r) { NotifyService::deleteNoticeByID("7001", written(r)); }},
        {"delete a type", rest("mobile/remind/delete/type/15"),
         [](ServerResultBlock r) {
             NotifyService::deleteNoticeByType(NotifyMainTypePrivateMessage, written(r));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = call("GET", c.path, Reply::json(QJsonObject{{"result", true}}), c.start);
        EXPECT_TRUE(info->bSuccess);
        // The reply does hold a result, but a write reports only success or failure and hands no
        // data on.
        EXPECT_FALSE(info->data.isValid());
        EXPECT_FALSE(info->data2.isValid());
        const auto req = server->requests().last();
        EXPECT_TRUE(req.rawQuery.isEmpty());
        EXPECT_TRUE(req.body.isEmpty());
    }

    // An id cannot reach another path.
    call("GET", rest("mobile/remind/delete/1/type/2"), Reply::json(QJsonObject{}),
         [](ServerResultBlock r) { NotifyService::deleteNoticeByID("1/type/2", written(r)); });
    // The raw path is compared because decoding would hide the point. The slashes of the id travel
    // as %2F, so "1/type/2" stays one segment after delete/.
    EXPECT_EQ(server->requests().last().rawPath, "/kvr/mobile/remind/delete/1%2Ftype%2F2");
}

// The switches arrive as a list of groups, each a list of records, and keep their grouping in
// data. An entry switched off has nPush 0, and one that doesn't say has 1.
TEST_F(NotifyServiceTest, PushSwitchesComeInGroups)
{
    const QString path = rest("mobile/3.0/remind/conf/list");
    const auto info = call("GET", path, Reply::dataFile("net/notify_push_switches.json"),
                           [](ServerResultBlock r) { NotifyService::getPushSwitchSettingList(r); });
    ASSERT_TRUE(info->bSuccess);
    const SwitchGroups groups = info->data.value<SwitchGroups>();
    ASSERT_EQ(groups.size(), 2); // the empty group is dropped
    ASSERT_EQ(groups[0].size(), 2);
    EXPECT_EQ(groups[0][0]->notifySubType, 40);
    EXPECT_EQ(groups[0][0]->title, "建议提醒");
    EXPECT_EQ(groups[0][0]->nPush, 0);
    EXPECT_EQ(groups[0][1]->notifySubType, 41);
    EXPECT_EQ(groups[0][1]->nPush, 1); // no "checked": on
    ASSERT_EQ(groups[1].size(), 1);
    EXPECT_EQ(groups[1][0]->notifySubType, 1); // no "subclassId"
    EXPECT_EQ(groups[1][0]->nPush, 1);
    EXPECT_EQ(groups[1][0]->title, "其他");
    EXPECT_TRUE(groups[1][0]->strID.isNull());

    // An object where the array of groups is expected counts as no groups, not as a failure.
    const auto object = call("GET", path, Reply::json(QJsonObject{{"list", QJsonArray{}}}),
                             [](ServerResultBlock r) { NotifyService::getPushSwitchSettingList(r); });
    ASSERT_TRUE(object->bSuccess);
    EXPECT_TRUE(object->data.isValid());
    EXPECT_TRUE(object->data.value<SwitchGroups>().isEmpty());
}

// The service adds no wrapper around the array, so the caller must already give it the form the
// server takes.
TEST_F(NotifyServiceTest, SavingSwitchesPostsTheArrayAsItIs)
{
    const QJsonArray on{QJsonObject{{"subclassId", 40}}, QJsonObject{{"subclassId", 41}}};
    const auto info =
        call("POST", rest("mobile/3.0/remind/conf/save"), Reply::json(QJsonObject{}),
             [&](ServerResultBlock r) { NotifyService::updatePushSwitchSetting(on, written(r)); });
    EXPECT_TRUE(info->bSuccess);
    EXPECT_FALSE(info->data.isValid());
    EXPECT_EQ(server->requests().last().json, QJsonValue(on));
}

// The reply carries 203 and a msg. The call fails, the msg becomes the error text, and data stays
// invalid, so callers must look at bSuccess before reading counts.
TEST_F(NotifyServiceTest, AFailureCarriesTheLayersTextAndNoData)
{
    const auto info =
        call("GET", rest("mobile/remind/allRemindCount"), Reply::json(QJsonObject{{"msg", "忙"}}, 203),
             [](ServerResultBlock r) { NotifyService::getAllNotifyTypeUnreadNum(r); });
    EXPECT_FALSE(info->bSuccess);
    EXPECT_EQ(info->strErrorMsg, "忙");
    EXPECT_FALSE(info->data.isValid());
}

// The converter is called directly, without the server. Anything starting with http or https in
// any case passes unchanged, other text is taken as a path below the base, and empty or null stays
// empty. With or without a leading slash, a path gives the same address.
TEST(NotifyConverterTest, PictureKeepsAnyHttpAddressAndCompletesPaths)
{
    struct Case
    {
        QJsonValue picture;
        QString expected; // "<base>" stands for the REST base
    } cases[] = {
        {"http://a.example.com/p.jpg", "http://a.example.com/p.jpg"},
        {"Http://A.example.com/p.jpg", "Http://A.example.com/p.jpg"},
        {"https://a.example.com/p.jpg", "https://a.example.com/p.jpg"},
        {"/upload/p.jpg", "<base>upload/p.jpg"},
        {"upload/p.jpg", "<base>upload/p.jpg"},
        {"", ""},
        {QJsonValue::Null, ""},
    };
    for (const auto &c : cases) {
        // The trace shows the expected text, so the two relative paths share one label, and so do
        // the empty and the null picture.
        SCOPED_TRACE(c.expected.toStdString());
        const auto vo = NotifyConverter::getNotify(QJsonObject{{"picture", c.picture}});
        QString expected = c.expected;
        // The base is known only at run time, so the table holds a mark for it that is replaced
        // here.
        expected.replace("<base>", ServerURL::getServerURL());
        EXPECT_EQ(vo->strBlogPicture, expected);
    }
}
