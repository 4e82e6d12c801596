/*
 * Tests the paged list's own state against a fake server: which page it asks for, which records it
 * holds, when it stops and what it signals. A test usually scripts the replies of one path, builds
 * the list with makeList, puts its spies on it and steps through refresh and loadMore, waiting on
 * the shared counter answered before it looks at the records. The script has to be in place before
 * the first request, and the spies come after makeList, which replaces the list. Records are rows
 * with a title, so whole pages are compared as lists of titles.
 */
#include "ui/lists/PagedList.h"

#include "PagedPages.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kerav;
using Reply = test::FakeServer::Reply;
using namespace kerav::test::pages;

namespace {

// The list on its own, as a model holds it: no view, no overlay, no tip.
class PagedListTest : public test::NetTest
{
protected:
    PagedList &makeList(PagedList::LastPageRule rule)
    {
        // Destroys the list of an earlier call, so pointers, spies and connections taken from that
        // one are of no use afterwards.
        list = std::make_unique<PagedList>(rule);
        // The fetch needs the list's own rule to choose the reply field it passes on:
        // totalElements for TotalCount, lastPage otherwise. With two different rules the list
        // would be given a flag where it expects a total, or the reverse.
        list->setFetch(test::pages::fetch(rule, &answered));
        // Has to be the type the fetch stores in its result, since titles reads the records back
        // as Row.
        list->setRecordType<Row>();
        return *list;
    }
    // Takes the total since the counter was last zero, not a number of further answers. The fetch
    // raises the counter and hands over the result in one callback, so the list can be checked
    // right after the wait. Failed replies and replies the list drops as stale count too.
    bool waitAnswered(int count)
    {
        return test::waitUntil([&] { return answered >= count; });
    }

    std::unique_ptr<PagedList> list;
    // The fetch writes here through a pointer. A test that runs several lists sets it back to zero
    // for each.
    int answered = 0;
};

} // namespace

TEST_F(PagedListTest, PagesAppendUntilTheLastAndARefreshReplacesThem)
{
    // Replies are given out in the order of the requests, whatever page a request names. That is
    // why the page numbers asked for are checked separately at the end.
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)), Reply::json(page("a", 11, 5, true)),
                            Reply::json(page("b", 1, 3, false))});
    makeList(PagedList::LastPageFlag);
    QSignalSpy started(list.get(), &PagedList::requestStarted);
    QSignalSpy loading(list.get(), &PagedList::loadingChanged);
    QSignalSpy loaded(list.get(), &PagedList::pageLoaded);

    EXPECT_FALSE(list->loadMore()) << "no next page before the first";
    list->refresh();
    // Loading is on as soon as refresh returns, before the server has seen anything; the next
    // lines depend on that.
    EXPECT_TRUE(list->isLoading());
    EXPECT_FALSE(list->isLoadingMore());
    EXPECT_FALSE(list->loadMore()) << "one request at a time";
    ASSERT_TRUE(waitAnswered(1));
    EXPECT_EQ(titles(*list), expected("a", 1, 10));
    EXPECT_EQ(list->pageNumber(), 1);

    ASSERT_TRUE(list->loadMore());
    EXPECT_TRUE(list->isLoadingMore());
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(titles(*list), expected("a", 1, 10) + expected("a", 11, 5));
    EXPECT_TRUE(list->isLastPage());
    EXPECT_FALSE(list->loadMore()) << "nothing past the last page";

    // The end of the list stops loadMore only; a refresh still goes out and starts again at page
    // 1.
    list->refresh();
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(titles(*list), expected("b", 1, 3));
    EXPECT_EQ(list->pageNumber(), 1);
    EXPECT_FALSE(list->isLastPage());
    // Three requests in all: the loadMore calls refused before page 1, during it and past the end
    // sent nothing.
    EXPECT_EQ(askedPages(*server), QList<int>({1, 2, 1}));
    EXPECT_EQ(started.count(), 3);
    EXPECT_EQ(loaded.count(), 3);
    // Three requests with two changes each, true at the start and false at the end. A refused
    // loadMore adds none.
    ASSERT_EQ(loading.count(), 6);
    EXPECT_TRUE(loading.at(0).at(0).toBool());
    EXPECT_FALSE(loading.at(1).at(0).toBool());
}

TEST_F(PagedListTest, EachRuleTellsTheLastPageAfterEveryPage)
{
    // Two pages each; the answer after page 1 and after page 2.
    struct Case
    {
        const char *name;
        PagedList::LastPageRule rule;
        // The second reply stays unused where the first one already ends the list.
        QJsonObject first, second;
        bool lastAfterFirst, lastAfterSecond;
    };
    // The {} in the count cases is a JSON null for lastPage, which does no harm because the fetch
    // reads only totalElements under that rule. The total is held against the records so far: 10
    // of 15 goes on and 10 + 5 = 15 ends, while 10 + 10 = 20 of 30 goes on. Without a total an
    // empty page ends the list.
    const Case cases[] = {
        {"flag", PagedList::LastPageFlag, page("r", 1, 10, false), page("r", 11, 10, true), false, true},
        {"flag missing or 0", PagedList::LastPageFlag, page("r", 1, 10), page("r", 11, 10, 0), false, false},
        {"flag given as 1", PagedList::LastPageFlag, page("r", 1, 10, 0), page("r", 11, 10, 1), false, true},
        {"empty page", PagedList::EmptyPage, page("r", 1, 10), page("r", 11, 0), false, true},
        {"short page is not empty", PagedList::EmptyPage, page("r", 1, 10), page("r", 11, 2), false, false},
        {"count reached", PagedList::TotalCount, page("r", 1, 10, {}, 15), page("r", 11, 5, {}, 15), false,
         true},
        {"count not reached", PagedList::TotalCount, page("r", 1, 10, {}, 30), page("r", 11, 10, {}, 30),
         false, false},
        {"count reached at once", PagedList::TotalCount, page("r", 1, 10, {}, 10), page("r", 11, 0), true,
         true},
        {"no count, empty page", PagedList::TotalCount, page("r", 1, 10), page("r", 11, 0), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // "count reached at once" never asks for its second reply, so a case can finish with part
        // of its script left over.
        server->clearScripts();
        server->on("POST", kPath, QList<Reply>{Reply::json(c.first), Reply::json(c.second)});
        // waitAnswered counts from zero, so an old count would let the waits of this case pass at
        // once.
        answered = 0;
        makeList(c.rule);
        list->refresh();
        ASSERT_TRUE(waitAnswered(1));
        EXPECT_EQ(list->isLastPage(), c.lastAfterFirst);
        // loadMore is refused after the last page, so the assertion on it below would fail for
        // such a case.
        if (c.lastAfterFirst)
            continue;
        ASSERT_TRUE(list->loadMore());
        ASSERT_TRUE(waitAnswered(2));
        EXPECT_EQ(list->isLastPage(), c.lastAfterSecond);
        if (c.lastAfterSecond)
            EXPECT_FALSE(list->loadMore());
    }
}

TEST_F(PagedListTest, ARefreshDuringALoadMoreDropsTheStalePage)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)),
                            Reply::json(page("a", 11, 10, false)).untilReleased(),
                            Reply::json(page("b", 1, 10, false))});
    makeList(PagedList::LastPageFlag);
    QSignalSpy loaded(list.get(), &PagedList::pageLoaded);
    list->refresh();
    ASSERT_TRUE(waitAnswered(1));

    ASSERT_TRUE(list->loadMore());
    // The request for page 2 has to reach the server before the refresh does, or the held reply
    // would go to the refresh instead.
    WAIT_FOR(server->countOf(kPath) == 2);
    list->refresh();
    // The refresh takes over at once: the loadMore counts as ended although its reply is still to
    // come.
    EXPECT_FALSE(list->isLoadingMore());
    ASSERT_TRUE(server->releaseWhenWaiting());
    // Three answers, because the dropped page 2 passes through the fetch and is counted before the
    // list ignores it.
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(titles(*list), expected("b", 1, 10)) << "the late page 2 is dropped";
    EXPECT_EQ(list->pageNumber(), 1);
    EXPECT_FALSE(list->isLoading());
    // Page 1 and the refresh; the dropped page is not signalled as loaded.
    EXPECT_EQ(loaded.count(), 2);
}

TEST_F(PagedListTest, ResetForgetsTheRecordsAndDropsTheReplyOnItsWay)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)),
                            Reply::json(page("a", 11, 10, true)).untilReleased(),
                            Reply::json(page("b", 1, 4, false))});
    makeList(PagedList::LastPageFlag);
    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    ASSERT_TRUE(list->loadMore());
    // Made after loadMore has started, so the spy misses the change to true and sees only the one
    // to false that reset causes.
    QSignalSpy loading(list.get(), &PagedList::loadingChanged);
    QSignalSpy changed(list.get(), &PagedList::recordsChanged);
    list->reset();
    EXPECT_EQ(list->count(), 0);
    // Zero means that no page is held, the state of a new list.
    EXPECT_EQ(list->pageNumber(), 0);
    EXPECT_FALSE(list->isLoading());
    ASSERT_EQ(loading.count(), 1);
    EXPECT_FALSE(loading.at(0).at(0).toBool());
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(server->releaseWhenWaiting());

    // Waits for the late reply to come through, as the checks below would prove nothing before it
    // has arrived.
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(list->count(), 0) << "the page asked before the reset is dropped";
    // The late page carried a true flag, which must not end the list either.
    EXPECT_FALSE(list->isLastPage());
    list->refresh();
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(titles(*list), expected("b", 1, 4));
}

TEST_F(PagedListTest, ARecordIsHeldOnceByItsKey)
{
    // Posts move down the feed while the user reads: page 2 repeats some.
    auto withRepeats = page("a", 11, 3, true);
    QJsonArray content = withRepeats["content"].toArray();
    // a9 is already held from page 1, so of this page only a11, a12, a13 and the two rows without
    // a title are new.
    content.prepend(QJsonObject{{"title", "a9"}});
    content.append(QJsonObject{{"title", ""}});
    content.append(QJsonObject{{"title", ""}});
    withRepeats["content"] = content;
    auto firstWithRepeat = page("a", 1, 10, false);
    QJsonArray first = firstWithRepeat["content"].toArray();
    // The same title twice in one page: the keys are compared within a page as well as with the
    // records held.
    first.append(QJsonObject{{"title", "a1"}});
    firstWithRepeat["content"] = first;
    server->on("POST", kPath, QList<Reply>{Reply::json(firstWithRepeat), Reply::json(withRepeats)});
    makeList(PagedList::LastPageFlag);
    // Without a key function the list has nothing to compare by. An empty title is an empty key,
    // which never counts as a repeat.
    list->setRecordId<Row>([](const Row &row) { return row.title; });

    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    EXPECT_EQ(titles(*list), expected("a", 1, 10)) << "a repeat within a page too";
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(titles(*list), expected("a", 1, 13) + QStringList({"", ""}))
        << "records without a key all stay";
}

TEST_F(PagedListTest, OlderPagesGoInFrontAndAnEmptyPageKeepsTheRecords)
{
    // A conversation's history: page 2 holds older messages.
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("m", 11, 10)), Reply::json(page("m", 1, 10)),
                            Reply::json(page("m", 0, 0)), Reply::json(page("n", 1, 0))});
    makeList(PagedList::EmptyPage);
    // Each further page goes in front as a block and keeps its own order: m1 to m10 land before
    // m11 to m20.
    list->setDirection(PagedList::Prepend);
    list->setKeepsRecordsOnEmptyPage(true);

    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(titles(*list), expected("m", 1, 20));
    // Page 3 is empty. It ends the list under this rule, adds nothing, and leaves the page number
    // at 2.
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(titles(*list), expected("m", 1, 20));
    EXPECT_EQ(list->pageNumber(), 2);
    EXPECT_TRUE(list->isLastPage());

    // An empty refresh keeps the records too.
    list->refresh();
    ASSERT_TRUE(waitAnswered(4));
    EXPECT_EQ(titles(*list), expected("m", 1, 20));
    EXPECT_EQ(askedPages(*server), QList<int>({1, 2, 3, 1}));
}

TEST_F(PagedListTest, ABatchReplacesTheRecordsPageByPage)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("u", 1, 5)), Reply::json(page("u", 6, 5)),
                            Reply::json(page("u", 1, 0)), Reply::json(page("u", 11, 2))});
    // The replies carry no flag, so under this rule the list never ends and loadMore stays
    // allowed, even after an empty batch.
    makeList(PagedList::LastPageFlag);
    list->setDirection(PagedList::Replace);
    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(2));
    // Only the second batch is held; u1 to u5 are gone, unlike when pages are appended.
    EXPECT_EQ(titles(*list), expected("u", 6, 5));
    EXPECT_EQ(list->pageNumber(), 2);

    // An empty batch shows as empty; the same page is asked again.
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_TRUE(list->isEmpty());
    EXPECT_EQ(list->pageNumber(), 2);
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(4));
    EXPECT_EQ(titles(*list), expected("u", 11, 2));
    // The empty batch was asked for as page 3 but left the number at 2, so the next request is
    // again 2 + 1 = 3.
    EXPECT_EQ(askedPages(*server), QList<int>({1, 2, 3, 3}));
}

TEST_F(PagedListTest, AFailureKeepsTheRecordsAndTheSamePageIsAskedAgain)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)),
                            Reply::json(QJsonObject{{"msg", "down"}}, 500),
                            Reply::json(page("a", 11, 10, true))});
    makeList(PagedList::LastPageFlag);
    QSignalSpy failed(list.get(), &PagedList::pageFailed);
    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(2));
    ASSERT_EQ(failed.count(), 1);
    // The signal names the page that failed, 2, while pageNumber stays at the last page that came,
    // 1.
    EXPECT_EQ(failed.at(0).at(0).toInt(), 2);
    EXPECT_FALSE(list->errorText().isEmpty());
    EXPECT_EQ(failed.at(0).at(1).toString(), list->errorText());
    EXPECT_EQ(titles(*list), expected("a", 1, 10));
    EXPECT_EQ(list->pageNumber(), 1);
    EXPECT_FALSE(list->isLoading());

    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(3));
    // A page that arrives clears the text of the failure before it.
    EXPECT_TRUE(list->errorText().isEmpty());
    EXPECT_EQ(titles(*list), expected("a", 1, 20));
    EXPECT_EQ(askedPages(*server), QList<int>({1, 2, 2}));
}

TEST_F(PagedListTest, RecordsChangedOtherwiseAreSignalled)
{
    server->on("POST", kPath, Reply::json(page("a", 1, 5, true)));
    makeList(PagedList::LastPageFlag);
    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    // Made after the page has come, so that only the changes by hand are counted.
    QSignalSpy changed(list.get(), &PagedList::recordsChanged);

    EXPECT_EQ(list->removeRecords<Row>([](const auto &row) { return row->title.endsWith('2'); }), 1);
    // Nothing matches, so nothing is removed and no signal is sent.
    EXPECT_EQ(list->removeRecords<Row>([](const auto &) { return false; }), 0);
    list->appendRecord(std::make_shared<Row>(Row{"sent"}));
    list->prependRecord(std::make_shared<Row>(Row{"posted"}));
    EXPECT_EQ(titles(*list), (QStringList{"posted", "a1", "a3", "a4", "a5", "sent"}));
    // One signal each for the removal that found a2, the append and the prepend.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(list->pageNumber(), 1) << "a record added by hand is no page";
}

TEST_F(PagedListTest, AnOverrideDecidesTheLastPageOfAReply)
{
    // The first page is one around a notified record: never the last, whatever
    // its flag; later pages follow the flag.
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 5, 3, true)), Reply::json(page("a", 8, 2, false)),
                            Reply::json(page("a", 10, 1, true))});
    makeList(PagedList::LastPageFlag);
    QList<std::pair<int, bool>> asked;
    // Called for each page that arrives, with what the rule would say as byRule; the value
    // returned is what counts.
    list->setLastPageOverride([&asked](int pageNumber, const ServerReturnInfo &info, bool byRule) {
        EXPECT_TRUE(info.bSuccess);
        asked.append({pageNumber, byRule});
        return pageNumber == 1 ? false : byRule;
    });

    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    EXPECT_FALSE(list->isLastPage());
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_FALSE(list->isLastPage());
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_TRUE(list->isLastPage());
    EXPECT_FALSE(list->loadMore());
    // Six rows from a5: 3 + 2 + 1, so the override leaves the records alone.
    EXPECT_EQ(titles(*list), expected("a", 5, 6));
    // The rule alone would have ended the list at page 1, and the loadMore after it would have
    // been refused.
    EXPECT_EQ(asked, (QList<std::pair<int, bool>>{{1, true}, {2, false}, {3, true}}));
}

TEST_F(PagedListTest, AnOverrideNeverSeesAStaleOrFailedReply)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)),
                            Reply::json(page("a", 11, 10, true)).untilReleased(),
                            Reply::json(QJsonObject{{"msg", "down"}}, 500)});
    makeList(PagedList::LastPageFlag);
    int asked = 0;
    list->setLastPageOverride([&asked](int, const ServerReturnInfo &, bool byRule) {
        ++asked;
        return byRule;
    });
    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    ASSERT_TRUE(list->loadMore());
    // Makes the page 2 on its way stale; the refresh itself then gets the 500.
    list->refresh();
    ASSERT_TRUE(server->releaseWhenWaiting());
    ASSERT_TRUE(waitAnswered(3));
    // Only page 1 reached the override, out of three answers.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(titles(*list), expected("a", 1, 10));
}

TEST_F(PagedListTest, AReplyAfterTheListIsGoneDoesNothing)
{
    server->on("POST", kPath, Reply::json(page("a", 1, 10, false)).delay(200));
    makeList(PagedList::LastPageFlag);
    list->refresh();
    // The request has to be under way before the list goes, otherwise there would be no late reply
    // to test.
    WAIT_FOR(server->countOf(kPath) == 1);
    // This resets the smart pointer and destroys the list; it is not the list's own reset.
    list.reset();
    WAIT_FOR(nothingInFlight());
    test::drainEvents();
    // The fetch guards its callback with the context of the result, so the counter is not touched
    // once the list is gone.
    EXPECT_EQ(answered, 0);
    server->settleClient();
}

TEST_F(PagedListTest, TheHeldKeysFollowRecordsChangedByHand)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 5, false)), Reply::json(page("a", 4, 5, false)),
                            Reply::json(page("a", 1, 12, false)), Reply::json(page("a", 1, 3, true))});
    makeList(PagedList::LastPageFlag);
    list->setRecordId<Row>([](const Row &row) { return row.title; });

    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    // Tells a listener that the rows were replaced, not added to; after a further page it is the
    // number of records added.
    EXPECT_EQ(list->appendedCount(), -1) << "page 1 replaces";
    // a4 goes, a6 comes by hand, and a record posted without its key gets
    // the key a7 later, in place.
    list->removeRecords<Row>([](const auto &row) { return row->title == "a4"; });
    list->appendRecord(std::make_shared<Row>(Row{"a6"}));
    auto posted = std::make_shared<Row>(Row{""});
    list->appendRecord(posted);
    // Changes the record the list already holds through the shared pointer, without telling the
    // list.
    posted->title = "a7";
    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(2));
    // Page 2 brings a4 to a8. a4 is new again since its removal, a5, a6 and a7 are held, and a8 is
    // new: two records added. The key a7 is found although it was empty when the record was
    // appended.
    EXPECT_EQ(titles(*list), (QStringList{"a1", "a2", "a3", "a5", "a6", "a7", "a4", "a8"}));
    EXPECT_EQ(list->appendedCount(), 2);

    ASSERT_TRUE(list->loadMore());
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(titles(*list),
              (QStringList{"a1", "a2", "a3", "a5", "a6", "a7", "a4", "a8"}) + expected("a", 9, 4));
    // Twelve records came and eight were held, which leaves a9 to a12.
    EXPECT_EQ(list->appendedCount(), 4);

    // A refresh forgets the keys of the records it replaced.
    list->refresh();
    ASSERT_TRUE(waitAnswered(4));
    EXPECT_EQ(titles(*list), expected("a", 1, 3));
}

TEST_F(PagedListTest, AnEmptyPageCanKeepThePageNumberAndOnlyTheTotalEndsTheList)
{
    // Two lists over the same replies: the usual rules, and a box that
    // keeps its page number on an empty page and ends only at its total.
    struct Case
    {
        const char *name;
        bool keepsPage;
        bool onlyTotal;
        bool lastAfterEmpty;
        // The page numbers the server should see, in order.
        QList<int> pages;
    };
    // All four get 10 rows, an empty page and 5 rows, with a total of 15. After the empty page 2
    // the first two end. "only the total ends" goes on with page 3, while "both" still stands at
    // page 1 and asks for page 2 again.
    const Case cases[] = {
        {"usual", false, false, true, {1, 2}},
        {"empty page keeps its number", true, false, true, {1, 2}},
        {"only the total ends", false, true, false, {1, 2, 3}},
        {"both", true, true, false, {1, 2, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearScripts();
        // askedPages reads every request the server has kept, so those of the case before have to
        // go.
        server->clearRequests();
        server->on("POST", kPath,
                   QList<Reply>{Reply::json(page("r", 1, 10, {}, 15)), Reply::json(page("r", 11, 0, {}, 15)),
                                Reply::json(page("r", 11, 5, {}, 15))});
        answered = 0;
        makeList(PagedList::TotalCount);
        list->setEmptyPageKeepsPageNumber(c.keepsPage);
        list->setEndsOnlyAtTotal(c.onlyTotal);
        list->refresh();
        ASSERT_TRUE(waitAnswered(1));
        ASSERT_TRUE(list->loadMore());
        ASSERT_TRUE(waitAnswered(2));
        EXPECT_EQ(list->count(), 10);
        EXPECT_EQ(list->isLastPage(), c.lastAfterEmpty);
        if (!c.lastAfterEmpty) {
            ASSERT_TRUE(list->loadMore());
            ASSERT_TRUE(waitAnswered(3));
            EXPECT_EQ(titles(*list), expected("r", 1, 15));
            EXPECT_TRUE(list->isLastPage()) << "fifteen of fifteen";
        }
        EXPECT_EQ(askedPages(*server), c.pages);
    }

    // Without a total only the total's rule never ends; an empty page 1
    // still replaces the records and leaves no page held.
    server->clearScripts();
    server->clearRequests();
    server->on("POST", kPath, QList<Reply>{Reply::json(page("s", 1, 3)), Reply::json(page("s", 1, 0))});
    answered = 0;
    makeList(PagedList::TotalCount);
    list->setEmptyPageKeepsPageNumber(true);
    list->setEndsOnlyAtTotal(true);
    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    EXPECT_FALSE(list->isLastPage());
    // loadMore would append; a refresh is needed to see an empty page 1 replace the three records.
    list->refresh();
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_TRUE(list->isEmpty());
    EXPECT_FALSE(list->isLastPage());
    // With the page number kept on an empty page, an empty page 1 does not count as held, so the
    // number is 0 and not 1.
    EXPECT_EQ(list->pageNumber(), 0);
}

// A listener to the end of loading (a screen redrawing its table) finds the
// answer already held: the page's rows and its end, or the failure.
TEST_F(PagedListTest, LoadingEndsWithTheAnswerAlreadyHeld)
{
    server->on(
        "POST", kPath,
        QList<Reply>{Reply::json(page("a", 1, 4, true)), Reply::json(QJsonObject{{"msg", "down"}}, 500)});
    makeList(PagedList::LastPageFlag);
    QList<QStringList> rowsSeen;
    QList<bool> lastSeen;
    QStringList errorsSeen;
    // Records the list's state from inside the signal. Checking after the wait would not show
    // whether the signal came before or after the records were stored.
    QObject::connect(list.get(), &PagedList::loadingChanged, [&](bool loading) {
        if (loading)
            return;
        rowsSeen << titles(*list);
        lastSeen << list->isLastPage();
        errorsSeen << list->errorText();
    });
    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    ASSERT_EQ(rowsSeen.size(), 1);
    EXPECT_EQ(rowsSeen.at(0), expected("a", 1, 4));
    EXPECT_TRUE(lastSeen.at(0));

    list->refresh();
    ASSERT_TRUE(waitAnswered(2));
    // Two ends of loading, one per request; the second entry is the failure, whose text is already
    // set when the signal comes.
    ASSERT_EQ(errorsSeen.size(), 2);
    EXPECT_FALSE(errorsSeen.at(1).isEmpty());
}
