/*
 * One suggestion, id 7, is tested at its different stages against a fake server. load() reads the
 * detail and, unless they were handed in, the option lists; from the status, the user, the roles
 * and the reviewer the model works out which result sections and which single form to show.
 * beginForm() comes first and resets the form, then the choices are made, and commit() checks them
 * and posts the next status. An accepted commit reloads the detail and tells the lists; a refused
 * one leaves the page and its choices as they were.
 */
#include "support/NetTest.h"

#include "core/model/SuggestionRoleVo.h"
#include "platform/NotificationCenter.h"
#include "suggestion/SuggestionNotices.h"
#include "suggestion/detail/SuggestionDetailModel.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using Form = SuggestionDetailModel::Form;

namespace {

const QString kDetail = QStringLiteral("mobile/suggestion/7");
const QString kDetailOption = QStringLiteral("mobile/suggestion/option");
const QString kDetailUpdate = QStringLiteral("mobile/suggestion/update");

// Keys follow the position, so the second value has key k1. The model numbers its options from
// 1000 in the same order, which makes the choice 1001 stand for k1 in the requests.
QJsonArray options(const QStringList &values)
{
    QJsonArray list;
    for (int i = 0; i < values.size(); ++i)
        list.append(QJsonObject{{"optionKey", QStringLiteral("k%1").arg(i)}, {"optionValue", values.at(i)}});
    return list;
}

// The lists differ in length: two first opinions, three review options, one department award and
// two committee awards. Choice 1001 is thus valid for some forms and past the end for the
// department award.
QJsonObject optionReply()
{
    return {{"assessOpinionList", options({"合理", "退回"})},
            {"assessImplementItemList", options({"实施", "暂不实施", "不实施"})},
            {"evaluationDepartmentOpinionList", options({"一等奖"})},
            {"evaluationCommitteeOpinionList", options({"特等奖", "优秀奖"})}};
}

// The suggestion belongs to user 1001, the fixture's user, and has version 3, which the updates
// must carry back. No reviewer is set unless more adds one; an entry in more replaces a default
// with the same key.
QJsonObject suggestion(int status, QJsonObject more = {})
{
    QJsonObject s{{"id", 7},
                  {"version", 3},
                  {"createBy", 1001},
                  {"status", status},
                  {"departmentId", 11},
                  {"applySuggestSubject", "感应灯"},
                  {"assessOpinionValue", "合理"},
                  {"reviewUserName", "陈晓"},
                  {"assessImplementItem", "k1"},
                  {"assessImplementItemValue", "暂不实施"},
                  {"assessReviewerOpinion", "再议"}};
    for (auto it = more.begin(); it != more.end(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

std::shared_ptr<SuggestionRoleVo> detailRole(const char *code, const char *department)
{
    auto vo = std::make_shared<SuggestionRoleVo>();
    vo->strRoleCode = code;
    vo->strDepartmentID = department;
    return vo;
}

class SuggestionDetailModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // The tests keep this pointer and change the user through it after the set-up, so the id,
        // department and roles the model sees are those of me at that time.
        me = std::make_shared<UserVo>();
        me->strUserID = "1001";
        me->strDepartmentId = "11";
        Common::setCurrentUserVo(me);
        server->on("GET", rest(kDetailOption), Reply::json(optionReply()));
    }
    // A model showing the suggestion of the reply.
    std::unique_ptr<SuggestionDetailModel> opened(const QJsonObject &reply)
    {
        server->on("GET", rest(kDetail), Reply::json(reply));
        auto model = std::make_unique<SuggestionDetailModel>();
        auto start = std::make_shared<SuggestionVo>();
        start->strID = "7";
        model->setSuggestion(start);
        const int before = server->countOf(rest(kDetail));
        model->load();
        // The detail and the option lists may arrive in either order, and both are needed before a
        // form can offer and check its choices.
        EXPECT_TRUE(waitUntil([&] { return model->isLoaded() && model->baseData(); }));
        EXPECT_EQ(server->countOf(rest(kDetail)), before + 1);
        // Pending events run here, so that a changed signal of the load does not count in a spy
        // the caller sets up afterwards.
        drainEvents();
        return model;
    }
    QJsonObject sent() const
    {
        const auto requests = server->requestsTo(rest(kDetailUpdate));
        return requests.isEmpty() ? QJsonObject() : requests.last().json.toObject();
    }
    std::shared_ptr<UserVo> me;
};

QStringList headings(const QList<QList<SuggestionResultEntry>> &sections)
{
    QStringList out;
    // The first entry's heading names the section, so this relies on the model giving no section
    // without entries.
    for (const auto &section : sections)
        out << section.first().heading;
    return out;
}

} // namespace

TEST_F(SuggestionDetailModelTest, SectionsByStatus)
{
    const QString first = "初评结果", review = "审核结果", implement = "实施人/团队", verify = "验证情况描述",
                  sub = "子公司评奖结果", head = "总公司评奖";
    struct Case
    {
        // Status numbers do not rise with the stages: 8 shows sections up to the implementation, 9
        // adds the verification and 10 the subsidiary's award, which 7 shows too. 11 has the head
        // office award in place of the subsidiary's, and 14 ends at the verification.
        int status;
        QStringList sections;
    } cases[] = {
        {0, {}},
        {1, {}},
        {2, {first}},
        {3, {first}},
        {13, {first}},
        {4, {first, review}},
        {6, {first, review}},
        {5, {first, review}},
        {7, {first, review, implement, verify, sub}},
        {8, {first, review, implement}},
        {9, {first, review, implement, verify}},
        {10, {first, review, implement, verify, sub}},
        {12, {first, review, implement, verify, sub}},
        {11, {first, review, implement, verify, head}},
        {14, {first, review, implement, verify}},
    };
    // The reviewer is 1001, so the viewer must be someone else: at 5 the reviewer gets the form
    // and the review section is missing.
    me->strUserID = "2002";
    for (const Case &c : cases) {
        auto model = opened(suggestion(c.status, {{"reviewUserId", 1001}}));
        EXPECT_EQ(headings(model->resultSections()), c.sections) << c.status;
    }
}

TEST_F(SuggestionDetailModelTest, TheReviewerAtFiveSeesTheFormInsteadOfTheReview)
{
    auto model = opened(suggestion(5, {{"reviewUserId", 1001}, {"attentionFlag", 1}}));
    EXPECT_EQ(headings(model->resultSections()), QStringList({"初评结果"}));
    const auto first = model->resultSections().first();
    // The fourth entry is the attention heading. It stands without a value and appears for flag 1;
    // with flag 2 below, the section has three entries.
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first.last().heading, "上报总公司关注");
    EXPECT_FALSE(first.last().hasValue);
    EXPECT_EQ(model->form(), Form::Review);
    // At 5 beginForm() preselects the earlier review option: k1 is at position 1 and gives 1001.
    // At 2 the same value in the reply is not taken over, so a commit without a choice is refused
    // there.
    model->beginForm();
    EXPECT_EQ(model->optionSelected(), 1001) << "the earlier review option, k1";

    auto other = opened(suggestion(4, {{"reviewUserId", 1001}, {"attentionFlag", 2}}));
    EXPECT_EQ(other->resultSections().first().size(), 3) << "only 1 shows the attention heading";
    EXPECT_TRUE(other->resultSections().at(1).first().oneLine);
}

TEST_F(SuggestionDetailModelTest, OnlyTheApplicantEditsAtThree)
{
    EXPECT_TRUE(opened(suggestion(3))->canEdit());
    EXPECT_FALSE(opened(suggestion(1))->canEdit());
    me->strUserID = "1002";
    EXPECT_FALSE(opened(suggestion(3))->canEdit());
}

TEST_F(SuggestionDetailModelTest, EachFormGoesToItsRoleOrReviewer)
{
    struct Case
    {
        const char *name;
        int status;
        // A DB role does not count when its department differs from the user's, but one match
        // among several roles is enough. CD is not tied to a department and opens its form with
        // 99.
        QList<std::shared_ptr<SuggestionRoleVo>> roles;
        // The reviewer's id matches as a number and as text. A role does not stand in for it: a CD
        // holder at 2 who is not the reviewer gets no form.
        QJsonValue reviewer;
        Form form;
    } cases[] = {
        {"DB here", 1, {detailRole("DB", "11")}, {}, Form::FirstEvaluation},
        {"DB elsewhere", 1, {detailRole("DB", "12")}, {}, Form::None},
        {"DB twice", 1, {detailRole("DB", "12"), detailRole("DB", "11")}, {}, Form::FirstEvaluation},
        {"no role", 1, {}, {}, Form::None},
        {"reviewer at 2", 2, {}, 1001, Form::Review},
        {"reviewer at 5", 5, {}, "1001", Form::Review},
        {"other at 2", 2, {detailRole("CD", "11")}, 1002, Form::None},
        {"no reviewer at 2", 2, {}, QJsonValue::Null, Form::None},
        {"reviewer at 4", 4, {}, 1001, Form::Implement},
        {"CB at 8", 8, {detailRole("CB", "11")}, {}, Form::Verify},
        {"CB elsewhere", 8, {detailRole("CB", "12")}, {}, Form::None},
        {"DD at 9", 9, {detailRole("DD", "11")}, {}, Form::SubcompanyReward},
        {"CD anywhere", 10, {detailRole("CD", "99")}, {}, Form::HeadOfficeReward},
        {"reviewer at 3", 3, {detailRole("DB", "11")}, 1001, Form::None},
        {"all roles at 11",
         11,
         {detailRole("DB", "11"), detailRole("CB", "11"), detailRole("DD", "11"), detailRole("CD", "11")},
         1001,
         Form::None},
    };
    for (const Case &c : cases) {
        me->arySuggestionRole = c.roles;
        QJsonObject more;
        if (!c.reviewer.isUndefined())
            more.insert("reviewUserId", c.reviewer);
        EXPECT_EQ(opened(suggestion(c.status, more))->form(), c.form) << c.name;
    }
    me->arySuggestionRole = {detailRole("DB", "11")};
    me->strDepartmentId = "12";
    EXPECT_EQ(opened(suggestion(1))->form(), Form::None) << "the user's own department differs";
}

TEST_F(SuggestionDetailModelTest, ChecksRunInOrderAndSendNothing)
{
    // With these roles and the reviewer in place, the statuses below open their forms, so a
    // refused commit comes from the checks and not from missing rights.
    me->arySuggestionRole = {detailRole("DB", "11"), detailRole("CB", "11"), detailRole("DD", "11"),
                             detailRole("CD", "11")};
    struct Case
    {
        int status;
        int submit;
        int option;
        // Inputs are keyed by field, from 2001 on. The cases at 8 fill one more field each time,
        // so the message moves on to the next empty one: with 2001 and 2002 given, the check stops
        // at 2003, the cost.
        QHash<int, QString> inputs;
        const char *message;
    } cases[] = {
        {1, 3001, -1, {}, "请选择初评选项"},
        {2, 3002, -1, {}, "请选择审核选项"},
        {4, 3003, -1, {}, "请填写实施人/团队"},
        {4, 3003, -1, {{2001, "王强"}}, "请填写实施情况描述"},
        {8, 3004, -1, {}, "请填写验证情况描述"},
        {8, 3004, -1, {{2001, "a"}}, "请填写推广或标准化情况描述"},
        {8, 3004, -1, {{2001, "a"}, {2002, "b"}}, "请填写实施成本"},
        {8, 3004, -1, {{2001, "a"}, {2002, "b"}, {2003, "1"}}, "请填写经济效益或节约金额"},
        {9, 3005, -1, {}, "请选择评奖选项"},
        {10, 3006, -1, {{2001, "奖励"}}, "请选评奖选项"},
        {10, 3006, 1000, {}, "请填写奖励情况描述"},
        // A choice left from another form points past this one's options.
        {9, 3005, 1001, {}, "请选择评奖选项"},
    };
    for (const Case &c : cases) {
        auto model = opened(suggestion(c.status, {{"reviewUserId", 1001}}));
        QSignalSpy tips(model.get(), &SuggestionDetailModel::tipRequested);
        model->beginForm();
        // Choice 1001 at status 9 means position 1 in a list with one entry, so commit() treats it
        // as no choice.
        if (c.option >= 0)
            model->selectOption(c.option);
        EXPECT_EQ(model->commit(c.submit, c.inputs), nullptr) << c.message;
        ASSERT_EQ(tips.count(), 1) << c.message;
        EXPECT_EQ(tips.first().first().toString(), c.message);
    }
    drainEvents();
    EXPECT_EQ(server->countOf(rest(kDetailUpdate)), 0);
}

TEST_F(SuggestionDetailModelTest, EachStageSendsItsStatusAndFields)
{
    me->arySuggestionRole = {detailRole("DB", "11"), detailRole("CB", "11"), detailRole("DD", "11"),
                             detailRole("CD", "11")};
    server->on("POST", rest(kDetailUpdate), Reply::json(QJsonObject{}));
    auto reviewer = std::make_shared<UserVo>();
    reviewer->strUserID = "1005";
    struct Case
    {
        // The status in the body is the stage that follows, and it is not always higher: 5 goes
        // back to 4. The other steps are 1 to 2, 4 to 8, 8 to 9, 9 to 10 and 10 to 11.
        int status;
        int submit;
        int option;
        bool pickReviewer;
        bool attention;
        // An empty remark at 1 is left out of the body, while a single space is sent as assessQc;
        // at 5 the empty remark goes out as an empty string. The cost 012.50 is sent as typed,
        // with its leading and trailing zeros.
        QHash<int, QString> inputs;
        QJsonObject body;
        const char *success;
    } cases[] = {
        {1,
         3001,
         1000,
         false,
         false,
         {{2001, ""}},
         {{"status", 2}, {"assessOpinion", "k0"}, {"attentionFlag", 0}},
         "提交初评成功"},
        {1,
         3001,
         1001,
         true,
         true,
         {{2001, " "}},
         {{"status", 2},
          {"assessOpinion", "k1"},
          {"assessQc", " "},
          {"reviewUserId", "1005"},
          {"attentionFlag", 1}},
         "提交初评成功"},
        {5,
         3002,
         1002,
         false,
         false,
         {{2001, ""}},
         {{"status", 4}, {"assessImplementItem", "k2"}, {"assessReviewerOpinion", ""}},
         "提交审核成功"},
        {4,
         3003,
         -1,
         false,
         false,
         {{2001, "王强"}, {2002, "已完成"}},
         {{"status", 8}, {"implementTeam", "王强"}, {"implementDesc", "已完成"}},
         "提交实施成功"},
        {8,
         3004,
         -1,
         false,
         false,
         {{2001, "a"}, {2002, "b"}, {2003, "012.50"}, {2004, "3"}},
         {{"status", 9},
          {"implementVerify", "a"},
          {"implementPromotion", "b"},
          {"implementCost", "012.50"},
          {"implementBenefit", "3"}},
         "提交验证成功"},
        {9,
         3005,
         1000,
         false,
         false,
         {},
         {{"status", 10}, {"evaluationDepartmentOpinion", "k0"}},
         "提交子公司评奖成功"},
        {10,
         3006,
         1001,
         false,
         false,
         {{2001, "奖金"}},
         {{"status", 11}, {"evaluationCommitteeOpinion", "k1"}, {"evaluationReward", "奖金"}},
         "提交总公司评奖成功"},
    };
    int sends = 0;
    for (const Case &c : cases) {
        auto model = opened(suggestion(c.status, {{"reviewUserId", 1001}}));
        QSignalSpy tips(model.get(), &SuggestionDetailModel::tipRequested);
        // The spies start after opened(), so the one changed signal awaited below is the reload
        // that follows the commit.
        QSignalSpy changed(model.get(), &SuggestionDetailModel::changed);
        // This has to come before the choices, because it clears the option, the reviewer and the
        // attention mark.
        model->beginForm();
        if (c.option >= 0)
            model->selectOption(c.option);
        if (c.pickReviewer)
            model->setReviewer(reviewer);
        if (c.attention)
            model->toggleReportAttention();
        ASSERT_NE(model->commit(c.submit, c.inputs), nullptr) << c.success;
        ASSERT_TRUE(waitUntil([&] { return changed.count() == 1; })) << "the detail reloads";
        ASSERT_EQ(server->countOf(rest(kDetailUpdate)), ++sends);
        // The id goes back as text and the version as the number that was loaded. Comparing the
        // full body also catches a field that does not belong to the stage.
        QJsonObject expected = c.body;
        expected.insert("id", "7");
        expected.insert("version", 3);
        EXPECT_EQ(sent(), expected) << c.success;
        ASSERT_EQ(tips.count(), 1);
        EXPECT_EQ(tips.first().first().toString(), c.success);
    }
}

TEST_F(SuggestionDetailModelTest, ARefusedCommitKeepsThePage)
{
    me->arySuggestionRole = {detailRole("DD", "11")};
    server->on("POST", rest(kDetailUpdate), Reply::json(QJsonObject{{"msg", "版本已变更"}}, 201));
    auto model = opened(suggestion(9));
    QSignalSpy tips(model.get(), &SuggestionDetailModel::tipRequested);
    QSignalSpy committed(model.get(), &SuggestionDetailModel::committed);
    model->beginForm();
    model->selectOption(1000);
    const int loads = server->countOf(rest(kDetail));
    ASSERT_NE(model->commit(3005, {}), nullptr);
    WAIT_FOR(tips.count() == 1);
    drainEvents();
    EXPECT_EQ(tips.first().first().toString(), "版本已变更");
    EXPECT_EQ(committed.count(), 0);
    EXPECT_EQ(server->countOf(rest(kDetail)), loads) << "no reload";
    EXPECT_EQ(model->optionSelected(), 1000) << "the choice stays for another try";
}

TEST_F(SuggestionDetailModelTest, EveryFormBuildStartsWithoutAChoice)
{
    me->arySuggestionRole = {detailRole("DB", "11")};
    auto model = opened(suggestion(1));
    auto reviewer = std::make_shared<UserVo>();
    reviewer->strUserID = "1005";
    model->beginForm();
    model->selectOption(1001);
    model->setReviewer(reviewer);
    model->toggleReportAttention();
    // Building the form again must not carry over a choice, which could point into another form's
    // list.
    model->beginForm();
    EXPECT_EQ(model->optionSelected(), -1);
    EXPECT_EQ(model->reviewer(), nullptr);
    EXPECT_FALSE(model->reportAttention());
}

TEST_F(SuggestionDetailModelTest, LateOptionListsRenderAgain)
{
    server->on("GET", rest(kDetailOption), Reply::json(optionReply()).untilReleased());
    server->on("GET", rest(kDetail), Reply::json(suggestion(1)));
    SuggestionDetailModel model;
    auto start = std::make_shared<SuggestionVo>();
    start->strID = "7";
    model.setSuggestion(start);
    QSignalSpy changed(&model, &SuggestionDetailModel::changed);
    model.load();
    WAIT_FOR(changed.count() == 1);
    EXPECT_EQ(model.baseData(), nullptr);
    ASSERT_TRUE(server->releaseWhenWaiting());
    ASSERT_TRUE(waitUntil([&] { return changed.count() == 2; })) << "the form gets its options";
    EXPECT_EQ(model.options(Form::FirstEvaluation).size(), 2);
}

TEST_F(SuggestionDetailModelTest, GivenOptionListsAreNotFetchedAndAnEditReloadsTheList)
{
    server->on("GET", rest(kDetail), Reply::json(suggestion(3)));
    SuggestionDetailModel model;
    auto start = std::make_shared<SuggestionVo>();
    start->strID = "7";
    model.setSuggestion(start);
    // An empty set is enough to stop the fetch, since load() goes by its presence and not its
    // contents.
    model.setBaseData(std::make_shared<SuggestionBaseVo>());
    QSignalSpy changed(&model, &SuggestionDetailModel::changed);
    model.load();
    WAIT_FOR(changed.count() == 1);
    EXPECT_EQ(server->countOf(rest(kDetailOption)), 0);
    // The flag stays false after a plain load and turns true with refreshDataAfterEdit(), which
    // also asks for the detail again.
    EXPECT_FALSE(model.refreshesList());
    model.refreshDataAfterEdit();
    WAIT_FOR(changed.count() == 2);
    EXPECT_TRUE(model.refreshesList());
    EXPECT_EQ(server->countOf(rest(kDetail)), 2);
}

TEST_F(SuggestionDetailModelTest, AFailedLoadKeepsThePageEmpty)
{
    // Status 201 with a msg counts as a refusal, so the model stays unloaded and offers neither
    // sections nor a form.
    server->on("GET", rest(kDetail), Reply::json(QJsonObject{{"msg", "建议不存在"}}, 201));
    SuggestionDetailModel model;
    auto start = std::make_shared<SuggestionVo>();
    start->strID = "7";
    model.setSuggestion(start);
    QSignalSpy tips(&model, &SuggestionDetailModel::tipRequested);
    model.load();
    WAIT_FOR(tips.count() == 1);
    EXPECT_FALSE(model.isLoaded());
    EXPECT_TRUE(model.resultSections().isEmpty());
    EXPECT_EQ(model.form(), Form::None);
}

TEST_F(SuggestionDetailModelTest, ASentStageRefreshesTheListsEvenOnceTheDetailIsGone)
{
    me->arySuggestionRole = {detailRole("DD", "11")};
    int refreshes = 0;
    QObject listener;
    NotificationCenter::defaultCenter().addObserver(SuggestionNotices::kRefreshSuggestionList, &listener,
                                                    [&](const Notification &) { ++refreshes; });
    struct Case
    {
        const char *name;
        Reply reply;
        // When set, the detail is closed between the sending and the answer. The lists must still
        // be told then, so the notification cannot depend on the model being alive; a refusal
        // tells them nothing.
        bool leaves;
        int refreshes;
    };
    const Case cases[] = {
        {"accepted while open", Reply::json(QJsonObject{}), false, 1},
        {"accepted after the detail went", Reply::json(QJsonObject{}), true, 1},
        {"refused", Reply::json(QJsonObject{{"msg", "版本已变更"}}, 201), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        refreshes = 0;
        // Holding the answer gives a moment at which the write is at the server and the detail can
        // go.
        server->on("POST", rest(kDetailUpdate), Reply(c.reply).untilReleased());
        auto model = opened(suggestion(9));
        const int details = server->countOf(rest(kDetail));
        model->beginForm();
        model->selectOption(1000);
        const int sends = server->countOf(rest(kDetailUpdate));
        const int answers = answered(rest(kDetailUpdate));
        ASSERT_NE(model->commit(3005, {}), nullptr);
        if (c.leaves) {
            // The model may go once the request has arrived; any earlier, the write might not have
            // left at all.
            WAIT_FOR(server->countOf(rest(kDetailUpdate)) == sends + 1);
            model.reset();
        }
        ASSERT_TRUE(server->releaseWhenWaiting());
        // The write's answer is in, whether or not its screen is.
        WAIT_FOR(answered(rest(kDetailUpdate)) == answers + 1);
        drainEvents();
        EXPECT_EQ(refreshes, c.refreshes);
        // A detail still open reads its new stage; its request is waited
        // for, or it would land in the next case's count.
        if (!c.leaves && c.refreshes > 0)
            EXPECT_TRUE(waitUntil([&] { return server->countOf(rest(kDetail)) == details + 1; }));
    }
    // The callback refers to the local counter, so it is taken out before that counter goes.
    NotificationCenter::defaultCenter().removeObserver(&listener);
}
