/*
 * Runs the suggestion list's model against a fake server and checks what it sends and what it
 * keeps of the answers. The fixture signs in user 1001 with two departments, which show up again
 * in the department menu and in the createBy key. A test queues replies for the list path, calls
 * the model, waits for the request count and for loading to end, and then reads the request body
 * and the model's rows. Paging, filters and search share that one path, so the order of the
 * replies and the running count matter.
 */
#include "support/NetTest.h"

#include "core/model/DepartmentVo.h"
#include "core/model/MenuVo.h"
#include "suggestion/list/SuggestionListModel.h"
#include "ui/lists/PagedList.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kList = QStringLiteral("mobile/suggestion/list");
const QString kListOption = QStringLiteral("mobile/suggestion/option");

// Both ends are included: rows(1, 10) fills a page of ten and rows(11, 13) gives three.
QJsonArray rows(int first, int last)
{
    QJsonArray list;
    for (int id = first; id <= last; ++id)
        list.append(QJsonObject{
            {"id", id}, {"applySuggestSubject", QStringLiteral("建议%1").arg(id)}, {"status", 1}});
    return list;
}

// Unless told otherwise the page is not the last, so even an empty one leaves the list open for
// more.
Reply page(const QJsonArray &content, bool last = false)
{
    return Reply::json(QJsonObject{{"content", content}, {"lastPage", last}});
}

class SuggestionListModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        auto me = std::make_shared<UserVo>();
        me->strUserID = "1001";
        for (const auto &[id, name] : {std::pair{"11", "青禾科技"}, std::pair{"12", "青禾贸易"}}) {
            auto department = std::make_shared<DepartmentVo>();
            department->strDepartmentID = id;
            department->strDepartmentName = name;
            me->aryDepartmentList << department;
        }
        // Set before a test builds its model, whose department menu and createBy value are
        // expected to match this user.
        Common::setCurrentUserVo(me);
        server->on("GET", rest(kListOption), Reply::json(QJsonObject{}));
    }
    // Gives the newest request's body, or the one at the index. With no request it is an empty
    // object, on which checks for absent keys would pass, so the tests wait for the count first.
    QJsonObject body(int index = -1) const
    {
        const auto requests = server->requestsTo(rest(kList));
        return requests.isEmpty() ? QJsonObject()
                                  : requests.at(index < 0 ? requests.size() - 1 : index).json.toObject();
    }
};

} // namespace

TEST_F(SuggestionListModelTest, KindsTitlesAndMenus)
{
    SuggestionListModel all(0);
    EXPECT_EQ(all.title(), "合理化建议");
    EXPECT_EQ(all.emptyText(), "还没有合理化建议");
    EXPECT_EQ(all.relation(), "0");
    ASSERT_EQ(all.statusMenu().size(), 14);
    // A row's place in the menu is not its id: row 2 carries "13", and the id is what gets sent as
    // the status.
    EXPECT_EQ(all.statusMenu().at(2)->strName, "非合理化建议");
    EXPECT_EQ(all.statusMenu().at(2)->strID, "13");
    EXPECT_EQ(all.statusMenu().first()->nIndex, 1000);
    QStringList departments;
    for (const auto &row : all.departmentMenu())
        departments << row->strID + ":" + row->strName;
    EXPECT_EQ(departments, QStringList({"0:全部", "11:青禾科技", "12:青禾贸易"}));
    EXPECT_EQ(all.departmentMenu().first()->nIndex, 2000);
    // The star marks a selected row, so the comparison also proves that just one is selected at
    // the start.
    QStringList relations;
    for (const auto &row : all.relationMenu())
        relations << row->strID + row->strName + (row->bSelected ? "*" : "");
    EXPECT_EQ(relations, QStringList({"0全部*", "B代办", "C已提交", "A已办"}));

    SuggestionListModel own(1);
    EXPECT_EQ(own.title(), "我的建议");
    EXPECT_EQ(own.emptyText(), "还没有我的建议");
    // The own list is fixed to "C", the id that the relation menu of the full list gives to "已提交".
    EXPECT_EQ(own.relation(), "C");
    EXPECT_FALSE(own.hasFilters());
}

TEST_F(SuggestionListModelTest, EachRelationSendsItsKey)
{
    server->on("POST", rest(kList), page({}));
    SuggestionListModel model(0);
    model.loadNewData(true);
    // The count rises once the request reaches the server, before the model has dealt with the
    // answer, so the end of loading has to be awaited too.
    WAIT_FOR(server->countOf(rest(kList)) == 1 && !model.list()->isLoading());
    EXPECT_FALSE(body().contains("mySuggestion"));
    EXPECT_FALSE(body().contains("createBy"));
    EXPECT_FALSE(body().contains("departmentId"));
    EXPECT_FALSE(body().contains("status"));
    EXPECT_FALSE(body().contains("queryName"));
    EXPECT_EQ(body().value("pageInfo").toObject(), (QJsonObject{{"pageNumber", 1}, {"pageSize", 10}}));
    // Row 2, "已提交", is the odd one: it goes out as createBy with the user's id, not as
    // mySuggestion with "C".
    struct Case
    {
        int row;
        const char *key;
        const char *value;
    } cases[] = {{1, "mySuggestion", "B"}, {2, "createBy", "1001"}, {3, "mySuggestion", "A"}};
    int n = 1;
    for (const Case &c : cases) {
        // Choosing a relation loads by itself, which is why each turn expects exactly one more
        // request.
        model.chooseRelation(model.relationMenu().at(c.row));
        ++n;
        WAIT_FOR(server->countOf(rest(kList)) == n && !model.list()->isLoading());
        EXPECT_EQ(body().value(c.key), QJsonValue(c.value)) << c.key;
        // Two keys in all means that the key of the relation chosen before is gone from the body.
        EXPECT_EQ(body().size(), 2) << "pageInfo and " << c.key;
        EXPECT_TRUE(model.relationMenu().at(c.row)->bSelected);
        EXPECT_FALSE(model.relationMenu().first()->bSelected);
    }
}

TEST_F(SuggestionListModelTest, OwnSuggestionsAlwaysSendTheUser)
{
    server->on("POST", rest(kList), page(rows(1, 10)));
    SuggestionListModel model(1);
    model.load();
    WAIT_FOR(server->countOf(rest(kList)) == 1 && !model.list()->isLoading());
    // Asks for the following page, to show that createBy goes along with it and not just with the
    // first load.
    model.loadNewData(false);
    WAIT_FOR(server->countOf(rest(kList)) == 2 && !model.list()->isLoading());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(body(i).value("createBy"), QJsonValue("1001"));
        EXPECT_FALSE(body(i).contains("mySuggestion"));
        EXPECT_FALSE(body(i).contains("departmentId"));
        EXPECT_FALSE(body(i).contains("status"));
    }
}

TEST_F(SuggestionListModelTest, FilterTitlesAndKeys)
{
    server->on("POST", rest(kList), page({}));
    SuggestionListModel model(0);
    const auto &status = model.statusMenu();
    const auto &departments = model.departmentMenu();
    // The panel numbers the rows; here as it would.
    for (int i = 0; i < status.size(); ++i)
        status.at(i)->nIndex = 1000 + i;
    for (int i = 0; i < departments.size(); ++i)
        departments.at(i)->nIndex = 2000 + i;
    // The table covers neither filter, either one, and both. A null means the key must be absent;
    // the title is "筛选" with no filter, the one name with one, and both joined by "/" with two.
    struct Case
    {
        int status;
        int department;
        const char *title;
        const char *statusSent;
        const char *departmentSent;
    } cases[] = {
        {0, 0, "筛选", nullptr, nullptr},
        {4, 0, "审核", "2", nullptr},
        {0, 2, "青禾贸易", nullptr, "12"},
        {2, 1, "非合理化建议/青禾科技", "13", "11"},
    };
    int n = 0;
    for (const Case &c : cases) {
        model.chooseFilter(status.at(c.status), departments.at(c.department));
        ++n;
        WAIT_FOR(server->countOf(rest(kList)) == n && !model.list()->isLoading());
        EXPECT_EQ(model.filterTitle(), c.title);
        // value() gives Undefined for a missing key, so one comparison covers both a sent and an
        // omitted status. A key sent as null would fail it.
        EXPECT_EQ(body().value("status"),
                  c.statusSent ? QJsonValue(c.statusSent) : QJsonValue(QJsonValue::Undefined))
            << c.title;
        EXPECT_EQ(body().value("departmentId"),
                  c.departmentSent ? QJsonValue(c.departmentSent) : QJsonValue(QJsonValue::Undefined))
            << c.title;
        EXPECT_EQ(body().value("pageInfo").toObject().value("pageNumber"), QJsonValue(1));
    }
}

TEST_F(SuggestionListModelTest, PagesAdvanceOnlyOnRows)
{
    // The replies are used up in this order: ten rows, then nothing, then the last three. Page 2
    // is asked for twice, because only an answer with rows moves the number on, and the rows end
    // at 10 + 3 = 13.
    server->on("POST", rest(kList), QList<Reply>{page(rows(1, 10)), page({}), page(rows(11, 13), true)});
    SuggestionListModel model(0);
    model.loadNewData(true);
    WAIT_FOR(server->countOf(rest(kList)) == 1 && !model.list()->isLoading());
    EXPECT_EQ(model.nextPage(), 2);
    model.loadNewData(false);
    WAIT_FOR(server->countOf(rest(kList)) == 2 && !model.list()->isLoading());
    EXPECT_EQ(body().value("pageInfo").toObject().value("pageNumber"), QJsonValue(2));
    EXPECT_EQ(model.suggestions().size(), 10);
    EXPECT_EQ(model.nextPage(), 2) << "an empty page leaves the page number";
    EXPECT_FALSE(model.list()->isLastPage());
    model.loadNewData(false);
    WAIT_FOR(server->countOf(rest(kList)) == 3 && !model.list()->isLoading());
    EXPECT_EQ(body().value("pageInfo").toObject().value("pageNumber"), QJsonValue(2))
        << "the same page again";
    EXPECT_EQ(model.suggestions().size(), 13);
    EXPECT_TRUE(model.list()->isLastPage());
}

TEST_F(SuggestionListModelTest, AnEmptyFirstPageEmptiesTheRowsAndAFailureKeepsThem)
{
    server->on("POST", rest(kList),
               QList<Reply>{page(rows(1, 3)), Reply::json(QJsonObject{{"msg", "服务器忙"}}, 500), page({})});
    SuggestionListModel model(0);
    // Listening starts before the first load, so that a tip from any of the three loads is
    // counted.
    QSignalSpy tips(&model, &SuggestionListModel::tipRequested);
    model.loadNewData(true);
    WAIT_FOR(server->countOf(rest(kList)) == 1 && !model.list()->isLoading());
    model.loadNewData(true);
    WAIT_FOR(server->countOf(rest(kList)) == 2 && !model.list()->isLoading());
    // The reload was answered with a 500: the three rows stay and one tip is raised. The
    // successful but empty reload below is what clears them.
    EXPECT_EQ(model.suggestions().size(), 3);
    ASSERT_EQ(tips.count(), 1);
    model.loadNewData(true);
    WAIT_FOR(server->countOf(rest(kList)) == 3 && !model.list()->isLoading());
    EXPECT_TRUE(model.suggestions().isEmpty());
}

TEST_F(SuggestionListModelTest, SearchTakesFiftyAndDropsStaleAnswers)
{
    // The first answer is held back and has two rows, the second has one, so the result count
    // alone tells which of them was kept.
    server->on("POST", rest(kList),
               QList<Reply>{page(rows(1, 2)).untilReleased(), page(rows(5, 5)), page({})});
    SuggestionListModel model(0);
    model.search(QString());
    // Gives a request sent by mistake the chance to reach the server before the count is read.
    drainEvents();
    EXPECT_EQ(server->countOf(rest(kList)), 0) << "an empty text sends nothing";
    model.search("照明");
    model.searchTextChanged();
    model.search("包装");
    // The first search's answer comes after the second's; busy until both are in.
    WAIT_FOR(answered(rest(kList)) == 1);
    EXPECT_TRUE(model.isBusy());
    // Lets the outdated answer in only now, after the newer one has been stored, which is the
    // order that could overwrite it.
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(!model.isBusy());
    ASSERT_EQ(model.searchResults().size(), 1);
    EXPECT_EQ(model.searchResults().first()->strID, "5") << "the first search's answer came late";
    EXPECT_EQ(body().value("queryName"), QJsonValue("包装"));
    EXPECT_EQ(body().value("pageInfo").toObject(), (QJsonObject{{"pageNumber", 1}, {"pageSize", 50}}));
    model.search("无");
    EXPECT_TRUE(model.isBusy());
    WAIT_FOR(!model.isBusy());
    EXPECT_EQ(server->countOf(rest(kList)), 3);
    EXPECT_EQ(model.searchResults().size(), 1) << "an empty search keeps the results";
}
