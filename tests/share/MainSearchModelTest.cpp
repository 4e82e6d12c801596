// The search home without its screen: what each section shows, the
// recommended users' batches, the history rows and the content types.
#include "support/NetTest.h"

#include "SearchFixtures.h"

#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "share/search/MainSearchModel.h"
#include "ui/lists/PagedList.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using Section = MainSearchModel::Section;
using HistoryTap = MainSearchModel::HistoryTap;

namespace {

// Runs the search home's model against a fake server and a real history store, and reads the
// result as row counts, headers, tags and history strings. The model first asks for the hot data
// and, once that has come, for a batch of recommended users; start() sets both replies, triggers
// the load and waits until it is over. The history is kept per user, so it is emptied after the
// login and again before the base class tears the session down.
const QString kHot = QStringLiteral("mobile/3.0/home/hotTag");
const QString kUsers = QStringLiteral("mobile/3.0/user/suggest/attention");

class MainSearchModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn(QStringLiteral("zhangwei"), QStringLiteral("pw"));
        HistorySearchDao().deleteAllSearchRecord();
    }
    void TearDown() override
    {
        HistorySearchDao().deleteAllSearchRecord();
        NetTest::TearDown();
    }
    // Starts a model on the hot data and waits for the first batch.
    void start(MainSearchModel &model, const QJsonObject &hot,
               const QList<Reply> &batches = {Reply::json(users({1, 2}))})
    {
        // Both replies must be in place before initData(), because the users are asked for without
        // a further call from the test. A list of batches is handed out one reply per request, in
        // order.
        server->on("GET", rest(kHot), Reply::json(hot));
        server->on("POST", rest(kUsers), batches);
        // The spy has to exist before the load starts, or it could miss the signal it waits for.
        QSignalSpy batch(model.recommendList(), &PagedList::pageLoaded);
        model.initData();
        // The hot data comes first, then the batch; nothing is left to come.
        WAIT_FOR(batch.count() == 1);
        WAIT_FOR(nothingInFlight());
    }
    static QStringList history(const MainSearchModel &model)
    {
        QStringList out;
        // The brackets keep an action row apart from a search for the same words.
        for (const auto &row : model.aryHistorySearch())
            out << (row->nColType == HistoryColTypeRecord ? row->strText
                                                          : QStringLiteral("[%1]").arg(row->strText));
        return out;
    }
};

TEST_F(MainSearchModelTest, TagSectionsShowAtMostTwoRowsOfTwo)
{
    // Two tags share a row and a section stops at two rows: 1 tag gives 1 row, 3 give 2, and 9
    // would need 5 but still give 2.
    const struct
    {
        int tags;
        int rows;
    } cases[] = {{0, 0}, {1, 1}, {3, 2}, {4, 2}, {9, 2}};
    for (const auto &c : cases) {
        MainSearchModel model;
        start(model, QJsonObject{{"hotTags", tags(c.tags)}});
        EXPECT_EQ(model.aryHotTopic().size(), c.tags) << "the full list stays for the ranking";
        EXPECT_EQ(model.rowCount(Section::SectionHotTopic), c.rows) << c.tags;
        // The hot list's header leads to its ranking: none without tags.
        EXPECT_EQ(model.showsHeader(Section::SectionHotTopic), c.tags > 0) << c.tags;
        EXPECT_EQ(model.showsFooter(Section::SectionHotTopic), c.tags > 0) << c.tags;
        server->clearRequests();
    }
}

TEST_F(MainSearchModelTest, EachListGoesToItsSection)
{
    MainSearchModel model;
    start(model, QJsonObject{{"tabTag", tags(3)}, {"queryWord", tags(5)}, {"hotTags", QJsonArray{}}});
    // "tabTag" feeds the essence section, where 3 tags fill 2 rows, and "queryWord" the hot
    // searches, where 5 tags would need 3 rows and are held to 2. The content types are 3 whatever
    // the server sends, and the 2 recommended rows are the users of the default batch. Only the
    // empty hot topics lose both header and footer.
    const struct
    {
        Section section;
        int rows;
        bool header;
        bool footer;
    } cases[] = {
        {Section::SectionHistory, 0, false, true},   {Section::SectionEssence, 2, false, true},
        {Section::SectionBlogType, 3, false, true},  {Section::SectionHotSearch, 2, true, true},
        {Section::SectionHotTopic, 0, false, false}, {Section::SectionRecommend, 2, true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(model.rowCount(c.section), c.rows) << c.section;
        EXPECT_EQ(model.showsHeader(c.section), c.header) << c.section;
        EXPECT_EQ(model.showsFooter(c.section), c.footer) << c.section;
    }
    // tagsOf() gives the full list, not just the tags that the two rows have room for.
    EXPECT_EQ(model.tagsOf(Section::SectionEssence).size(), 3);
    EXPECT_EQ(model.tagsOf(Section::SectionHotSearch).size(), 5);
    EXPECT_TRUE(model.tagsOf(Section::SectionRecommend).isEmpty());
}

TEST_F(MainSearchModelTest, FailedHotDataTipsAndAsksForNoUsers)
{
    server->on("GET", rest(kHot), Reply::json(QJsonObject{{"message", "服务器错误"}}, 500));
    MainSearchModel model;
    QSignalSpy busy(&model, &MainSearchModel::busyChanged);
    QSignalSpy tips(&model, &MainSearchModel::tipRequested);
    model.initData();
    // A load signals busy twice, at its start and its end, so the second signal marks the failure
    // as handled. A request for users after it would show in the count below.
    WAIT_FOR(busy.count() == 2);
    EXPECT_EQ(tips.count(), 1);
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(rest(kUsers)), 0);
    EXPECT_EQ(model.rowCount(Section::SectionBlogType), 3) << "the content types need no server";
    EXPECT_TRUE(model.showsHeader(Section::SectionRecommend));
}

TEST_F(MainSearchModelTest, BatchesReplaceEachOtherAndAFailureKeepsThePage)
{
    MainSearchModel model;
    // start() uses up the first reply; the three calls of changeRecommend() below take the others
    // in turn, the second of them meeting the 500.
    start(model, QJsonObject{},
          {Reply::json(users({1, 2}, true)), Reply::json(users({3}, true)), Reply::json(QJsonObject{}, 500),
           Reply::json(users({4}))});
    ASSERT_EQ(model.aryRecommend().size(), 2);
    // The number is one ahead of the batches loaded: 2 after the first, 3 after the second. The
    // failure leaves it at 3, so a later try does not skip a batch.
    EXPECT_EQ(model.nRecommendPage(), 2);
    QSignalSpy busy(&model, &MainSearchModel::busyChanged);
    QSignalSpy tips(&model, &MainSearchModel::tipRequested);

    // The last-page flag is not read: "换一批" goes on.
    model.changeRecommend();
    // The spy is never reset, so its count grows by two with each change: 2, 4, then 6.
    WAIT_FOR(busy.count() == 2);
    ASSERT_EQ(model.aryRecommend().size(), 1);
    EXPECT_EQ(model.recommendedAt(0)->strUserID, QStringLiteral("3"));
    EXPECT_EQ(model.nRecommendPage(), 3);

    model.changeRecommend();
    WAIT_FOR(busy.count() == 4);
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(model.aryRecommend().size(), 1) << "a failure keeps what is shown";
    EXPECT_EQ(model.nRecommendPage(), 3);

    model.changeRecommend();
    WAIT_FOR(busy.count() == 6);
    EXPECT_EQ(model.recommendedAt(0)->strUserID, QStringLiteral("4"));
}

TEST_F(MainSearchModelTest, HistoryRowsSearchShowAllAndClear)
{
    MainSearchModel model;
    start(model, QJsonObject{});
    // The store itself accepts an empty text, so it is the model that leaves it out. The three
    // others are one more than the short list shows, which brings up the row for showing all.
    for (const QString text : {"a", "", "b", "c"})
        model.addSearchRecord(text);
    EXPECT_EQ(history(model), (QStringList{"c", "b", "[全部搜索记录]"})) << "an empty search is not kept";

    // The steps run on one model and each taps the list the step before has left, so their order
    // matters. A search hands back its text without moving the entry, row 9 is past the end and
    // changes nothing, and clearing also takes the model back to the short form.
    const struct
    {
        int row;
        HistoryTap tap;
        QString text;
        QStringList after;
        bool all;
    } steps[] = {
        {1, HistoryTap::Search, "b", {"c", "b", "[全部搜索记录]"}, false},
        {2, HistoryTap::ShowAll, "", {"c", "b", "a", "[清除搜索记录]"}, true},
        {0, HistoryTap::Search, "c", {"c", "b", "a", "[清除搜索记录]"}, true},
        {9, HistoryTap::None, "", {"c", "b", "a", "[清除搜索记录]"}, true},
        {3, HistoryTap::Cleared, "", {}, false},
    };
    for (const auto &step : steps) {
        // A fresh string per step shows that only a tap on a record fills it in.
        QString text;
        EXPECT_EQ(model.tapHistory(step.row, &text), step.tap) << step.row;
        EXPECT_EQ(text, step.text) << step.row;
        EXPECT_EQ(history(model), step.after) << step.row;
        EXPECT_EQ(model.bAllSearchRecord(), step.all) << step.row;
    }
    EXPECT_TRUE(HistorySearchDao().getTopSearchRecord(true).isEmpty()) << "cleared in store too";
}

TEST_F(MainSearchModelTest, DeletingOneEntryKeepsTheWholeListShown)
{
    MainSearchModel model;
    start(model, QJsonObject{});
    for (const QString text : {"a", "b", "c", "d"})
        model.addSearchRecord(text);
    QString unused;
    // Of four records the short list shows "d" and "c", so row 2 is the one that shows all.
    ASSERT_EQ(model.tapHistory(2, &unused), HistoryTap::ShowAll);
    // In the full list row 1 is "c". Deleting it leaves three records, still enough for the
    // clearing row.
    model.deleteSearchRecordByID(model.historyAt(1)->nID);
    EXPECT_EQ(history(model), (QStringList{"d", "b", "a", "[清除搜索记录]"}));
}

TEST_F(MainSearchModelTest, ContentTypeRowsOpenTheirCategory)
{
    MainSearchModel model;
    // The model is not loaded here: the three categories are there without any reply.
    const struct
    {
        int row;
        const char *name;
        const char *type;
    } cases[] = {{0, "分享", "blog"}, {1, "投票", "vote"}, {2, "问答", "qa"}};
    for (const auto &c : cases) {
        const auto tag = model.categoryTag(c.row);
        ASSERT_TRUE(tag) << c.row;
        EXPECT_EQ(tag->strTagName, QString::fromUtf8(c.name));
        EXPECT_EQ(tag->strSearchType, QString::fromLatin1(c.type));
    }
    // Rows outside 0 to 2 give a null pointer, so a caller has to test the result before using it.
    EXPECT_EQ(model.categoryTag(3), nullptr);
    EXPECT_EQ(model.categoryTag(-1), nullptr);
}

} // namespace
