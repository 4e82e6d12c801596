/*
 * A suggestion form is driven against a fake server, from its first values to the request it
 * sends. initialDraft() fills a draft from the current user, or from the suggestion being edited,
 * and submit() checks it and posts it to the create or update address. Success is told by the
 * finished signal and a notification, which the fixture collects in posted; a refusal comes as a
 * tip. For an edit, the view type and the suggestion are set before load(). The last test covers
 * the reviewer search, a separate model with overlapping requests.
 */
#include "support/NetTest.h"

#include "platform/NotificationCenter.h"
#include "suggestion/SuggestionNotices.h"
#include "suggestion/edit/AddSuggestionModel.h"
#include "suggestion/reviewer/ChooseReviewerModel.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kOption = QStringLiteral("mobile/suggestion/option");
const QString kCompanies = QStringLiteral("register/deptList");
const QString kCreate = QStringLiteral("mobile/suggestion/create");
const QString kUpdate = QStringLiteral("mobile/suggestion/update");
const QString kReviewers = QStringLiteral("mobile/account/user/dept/findByTrueName");

// The values are given by position: name, department id and name, suggestion name, type key and
// type text, problem, improvement. A reordered struct could still compile, as the values are all
// string literals, and would fill the wrong fields.
SuggestionDraft complete()
{
    return {"林小禾", "11", "青禾科技", "感应灯", "3", "节能降耗", "走廊常亮", "改感应灯"};
}

class AddSuggestionModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        auto me = std::make_shared<UserVo>();
        me->strUserID = "1001";
        me->strRealName = "林小禾";
        me->strDepartmentId = "11";
        me->strDepartmentName = "青禾科技";
        Common::setCurrentUserVo(me);
        server->on("GET", rest(kOption),
                   Reply::json(QJsonObject{
                       {"applySuggestItemList",
                        QJsonArray{QJsonObject{{"optionKey", "3"}, {"optionValue", "节能降耗"}}}}}));
        server->on("GET", rest(kCompanies), Reply::json(QJsonArray{}));
        NotificationCenter::defaultCenter().addObserver(SuggestionNotices::kRefreshSuggestionList, &observer,
                                                        [this](const Notification &) { posted << "list"; });
        NotificationCenter::defaultCenter().addObserver(SuggestionNotices::kRefreshSuggestionDetail,
                                                        &observer,
                                                        [this](const Notification &) { posted << "detail"; });
    }
    QObject observer;
    QStringList posted;
};

} // namespace

TEST_F(AddSuggestionModelTest, ChecksInTheFormsOrder)
{
    struct Case
    {
        QString SuggestionDraft::*field;
        const char *tip;
    } cases[] = {
        {&SuggestionDraft::name, "姓名不能为空"},
        {&SuggestionDraft::departmentID, "请选择所属分公司"},
        {&SuggestionDraft::suggestionName, "建议名称不能为空"},
        {&SuggestionDraft::typeKey, "请选择建议类别"},
        {&SuggestionDraft::problem, "请填写建议内容"},
        {&SuggestionDraft::improve, "请填写改进措施"},
    };
    AddSuggestionModel model;
    QSignalSpy bubbles(&model, &ServerModel::bubbleRequested);
    for (const Case &c : cases) {
        SuggestionDraft draft = complete();
        draft.*(c.field) = QString();
        // Every later value is empty too: the first empty one speaks.
        bool after = false;
        // For the type key, problem and improve are cleared as well, while the name, department
        // and suggestion name stay. The flag is set after its use in the loop, so a field's own
        // case does not count as later.
        for (const Case &later : cases) {
            if (after)
                draft.*(later.field) = QString();
            after = after || later.field == c.field;
        }
        EXPECT_FALSE(model.submit(draft)) << c.tip;
        ASSERT_FALSE(bubbles.isEmpty());
        EXPECT_EQ(bubbles.takeLast().first().toString(), c.tip);
    }
    // A request sent despite the failed check might still be pending, so the events run before the
    // count.
    drainEvents();
    EXPECT_EQ(server->countOf(rest(kCreate)), 0);
}

TEST_F(AddSuggestionModelTest, ANewSuggestionIsCreatedWithBlanksAsTyped)
{
    server->on("POST", rest(kCreate), Reply::json(QJsonObject{{"id", 99}}));
    AddSuggestionModel model;
    const SuggestionDraft start = model.initialDraft();
    EXPECT_EQ(start.name, "林小禾");
    EXPECT_EQ(start.departmentID, "11");
    EXPECT_EQ(start.departmentName, "青禾科技");
    QSignalSpy finished(&model, &AddSuggestionModel::finished);
    SuggestionDraft draft = complete();
    // Two spaces are not empty, so they pass the check and go out untrimmed.
    draft.problem = "  ";
    ASSERT_TRUE(model.submit(draft));
    WAIT_FOR(finished.count() == 1);
    const QJsonObject body = server->requestsTo(rest(kCreate)).first().json.toObject();
    // The whole body is compared, so the names of the department and the type, which the draft
    // also holds, must not be in it.
    EXPECT_EQ(body, (QJsonObject{{"applyMan", "林小禾"},
                                 {"applySuggestSubject", "感应灯"},
                                 {"applySuggestItem", "3"},
                                 {"applyProblem", "  "},
                                 {"applyImprove", "改感应灯"},
                                 {"departmentId", "11"}}));
    EXPECT_EQ(posted, QStringList({"list"}));
}

TEST_F(AddSuggestionModelTest, AUserWithoutCompanyCannotSubmit)
{
    // The user is changed in place and keeps the company name 青禾科技, yet the draft starts without
    // it: a name is not offered when its id is missing.
    Common::getCurrentUserVo()->strDepartmentId.clear();
    AddSuggestionModel model;
    QSignalSpy bubbles(&model, &ServerModel::bubbleRequested);
    SuggestionDraft draft = complete();
    draft.departmentID = model.initialDraft().departmentID;
    EXPECT_TRUE(model.initialDraft().departmentName.isEmpty());
    EXPECT_FALSE(model.submit(draft));
    EXPECT_EQ(bubbles.first().first().toString(), "请选择所属分公司");
}

TEST_F(AddSuggestionModelTest, AnEditIsFilledAtOnceAndSentAsTheApplicantsStage)
{
    // Holding the company list back proves that the draft is filled from the suggestion alone.
    server->on("GET", rest(kCompanies), Reply::json(QJsonArray{}).untilReleased());
    server->on("POST", rest(kUpdate), Reply::json(QJsonObject{}));
    auto suggestion = std::make_shared<SuggestionVo>();
    suggestion->strID = "7";
    suggestion->nDBVersion = 4;
    suggestion->strName = "周明";
    suggestion->strDepartmentID = "12";
    suggestion->strDepartmentName = "青禾贸易";
    suggestion->strTypeKey = "3";
    suggestion->strTypeValue = "节能降耗";
    AddSuggestionModel model;
    // View type 1 is the edit: submit() then posts to the update address instead of the create
    // one.
    model.setViewType(1);
    model.setSuggestion(suggestion);
    model.load();
    EXPECT_EQ(model.initialDraft().name, "周明") << "before the company list answers";
    EXPECT_EQ(model.initialDraft().departmentID, "12");
    ASSERT_TRUE(server->releaseWhenWaiting());
    QSignalSpy finished(&model, &AddSuggestionModel::finished);
    SuggestionDraft draft = model.initialDraft();
    draft.suggestionName = "感应灯";
    draft.problem = "常亮";
    draft.improve = "感应";
    ASSERT_TRUE(model.submit(draft));
    WAIT_FOR(finished.count() == 1);
    const QJsonObject body = server->requestsTo(rest(kUpdate)).first().json.toObject();
    EXPECT_EQ(body.value("id"), QJsonValue("7"));
    EXPECT_EQ(body.value("version"), QJsonValue(4));
    EXPECT_EQ(body.value("status"), QJsonValue(1));
    EXPECT_EQ(body.value("applyMan"), QJsonValue("周明"));
    EXPECT_EQ(body.value("departmentId"), QJsonValue("12"));
    EXPECT_EQ(posted, QStringList({"detail"})) << "the list is not told directly";
}

TEST_F(AddSuggestionModelTest, CachedOptionListsAreNotFetchedAndARefusalKeepsTheScreen)
{
    // A cached set counts even when it is empty, so load() asks for the companies but not for the
    // options.
    Common::setSuggestionBaseVo(std::make_shared<SuggestionBaseVo>());
    server->on("POST", rest(kCreate), Reply::json(QJsonObject{{"msg", "提交失败"}}, 201));
    AddSuggestionModel model;
    QSignalSpy tips(&model, &AddSuggestionModel::tipRequested);
    QSignalSpy finished(&model, &AddSuggestionModel::finished);
    model.load();
    WAIT_FOR(server->countOf(rest(kCompanies)) == 1);
    ASSERT_TRUE(model.submit(complete()));
    WAIT_FOR(tips.count() == 1);
    EXPECT_EQ(tips.first().first().toString(), "提交失败");
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(server->countOf(rest(kOption)), 0);
    EXPECT_TRUE(model.submit(complete())) << "it can be sent again";
    // The cache is global; left in place it could keep later tests from fetching the options.
    Common::setSuggestionBaseVo(nullptr);
}

TEST_F(AddSuggestionModelTest, TypeRowsByKey)
{
    AddSuggestionModel model;
    auto base = std::make_shared<SuggestionBaseVo>();
    for (const char *key : {"1", "3"}) {
        auto type = std::make_shared<KeyValueVo>();
        type->strKey = key;
        base->arySuggestionType << type;
    }
    model.setBaseData(base);
    // The row is the position in the list, so key 3 gives 1; an unknown or null key gives -1.
    EXPECT_EQ(model.typeRow("3"), 1);
    EXPECT_EQ(model.typeRow("9"), -1);
    EXPECT_EQ(model.typeRow(QString()), -1);
}

TEST_F(AddSuggestionModelTest, ReviewerSearchTakesTheCurrentTermOnly)
{
    // The first search is answered last: its reply waits while the second one's goes out. The
    // third reply is a refusal kept for the search at the end.
    server->on("GET", rest(kReviewers),
               QList<Reply>{Reply::json(QJsonArray{QJsonObject{{"id", 1}, {"value", "林"}}}).untilReleased(),
                            Reply::json(QJsonArray{QJsonObject{{"id", 2}, {"value", "林 & 李"}}}),
                            Reply::json(QJsonObject{{"msg", "查询失败"}}, 201)});
    ChooseReviewerModel model;
    QSignalSpy busy(&model, &ChooseReviewerModel::busyChanged);
    QSignalSpy tips(&model, &ChooseReviewerModel::tipRequested);
    // An empty term sends nothing, which is why three calls leave two requests.
    model.setSearchText(QString());
    model.setSearchText("林");
    model.setSearchText("林 & 李");
    WAIT_FOR(answered(rest(kReviewers)) == 1);
    ASSERT_TRUE(server->releaseWhenWaiting());
    // The signal comes once when searching starts and once when it is over; the second search adds
    // no pair of its own.
    ASSERT_TRUE(waitUntil([&] { return busy.count() == 2; })) << "one overlay for both";
    ASSERT_EQ(model.results().size(), 1);
    // The released answer with id 1 belongs to a replaced term and must not displace id 2.
    EXPECT_EQ(model.results().first()->strUserID, "2");
    const auto requests = server->requestsTo(rest(kReviewers));
    ASSERT_EQ(requests.size(), 2);
    // The & has to be encoded in the address; sent raw it would end the term after 林 and start
    // another parameter.
    EXPECT_EQ(requests.last().query.queryItemValue("term", QUrl::FullyDecoded), "林 & 李");
    model.setSearchText("王");
    WAIT_FOR(tips.count() == 1);
    EXPECT_EQ(model.results().size(), 1) << "a failure keeps the results";
}
