// The share list, detail and praise calls and the comment calls.
#include "support/NetTest.h"

#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderComment.h"
#include "net/provider/ServerProviderShare.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

using Call = std::function<void(ServerResultBlock)>;

// The number goes as a JSON number but the size as text. QJsonObject comparison tells 10 from
// "10", so this mix is part of what the tests pin down. The search call has its own form with both
// as text and is spelled out in its test.
QJsonObject pageInfo(int page)
{
    return QJsonObject{{"pageNumber", page}, {"pageSize", "10"}};
}

class ShareCallsTest : public NetTest
{
protected:
    FakeServer::Request lastRequest(const QString &path)
    {
        // A call that sent nothing yields an empty request, which then fails the comparison of its
        // body. Calling last() on an empty list would be undefined instead.
        const auto requests = server->requestsTo(rest(path));
        return requests.isEmpty() ? FakeServer::Request{} : requests.last();
    }
};

// Carries just an id, because the tag search puts nothing else of a tag into its body.
std::shared_ptr<TagVo> tag(const QString &id)
{
    auto t = std::make_shared<TagVo>();
    t->strID = id;
    return t;
}

} // namespace

// The cases share one reply file, so what differs between them is the path and the body. A case
// therefore passes only if its own arguments reach the right keys.
TEST_F(ShareCallsTest, PagedListsPostTheirBodiesAndReadThePage)
{
    using namespace ServerProvider;
    // Empty or null arguments leave their key out instead of sending "". "all shares", for
    // example, sends neither "type" nor "queryName", and a user's first page has no "id". The 7
    // given to getShareBlog appears in neither of its bodies.
    struct Case
    {
        const char *name;
        QString path;
        Call call;
        QJsonObject body;
    } cases[] = {
        {"all shares",
         "mobile/3.0/home/list",
         [](auto r) { getShareListByType("", QString(), 1, r); },
         {{"pageInfo", pageInfo(1)}}},
        {"search in a type",
         "mobile/3.0/home/list",
         [](auto r) { getShareListByType("vote", "骑行", 2, r); },
         {{"type", "vote"}, {"queryName", "骑行"}, {"pageInfo", pageInfo(2)}}},
        {"followed users",
         "mobile/3.0/home/attention/list",
         [](auto r) { getAttentionShareList(3, r); },
         {{"pageInfo", pageInfo(3)}}},
        {"a user's first page",
         "mobile/blog/blogs",
         [](auto r) { getShareBlog("", 7, QString(), "1001", r); },
         {{"createBy", "1001"}}},
        {"a user's next page",
         "mobile/blog/blogs",
         [](auto r) { getShareBlog("88", 7, "词", "1001", r); },
         {{"id", "88"}, {"streamContent", "词"}, {"createBy", "1001"}}},
        {"praised by a user",
         "mobile/3.0/home/mention/list",
         [](auto r) { getPraiseShareBlog(1, "1001", r); },
         {{"userId", "1001"}, {"pageInfo", pageInfo(1)}}},
        {"praised, no user",
         "mobile/3.0/home/mention/list",
         [](auto r) { getPraiseShareBlog(2, "", r); },
         {{"pageInfo", pageInfo(2)}}},
        {"two tags in order",
         "mobile/blog/fuzzyBlogs",
         [](auto r) {
             // The ids are in descending order on purpose of the case: a sorted list would give
             // "71" first and fail.
             getShareList(QString(), QList{tag("72"), tag("71")}, 1, r);
         },
         {{"tagIdList", QJsonArray{"72", "71"}}, {"pageInfo", pageInfo(1)}}},
        {"a hot word",
         "mobile/blog/fuzzyBlogs",
         [](auto r) { getShareList("热词", std::nullopt, 2, r); },
         {{"queryName", "热词"}, {"pageInfo", pageInfo(2)}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted anew per case, since several cases post to the same path.
        server->on("POST", rest(c.path), Reply::dataFile("net/share_page.json"));
        const auto info = run(c.call);
        ASSERT_TRUE(info->bSuccess);
        // The whole object is compared, so a surplus key fails as well as a missing one. The order
        // of keys does not matter.
        EXPECT_EQ(lastRequest(c.path).json.toObject(), c.body);
        const auto list = listOf<BlogVo>(info->data);
        // Must stop the test here, because the lines below index into the list.
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(list[0]->streamId, "88");
        // value(0) gives an empty string when there is no picture, so a missing one shows up as a
        // mismatch and not as a read out of bounds.
        EXPECT_EQ(list[0]->aryPictureUrl.value(0), server->baseUrl("kvr/p/1-mid.jpg"));
        EXPECT_EQ(list[1]->strBlogType, "vote");
        // Positions count from 1, so the second share has 2.
        EXPECT_EQ(list[1]->nIndex, 2);
        // data holds the list, and data2 holds the reply's "lastPage" as a bool.
        EXPECT_EQ(info->data2, QVariant(true));
    }
}

TEST_F(ShareCallsTest, PageFlagAndContentAsTheyCome)
{
    // List and page flag are read independently: a "content" that is no array leaves data invalid
    // while "lastPage" still arrives, and a missing or null "lastPage" counts as false.
    struct Case
    {
        const char *name;
        QJsonObject reply;
        bool hasData;
        QVariant data2;
    } cases[] = {
        {"empty last page", {{"content", QJsonArray{}}, {"lastPage", true}}, true, true},
        {"no last page", {{"content", QJsonArray{}}}, true, false},
        {"null last page", {{"content", QJsonArray{}}, {"lastPage", QJsonValue::Null}}, true, false},
        {"no content", {{"lastPage", false}}, false, false},
        {"content not a list", {{"content", "x"}, {"lastPage", true}}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", rest("mobile/3.0/home/attention/list"), Reply::json(c.reply));
        const auto info = run([](auto r) { ServerProvider::getAttentionShareList(1, r); });
        ASSERT_TRUE(info->bSuccess);
        // listOf gives an empty list for invalid data too, as the next line shows, so only this
        // check separates "no list in the reply" from "a list with no shares".
        EXPECT_EQ(info->data.isValid(), c.hasData);
        EXPECT_TRUE(listOf<BlogVo>(info->data).isEmpty());
        EXPECT_EQ(info->data2, c.data2);
    }
}

TEST_F(ShareCallsTest, SearchReadsOnlyThePlainFields)
{
    // Reading a share in full under this skin would rewrite the class in the body. With the night
    // skin set, the unchanged body below proves that the search takes the text as it came.
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    server->on("POST", rest("mobile/blog/fuzzyBlogs"),
               Reply::json(QJsonObject{{"content", QJsonArray{QJsonObject{
                                                       {"id", 5},
                                                       {"type", "vote"},
                                                       {"titleName", "t"},
                                                       {"streamContent", "<p class=\"article-content\">"},
                                                       {"picture", "/p.jpg"},
                                                       {"pictureList", QJsonArray{"/a.jpg"}},
                                                       {"praiseCount", 3},
                                                   }}}}));
    const auto info = run([](auto r) { ServerProvider::searchShareList("a&b", r); });
    // Put back before the first ASSERT, which would leave the test early and let the night skin
    // reach later tests.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
    ASSERT_TRUE(info->bSuccess);
    // The search asks for one page of 50 and sends both numbers as text, unlike pageInfo. "a&b"
    // travels unescaped because it is a JSON value and not part of a URL.
    EXPECT_EQ(lastRequest("mobile/blog/fuzzyBlogs").json.toObject(),
              (QJsonObject{{"queryName", "a&b"},
                           {"pageInfo", QJsonObject{{"pageNumber", "1"}, {"pageSize", "50"}}}}));
    const auto list = listOf<BlogVo>(info->data);
    ASSERT_EQ(list.size(), 1);
    // The reply has the id as a number, and the record keeps it as text.
    EXPECT_EQ(list[0]->streamId, "5");
    EXPECT_EQ(list[0]->strContent, "<p class=\"article-content\">");
    EXPECT_EQ(list[0]->strPictureUrl, server->baseUrl("kvr/p.jpg"));
    EXPECT_EQ(list[0]->nPraiseCount, 3);
    // "type" and "pictureList" are in the reply, yet their fields stay unset, and the share gets
    // no position either. Code that needs any of these has to load the detail.
    EXPECT_TRUE(list[0]->strBlogType.isNull());
    EXPECT_EQ(list[0]->nIndex, 0);
    EXPECT_TRUE(list[0]->aryPictureUrl.isEmpty());
    // The search offers no page flag, so data2 stays invalid instead of being false.
    EXPECT_FALSE(info->data2.isValid());

    // A reply without "content" still gives a valid, empty list here. The paged calls leave data
    // invalid in the same situation.
    server->on("POST", rest("mobile/blog/fuzzyBlogs"), Reply::json(QJsonObject{}));
    const auto none = run([](auto r) { ServerProvider::searchShareList("x", r); });
    ASSERT_TRUE(none->bSuccess);
    EXPECT_TRUE(none->data.isValid());
    EXPECT_TRUE(listOf<BlogVo>(none->data).isEmpty());
}

TEST_F(ShareCallsTest, TopSharesReadTheWholeArray)
{
    // This endpoint answers with a bare array, not with an object around "content".
    server->on("GET", rest("mobile/3.0/home/top"), Reply::json(QJsonArray{QJsonObject{{"id", 1}}}));
    const auto info = run([](auto r) { ServerProvider::getTopShareList(r); });
    ASSERT_TRUE(info->bSuccess);
    EXPECT_EQ(listOf<BlogVo>(info->data).size(), 1);
    EXPECT_EQ(lastRequest("mobile/3.0/home/top").method, "GET");

    // The paged form is not unwrapped: the call counts as a success, but there is no list in data.
    server->on("GET", rest("mobile/3.0/home/top"), Reply::json(QJsonObject{{"content", QJsonArray{}}}));
    const auto object = run([](auto r) { ServerProvider::getTopShareList(r); });
    ASSERT_TRUE(object->bSuccess);
    EXPECT_FALSE(object->data.isValid());
}

TEST_F(ShareCallsTest, DetailByTypeWord)
{
    // The type word selects the endpoint, and with it the reader. The reply then settles blogType,
    // apart from "qa", which stays "qa" although its record says "blog". With "isSignup" 1 a
    // "blog" comes back as "activity", while a reply without a type gives an empty word even when
    // "activity" was asked for.
    struct Case
    {
        QString type, path;
        QJsonObject reply;
        QString blogType, content;
    } cases[] = {
        {"qa",
         "mobile/3.0/question/12",
         {{"id", 12}, {"questionContent", "a\nb"}, {"type", "blog"}},
         "qa",
         "a<br/>b"},
        {"vote",
         "mobile/blog/12",
         {{"id", 12}, {"type", "vote"}, {"streamContent", "a\nb\nc"}},
         "vote",
         "a<br/>b<br/>c"},
        {"blog", "mobile/blog/12", {{"id", 12}, {"type", "blog"}, {"isSignup", 1}}, "activity", ""},
        {"activity", "mobile/blog/12", {{"id", 12}}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        server->on("GET", rest(c.path), Reply::json(c.reply));
        // A local copy that the lambda can capture by value, as a member of c cannot be named in a
        // plain capture.
        const QString type = c.type;
        const auto info = run([type](auto r) { ServerProvider::getShareDetailBlog("12", type, r); });
        ASSERT_TRUE(info->bSuccess);
        // Guards against a second load of the same detail, for instance one per type word.
        EXPECT_EQ(server->countOf(rest(c.path), "GET"), 1);
        const auto post = recordOf<BlogVo>(info->data);
        // recordOf yields something empty if data holds no share, and the lines below dereference
        // it.
        ASSERT_TRUE(post);
        EXPECT_EQ(post->streamId, "12");
        EXPECT_EQ(post->strBlogType, c.blogType);
        EXPECT_EQ(post->strContent, c.content);
        // Three of the cases use "mobile/blog/12". Without clearing, the count of the second would
        // be 2.
        server->clearRequests();
    }

    // A reply that is not an object counts as success without data, so callers have to check data
    // besides bSuccess.
    server->on("GET", rest("mobile/blog/13"), Reply::json(QJsonArray{}));
    const auto none = run([](auto r) { ServerProvider::getShareDetailBlog("13", "blog", r); });
    EXPECT_TRUE(none->bSuccess);
    EXPECT_FALSE(none->data.isValid());
}

TEST_F(ShareCallsTest, IdsStayOneEncodedPathSegment)
{
    // The script gives the path in decoded form, and the request still finds it. The encoding
    // itself is visible in rawPath alone.
    server->on("GET", rest("mobile/blog/a/b?c"), Reply::json(QJsonObject{{"id", 1}}));
    const auto info = run([](auto r) { ServerProvider::getShareDetailBlog("a/b?c", "blog", r); });
    ASSERT_TRUE(info->bSuccess);
    ASSERT_EQ(server->requests().size(), 1);
    // Left unencoded, the slash would add a segment and "?c" would become a query, so the server
    // would look up a different post. The empty rawQuery confirms that nothing spilled over.
    EXPECT_EQ(server->requests().first().rawPath, "/kvr/mobile/blog/a%2Fb%3Fc");
    EXPECT_TRUE(server->requests().first().rawQuery.isEmpty());
}

TEST_F(ShareCallsTest, PraiseOfAPostByTypeWord)
{
    // Activities and answers have praise endpoints of their own, and "blog" and "qa" share the
    // general one. The new praise's id comes back in data as text, whether the reply had it as 8
    // or as "p-1".
    struct Case
    {
        QString type, path;
        QJsonObject reply;
        QString data;
    } cases[] = {
        {"activity", "mobile/3.0/activity/mention/8", {{"id", 8}}, "8"},
        {"answer", "mobile/3.0/answer/mention/8", {{"id", "p-1"}}, "p-1"},
        {"blog", "mobile/blog/mentionBlog/8", {}, ""},
        {"qa", "mobile/blog/mentionBlog/8", {{"id", QJsonValue::Null}}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        server->on("GET", rest(c.path), Reply::json(c.reply));
        const QString type = c.type;
        const auto info = run([type](auto r) { ServerProvider::praiseBlog("8", type, written(r)); });
        ASSERT_TRUE(info->bSuccess);
        EXPECT_EQ(server->countOf(rest(c.path), "GET"), 1);
        // A missing or null id gives a valid, empty string. praiseComment differs: it leaves data
        // invalid in that case.
        EXPECT_EQ(info->data, QVariant(c.data));
        // Needed because "blog" and "qa" call the same path, and each expects a count of 1.
        server->clearRequests();
    }
}

TEST_F(ShareCallsTest, CommentEndpointsByTypeWord)
{
    // An answer is mixed: its comments are listed and praised below "answer/comment", but created
    // and deleted at the general "blogComment" paths. "vote" and "qa" follow "blog" throughout.
    struct Case
    {
        QString type;
        QString list, listKey, create, remove, praise;
    } cases[] = {
        {"activity", "mobile/3.0/activity/comment/list", "activityId", "mobile/3.0/activity/comment/create",
         "mobile/3.0/activity/comment/delete", "mobile/3.0/activity/comment/mention"},
        {"answer", "mobile/3.0/answer/comment/list", "answerId", "mobile/blogComment/create",
         "mobile/blogComment/delete", "mobile/3.0/answer/comment/mention"},
        {"blog", "mobile/blogComment/commentList", "blogId", "mobile/blogComment/create",
         "mobile/blogComment/delete", "mobile/blogComment/mention"},
        {"vote", "mobile/blogComment/commentList", "blogId", "mobile/blogComment/create",
         "mobile/blogComment/delete", "mobile/blogComment/mention"},
        {"qa", "mobile/blogComment/commentList", "blogId", "mobile/blogComment/create",
         "mobile/blogComment/delete", "mobile/blogComment/mention"},
    };
    using namespace ServerProvider;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        const QString type = c.type;
        // "answer", "blog", "vote" and "qa" post to the same create path. Old requests would push
        // the count of two below to four and more.
        server->clearRequests();
        server->on("POST", rest(c.list), Reply::json(QJsonObject{{"content", QJsonArray{}}}));
        server->on("POST", rest(c.create), Reply::json(QJsonObject{{"id", 3}}));
        // Delete and praise are GET calls with the comment's id as the last path segment, so a
        // script for the bare path would not match.
        server->on("GET", rest(c.remove + "/3"), Reply::json(QJsonObject{}));
        server->on("GET", rest(c.praise + "/3"), Reply::json(QJsonObject{}));

        // The "77" and the true leave no trace in the body: it consists of the page and the post's
        // id, the latter under a key that depends on the type.
        EXPECT_TRUE(run([type](auto r) { getCommentList("40", type, "77", true, 2, r); })->bSuccess);
        EXPECT_EQ(lastRequest(c.list).json.toObject(),
                  (QJsonObject{{"pageInfo", pageInfo(2)}, {c.listKey, "40"}}));

        // Two comments on post 40: the first has no parent, the second replies to comment 39. An
        // empty parent id must leave the parent key out.
        EXPECT_TRUE(
            run([type](auto r) { addComment("", "40", Html::typed("好"), type, written(r)); })->bSuccess);
        EXPECT_TRUE(
            run([type](auto r) { addComment("39", "40", Html::typed("好"), type, written(r)); })->bSuccess);
        const auto creates = server->requestsTo(rest(c.create));
        ASSERT_EQ(creates.size(), 2);
        // Activities name the parent "refId" and the text "content", where the general endpoint
        // has "parentId" and "commentHtml". For an answer the id still goes as "blogId", although
        // its list call says "answerId".
        if (type == "activity") {
            EXPECT_EQ(creates[0].json.toObject(), (QJsonObject{{"activityId", "40"}, {"content", "好"}}));
            EXPECT_EQ(creates[1].json.toObject(),
                      (QJsonObject{{"refId", "39"}, {"activityId", "40"}, {"content", "好"}}));
        } else {
            EXPECT_EQ(creates[0].json.toObject(), (QJsonObject{{"blogId", "40"}, {"commentHtml", "好"}}));
            EXPECT_EQ(creates[1].json.toObject(),
                      (QJsonObject{{"parentId", "39"}, {"blogId", "40"}, {"commentHtml", "好"}}));
        }

        EXPECT_TRUE(run([type](auto r) { deleteComment("3", type, written(r)); })->bSuccess);
        // The path ends in the id, so a count of 1 also shows that the right comment was
        // addressed.
        EXPECT_EQ(server->countOf(rest(c.remove + "/3"), "GET"), 1);
        EXPECT_TRUE(run([type](auto r) { praiseComment("3", type, written(r)); })->bSuccess);
        EXPECT_EQ(server->countOf(rest(c.praise + "/3"), "GET"), 1);
    }
}

TEST_F(ShareCallsTest, CommentRepliesIntoData)
{
    using namespace ServerProvider;
    // No "lastPage" in this reply, so the paged overload reports false below.
    server->on(
        "POST", rest("mobile/blogComment/commentList"),
        Reply::json(QJsonObject{{"content", QJsonArray{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}}}}));
    const auto page = run([](auto r) { getCommentList("40", "blog", "", false, 1, r); });
    EXPECT_EQ(listOf<CommentVo>(page->data).size(), 2);
    EXPECT_EQ(page->data2, QVariant(false));

    // The shorter overload posts the same kind of body to the same path, but passes no page flag
    // on: data2 stays invalid.
    const auto plain = run([](auto r) { getCommentList("40", qint32(4), r); });
    EXPECT_EQ(lastRequest("mobile/blogComment/commentList").json.toObject(),
              (QJsonObject{{"blogId", "40"}, {"pageInfo", pageInfo(4)}}));
    EXPECT_EQ(listOf<CommentVo>(plain->data).size(), 2);
    EXPECT_FALSE(plain->data2.isValid());

    // The flag is read even though there is no list, so data and data2 have to be checked
    // separately.
    server->on("POST", rest("mobile/blogComment/commentList"), Reply::json(QJsonObject{{"lastPage", true}}));
    const auto empty = run([](auto r) { getCommentList("40", "blog", "", false, 1, r); });
    EXPECT_TRUE(empty->bSuccess);
    EXPECT_FALSE(empty->data.isValid());
    EXPECT_EQ(empty->data2, QVariant(true));

    // The server answers a create with one record, and the call wraps it in a list of one. Callers
    // can treat it like a page of comments.
    server->on(
        "POST", rest("mobile/blogComment/create"),
        Reply::json(QJsonObject{{"id", 600}, {"commentText", "新评论"}, {"mentionId", QJsonValue::Null}}));
    const auto added =
        run([](auto r) { addComment(QString(), "40", Html::typed("新评论"), "blog", written(r)); });
    const auto one = listOf<CommentVo>(added->data);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0]->strID, "600");
    EXPECT_EQ(one[0]->strContent, "新评论");
    // A null "mentionId" leaves the field null, not "".
    EXPECT_TRUE(one[0]->strMentionID.isNull());

    // In contrast to praiseBlog, a missing or null id gives an invalid QVariant here, not an empty
    // string. An id of 57 arrives as the text "57".
    struct Case
    {
        QJsonObject reply;
        QVariant data;
    } praises[] = {{{{"id", 57}}, QString("57")}, {{}, QVariant()}, {{{"id", QJsonValue::Null}}, QVariant()}};
    for (const auto &c : praises) {
        server->on("GET", rest("mobile/blogComment/mention/3"), Reply::json(c.reply));
        const auto info = run([](auto r) { praiseComment("3", "blog", written(r)); });
        EXPECT_TRUE(info->bSuccess);
        EXPECT_EQ(info->data, c.data);
    }
}

TEST_F(ShareCallsTest, EveryCallAnswersAFailureOnceWithoutData)
{
    using namespace ServerProvider;
    // Empty and minimal arguments will do, since the replies are failures whatever is asked. The
    // overloads of getCommentList are both present, and a call added to these providers belongs in
    // this list too.
    const Call calls[] = {
        [](auto r) { getShareListByType("", "", 1, r); },
        [](auto r) { getAttentionShareList(1, r); },
        [](auto r) { getShareBlog("", 0, "", "", r); },
        [](auto r) { getPraiseShareBlog(1, "", r); },
        [](auto r) { getShareList("x", std::nullopt, 1, r); },
        [](auto r) { searchShareList("x", r); },
        [](auto r) { getTopShareList(r); },
        [](auto r) { getShareDetailBlog("1", "qa", r); },
        [](auto r) { praiseBlog("1", "blog", written(r)); },
        [](auto r) { getCommentList("1", "blog", "", false, 1, r); },
        [](auto r) { getCommentList("1", qint32(1), r); },
        [](auto r) { addComment("", "1", Html::typed("x"), "activity", written(r)); },
        [](auto r) { deleteComment("1", "blog", written(r)); },
        [](auto r) { praiseComment("1", "answer", written(r)); },
    };
    // "*" stands for any method. This path is used by the first call alone, which thus meets a 503
    // with a text body, while the others run into 404.
    server->on("*", rest("mobile/3.0/home/list"), Reply::text("down", 503));
    int i = 0;
    for (const Call &call : calls) {
        // The lambdas have no names, so the index is what tells a failing one from the rest.
        SCOPED_TRACE(i++);
        const auto info = run(call); // unscripted paths answer 404
        EXPECT_FALSE(info->bSuccess);
        // The user sees one message for both statuses, and the body "down" does not show through.
        EXPECT_EQ(info->strErrorMsg, "网络错误,请稍后再试");
        // Both fields must stay invalid: a false in data2 would read as "more pages to come".
        EXPECT_FALSE(info->data.isValid());
        EXPECT_FALSE(info->data2.isValid());
    }
}
