// The suggestion box's calls and their records.
#include "support/JsonFixture.h"
#include "support/NetTest.h"

#include "core/model/KeyValueVo.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionCommitStage.h"
#include "core/model/SuggestionRoleVo.h"
#include "core/model/SuggestionVo.h"
#include "net/provider/ServerProviderSuggestion.h"
#include "net/provider/SuggestionConverter.h"

#include <QJsonArray>

#include <set>
#include <string>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Checks the suggestion calls: listing, detail, option lists, creation, staged reviews, reviewer
// search and the roles of a user. The fixture's helpers clear the request log, script a reply, run
// one call and return the JSON body it sent, so that keysOf can compare the exact set of members.
// Replies are read back as records, partly through the provider and partly by calling
// SuggestionConverter directly. A recurring rule is the difference between an absent member, which
// is a null QString, and an empty one, because the review commit leaves out some members only when
// they are null.
std::set<std::string> keysOf(const QJsonObject &obj)
{
    std::set<std::string> keys;
    for (const QString &key : obj.keys())
        keys.insert(key.toStdString());
    return keys;
}

} // namespace

// Both helpers return the body that was sent, not the answer, since these tests are mostly about
// which members go out in which case.
class SuggestionCallTest : public NetTest
{
protected:
    QJsonObject listRequest(const QString &search, const QString &dept, const QString &status,
                            const QString &relate, qint64 page = 2, qint64 pageSize = 10)
    {
        // With the log cleared, value(0) below is the request of this call. If none was sent,
        // value(0) gives a default one and the result is an empty object.
        server->clearRequests();
        server->on("POST", rest("mobile/suggestion/list"), Reply::json(QJsonObject{}));
        InfoAnswers a;
        ServerProvider::getSuggestionList(search, dept, status, relate, page, pageSize, a.block());
        EXPECT_TRUE(a.wait());
        EXPECT_TRUE(a.info && a.info->bSuccess);
        return server->requestsTo(rest("mobile/suggestion/list"), "POST").value(0).json.toObject();
    }

    // Works on a copy of the record, so the caller can change its own afterwards and commit again.
    // The "id" in the reply must not be handed on, hence the check that data is unset.
    QJsonObject commitReview(const SuggestionVo &vo)
    {
        server->clearRequests();
        server->on("POST", rest("mobile/suggestion/update"), Reply::json(QJsonObject{{"id", 9}}));
        InfoAnswers a;
        ServerProvider::commitSuggestionReview(std::make_shared<SuggestionVo>(vo), written(a.block()));
        EXPECT_TRUE(a.wait());
        EXPECT_TRUE(a.info->bSuccess);
        EXPECT_FALSE(a.info->data.isValid());
        return server->requestsTo(rest("mobile/suggestion/update"), "POST").value(0).json.toObject();
    }
};

TEST_F(SuggestionCallTest, ListBodyCarriesOnlyTheFiltersThatAreNotAll)
{
    // The login is needed because the "C" filter below is turned into the id of the logged-in
    // user.
    logIn("zhang", "pw");
    // An empty search text and "0" for the other three mean no filter, and such a filter is left
    // out instead of being sent as "0". Just "pageInfo" remains.
    const QJsonObject all = listRequest("", "0", "0", "0");
    EXPECT_EQ(keysOf(all), std::set<std::string>{"pageInfo"});
    const QJsonObject pageInfo = all.value("pageInfo").toObject();
    EXPECT_TRUE(pageInfo.value("pageNumber").isDouble());
    EXPECT_EQ(pageInfo.value("pageNumber").toInt(), 2);
    // The page size is a JSON number here, unlike the text "10" that the question and answer lists
    // send.
    EXPECT_TRUE(pageInfo.value("pageSize").isDouble());
    EXPECT_EQ(pageInfo.value("pageSize").toInt(), 10);

    // "C" is special: it is not sent as "mySuggestion" but becomes "createBy" with the user's own
    // id. "A" and "B" go out unchanged as "mySuggestion".
    const QJsonObject own = listRequest("", "0", "0", "C");
    EXPECT_EQ(keysOf(own), (std::set<std::string>{"pageInfo", "createBy"}));
    EXPECT_EQ(own.value("createBy").toString(), "1234");

    const QJsonObject related = listRequest("", "0", "0", "B");
    EXPECT_EQ(keysOf(related), (std::set<std::string>{"pageInfo", "mySuggestion"}));
    EXPECT_EQ(related.value("mySuggestion").toString(), "B");

    // With all filters set, the status "3" must stay text, and the page size of 50 shows that the
    // argument is used and not a fixed 10.
    const QJsonObject search = listRequest("纸", "5", "3", "A", 1, 50);
    EXPECT_EQ(keysOf(search),
              (std::set<std::string>{"pageInfo", "departmentId", "status", "mySuggestion", "queryName"}));
    EXPECT_TRUE(search.value("status").isString());
    EXPECT_EQ(search.value("status").toString(), "3");
    EXPECT_EQ(search.value("departmentId").toString(), "5");
    EXPECT_EQ(search.value("queryName").toString(), "纸");
    EXPECT_EQ(search.value("pageInfo").toObject().value("pageSize").toInt(), 50);
}

TEST_F(SuggestionCallTest, ListReadsTheListMembers)
{
    server->on("POST", rest("mobile/suggestion/list"), Reply::dataFile("net/suggestion_list.json"));
    InfoAnswers a;
    ServerProvider::getSuggestionList("", "0", "0", "0", 1, 10, a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    EXPECT_EQ(a.info->data2, QVariant(true));
    const auto list = listOf<SuggestionVo>(a.info->data);
    ASSERT_EQ(list.size(), 2);

    const SuggestionVo &s = *list[0];
    EXPECT_EQ(s.strID, "1024");
    EXPECT_EQ(s.nDBVersion, 3);
    EXPECT_EQ(s.strApplyID, "88");
    EXPECT_EQ(s.strName, "王五");
    EXPECT_EQ(s.strSuggestionName, "节约用纸");
    EXPECT_EQ(s.strProblemDes, "打印太多");
    EXPECT_EQ(s.strDepartmentID, "");
    // QString treats null and "" as equal, so the comparison above cannot tell them apart. This
    // check makes sure that the member was read as empty, not left unset.
    EXPECT_FALSE(s.strDepartmentID.isNull());
    EXPECT_EQ(s.strDepartmentName, "行政部");
    EXPECT_EQ(s.strSuggestionNo, "S-2016-001");
    EXPECT_EQ(s.strDate, "2016-03-05 08:07:09");
    EXPECT_EQ(s.nStatus, 9);
    EXPECT_EQ(s.strStatusName, "子公司评奖");
    EXPECT_EQ(s.nRewardStatus, 1);
    EXPECT_EQ(s.strRewardStatusName, "待评");
    EXPECT_EQ(s.strSubRewardKey, "A");
    EXPECT_EQ(s.strSubRewardValue, "一等奖");
    EXPECT_EQ(s.strReportHeadOfficeKey, "Y");
    EXPECT_EQ(s.strReportHeadOfficeValue, "上报");
    EXPECT_EQ(s.strHeadRewardKey, "B");
    EXPECT_EQ(s.strHeadRewardValue, "二等奖");
    EXPECT_EQ(s.strHeadRewardSituation, "奖金 200");
    // A list does not carry the type, the improvement or the reviewer.
    EXPECT_TRUE(s.strTypeKey.isNull());
    EXPECT_TRUE(s.strImproveDes.isNull());
    EXPECT_TRUE(s.strReviewID.isNull());

    // The second record is the sparse one: numbers fall back to 1 for the version and 0 for the
    // status, and texts compare as empty.
    const SuggestionVo &bare = *list[1];
    EXPECT_EQ(bare.strID, "1025");
    EXPECT_EQ(bare.nDBVersion, 1);
    EXPECT_EQ(bare.nStatus, 0);
    EXPECT_EQ(bare.strApplyID, "");
    EXPECT_EQ(bare.strName, "");

    // Calls the converter directly for a null "content", which must give an empty list.
    const auto empty = SuggestionConverter::getSuggestionList(QJsonObject{{"content", QJsonValue::Null}});
    EXPECT_TRUE(empty.isEmpty());
    server->on("POST", rest("mobile/suggestion/list"), Reply::json(QJsonObject{}));
    InfoAnswers none;
    ServerProvider::getSuggestionList("", "0", "0", "0", 1, 10, none.block());
    ASSERT_TRUE(none.wait());
    ASSERT_TRUE(none.info->bSuccess);
    // A reply without "content" still hands over a list, just an empty one. canConvert() is what
    // tells this from unset data, since reading the list would look empty in both cases.
    EXPECT_TRUE(none.info->data.canConvert<QList<std::shared_ptr<SuggestionVo>>>());
    EXPECT_TRUE(listOf<SuggestionVo>(none.info->data).isEmpty());
    EXPECT_EQ(none.info->data2, QVariant(false));
}

TEST_F(SuggestionCallTest, DetailReadsEveryMember)
{
    server->on("GET", rest("mobile/suggestion/1024"), Reply::dataFile("net/suggestion_detail.json"));
    InfoAnswers a;
    ServerProvider::getSuggestionDetail("1024", a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    // The detail fills members that the list leaves null, such as type, improvement and review.
    // Both costs are kept as text, so "12.5" reaches the record without rounding.
    const auto s = recordOf<SuggestionVo>(a.info->data);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->strID, "1024");
    EXPECT_EQ(s->nDBVersion, 1); // no "version"
    EXPECT_EQ(s->strDepartmentID, "5");
    EXPECT_EQ(s->strTypeKey, "T1");
    EXPECT_EQ(s->strTypeValue, "管理类");
    EXPECT_EQ(s->strImproveDes, "双面打印");
    EXPECT_EQ(s->nStatus, 2);
    EXPECT_EQ(s->nRewardStatus, 0);
    EXPECT_EQ(s->strRewardStatusName, "");
    EXPECT_EQ(s->strEvaluationKey, "OK");
    EXPECT_EQ(s->strEvaluationValue, "通过");
    EXPECT_EQ(s->strEvaluationSuggestion, "");
    EXPECT_TRUE(s->strReviewID.isNull()); // no "reviewUserId": absent, not ""
    EXPECT_EQ(s->strReviewName, "赵六");
    EXPECT_EQ(s->nReportAttention, 1);
    EXPECT_EQ(s->strReviewKey, "I1");
    EXPECT_EQ(s->strReviewValue, "实施");
    EXPECT_EQ(s->strReviewRemark, "同意");
    EXPECT_EQ(s->strImplementTeam, "行政组");
    EXPECT_EQ(s->strImplementSituation, "已实施");
    EXPECT_EQ(s->strVerifySituaion, "已验证");
    EXPECT_EQ(s->strExtendSituation, "全集团推广");
    EXPECT_EQ(s->strImplementCost, "1500");
    EXPECT_EQ(s->strSavingCost, "12.5");
    EXPECT_EQ(s->strHeadRewardKey, "");
    EXPECT_EQ(s->strHeadRewardSituation, "");

    // The reviewer id may come as a number or as text and ends as text. Zero is a real value and
    // becomes "0", while null counts as absent and gives a null string.
    struct Case
    {
        const char *name;
        QJsonValue reviewer;
        QString expected; // null: absent
    } cases[] = {
        {"number", 77, "77"},
        {"zero", 0, "0"},
        {"text", "78", "78"},
        {"null", QJsonValue::Null, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto vo = SuggestionConverter::getSuggestionDetail(QJsonObject{{"reviewUserId", c.reviewer}});
        EXPECT_EQ(vo->strReviewID, c.expected);
        // Compared apart from the text, because a null and an empty QString are equal. The review
        // commit depends on this difference when it decides whether to send "reviewUserId".
        EXPECT_EQ(vo->strReviewID.isNull(), c.expected.isNull());
    }

    // The id goes into the path encoded.
    server->on("GET", rest("mobile/suggestion/a/b"), Reply::json(QJsonObject{}));
    // The slash in "a/b" must be sent as %2F, otherwise it would split the id into two path
    // segments. The fake server matches the decoded path, so only rawPath shows the encoding.
    InfoAnswers odd;
    ServerProvider::getSuggestionDetail("a/b", odd.block());
    ASSERT_TRUE(odd.wait());
    const auto req = server->requests().last();
    EXPECT_EQ(req.rawPath, "/kvr/mobile/suggestion/a%2Fb");
}

TEST_F(SuggestionCallTest, BaseDataReadsTheEightOptionLists)
{
    server->on("GET", rest("mobile/suggestion/option"), Reply::dataFile("net/suggestion_options.json"));
    InfoAnswers a;
    ServerProvider::getSuggestionBaseDataList(a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    const auto base = recordOf<SuggestionBaseVo>(a.info->data);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->strDepartmentID, "5");
    EXPECT_EQ(base->strDepartmentName, "行政部");
    ASSERT_EQ(base->arySuggestionType.size(), 2);
    EXPECT_EQ(base->arySuggestionType[1]->strKey, "T2");
    EXPECT_EQ(base->arySuggestionType[1]->strValue, "技术类");
    ASSERT_EQ(base->aryAssessOpinion.size(), 2);
    // An option with an empty text stays in the list, so the positions and the size of 2 are kept.
    EXPECT_EQ(base->aryAssessOpinion[1]->strValue, "");
    EXPECT_EQ(base->aryAssessImplementItem.value(0)->strKey, "I1");
    EXPECT_TRUE(base->aryAssessReviewerOpinion.isEmpty());
    EXPECT_EQ(base->aryEvaluationDepartmentOpinion.value(0)->strKey, "A");
    EXPECT_EQ(base->aryEvaluationDepartmentReport.value(0)->strKey, "Y");
    EXPECT_EQ(base->aryEvaluationGroupOpinion.value(0)->strKey, "G");
    EXPECT_EQ(base->aryEvaluationCommitteeOpinion.value(0)->strKey, "B");

    // A list that is null and one that is missing both read as empty, and a missing department id
    // compares as empty text.
    const auto bare =
        SuggestionConverter::getSuggestionBaseVo(QJsonObject{{"assessOpinionList", QJsonValue::Null}});
    EXPECT_EQ(bare->strDepartmentID, "");
    EXPECT_TRUE(bare->aryAssessOpinion.isEmpty());
    EXPECT_TRUE(bare->arySuggestionType.isEmpty());
}

TEST_F(SuggestionCallTest, CreateSendsTheApplicantsMembersAndKeepsTheRecord)
{
    auto vo = std::make_shared<SuggestionVo>();
    vo->strName = "王五";
    vo->strSuggestionName = "节约用纸";
    vo->strTypeKey = "T1";
    vo->strProblemDes = "打印太多";
    // Set to empty on purpose: "applyImprove" must still go out as a text member, as the exact key
    // set below demands.
    vo->strImproveDes = "";
    vo->strDepartmentID = "5";
    vo->strReviewID = "77"; // not the applicant's

    server->on("POST", rest("mobile/suggestion/create"), Reply::json(QJsonObject{{"id", 2048}}));
    InfoAnswers a;
    ServerProvider::commitSuggestion(vo, written(a.block()));
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    // The result holds the very object that was passed in, not a copy, and the new id has been
    // written into it. The caller's record therefore changes when the call succeeds.
    EXPECT_EQ(recordOf<SuggestionVo>(a.info->data), vo);
    EXPECT_EQ(vo->strID, "2048");
    const QJsonObject body = server->requestsTo(rest("mobile/suggestion/create")).value(0).json.toObject();
    EXPECT_EQ(keysOf(body), (std::set<std::string>{"applyMan", "applySuggestSubject", "applySuggestItem",
                                                   "applyProblem", "applyImprove", "departmentId"}));
    EXPECT_EQ(body.value("applyMan").toString(), "王五");
    EXPECT_EQ(body.value("applySuggestItem").toString(), "T1");
    EXPECT_TRUE(body.value("applyImprove").isString());
    EXPECT_TRUE(body.value("departmentId").isString());
    EXPECT_EQ(body.value("departmentId").toString(), "5");

    // The record still has the id 2048 from the first call. A successful reply without an id must
    // reset it to null, so that the old id is not taken for the new record's.
    server->on("POST", rest("mobile/suggestion/create"), Reply::json(QJsonObject{{"msg", "ok"}}));
    InfoAnswers noID;
    ServerProvider::commitSuggestion(vo, written(noID.block()));
    ASSERT_TRUE(noID.wait());
    ASSERT_TRUE(noID.info->bSuccess);
    EXPECT_TRUE(vo->strID.isNull());
}

// Commits one record at each stage and compares the exact set of members sent.
TEST_F(SuggestionCallTest, ReviewCommitSendsTheStagesMembersAndTheNextStatus)
{
    // Every member a stage could send is filled, so a key missing from a body is due to the stage
    // and not to an empty record.
    SuggestionVo full;
    full.strID = "1024";
    full.nDBVersion = 3;
    full.strName = "王五";
    full.strSuggestionName = "节约用纸";
    full.strTypeKey = "T1";
    full.strProblemDes = "p";
    full.strImproveDes = "i";
    full.strDepartmentID = "5";
    full.strEvaluationKey = "OK";
    full.strEvaluationSuggestion = "qc";
    full.strReviewID = "77";
    full.nReportAttention = 1;
    full.strReviewKey = "I1";
    full.strReviewRemark = "r";
    full.strImplementTeam = "t";
    full.strImplementSituation = "s";
    full.strVerifySituaion = "v";
    full.strExtendSituation = "e";
    full.strImplementCost = "1500";
    full.strSavingCost = "12.5";
    full.strSubRewardKey = "A";
    full.strReportHeadOfficeKey = "Y";
    full.strHeadRewardKey = "B";
    full.strHeadRewardSituation = "h";

    struct Case
    {
        qint64 stage;
        // The status sent is the one that follows the stage, and it is not simply stage + 1: stage
        // 1 sends 2, but stage 2 sends 4 and stage 3 sends 8. Stages outside 0 to 6, here 7 and
        // -1, send no status.
        int status; // -1: none sent
        std::set<std::string> members;
    } cases[] = {
        {0,
         1,
         {"applyMan", "applySuggestSubject", "applySuggestItem", "applyProblem", "applyImprove",
          "departmentId"}},
        {1, 2, {"assessOpinion", "assessQc", "reviewUserId", "attentionFlag"}},
        {2, 4, {"assessImplementItem", "assessReviewerOpinion"}},
        {3, 8, {"implementTeam", "implementDesc"}},
        {4, 9, {"implementVerify", "implementPromotion", "implementCost", "implementBenefit"}},
        {5, 10, {"evaluationDepartmentOpinion"}},
        {6, 11, {"evaluationCommitteeOpinion", "evaluationReward"}},
        {7, -1, {}},
        {-1, -1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stage);
        // A fresh copy for each stage keeps the cases independent of one another.
        SuggestionVo vo = full;
        vo.nCommitStatus = c.stage;
        const QJsonObject body = commitReview(vo);
        std::set<std::string> expected = c.members;
        // Id and version go along at every stage, even at the unknown ones, where they are the
        // whole body.
        expected.insert({"id", "version"});
        if (c.status >= 0)
            expected.insert("status");
        EXPECT_EQ(keysOf(body), expected);
        EXPECT_EQ(body.value("id").toString(), "1024");
        // The JSON types matter here: version and status are numbers, while the id is text.
        EXPECT_TRUE(body.value("version").isDouble());
        EXPECT_EQ(body.value("version").toInt(), 3);
        if (c.status >= 0) {
            EXPECT_TRUE(body.value("status").isDouble());
            EXPECT_EQ(body.value("status").toInt(), c.status);
        }
    }

    // Checks the values as well, since the loop compared just the key names. strSavingCost goes
    // out under the name "implementBenefit", and both amounts stay text.
    SuggestionVo verify = full;
    verify.nCommitStatus = qint64(SuggestionCommitStage::Verify);
    const QJsonObject verifyBody = commitReview(verify);
    EXPECT_EQ(verifyBody.value("implementCost").toString(), "1500");
    EXPECT_EQ(verifyBody.value("implementBenefit").toString(), "12.5");

    // In the same body the attention flag is a number and the reviewer id a text.
    SuggestionVo first = full;
    first.nCommitStatus = qint64(SuggestionCommitStage::FirstEvaluation);
    const QJsonObject firstBody = commitReview(first);
    EXPECT_TRUE(firstBody.value("attentionFlag").isDouble());
    EXPECT_EQ(firstBody.value("attentionFlag").toInt(), 1);
    EXPECT_EQ(firstBody.value("reviewUserId").toString(), "77");
}

TEST_F(SuggestionCallTest, OptionalReviewMembersGoOnlyWhenSet)
{
    // A fresh first evaluation without remark and reviewer.
    SuggestionVo first;
    first.strID = "1024";
    first.nDBVersion = 1;
    first.nCommitStatus = qint64(SuggestionCommitStage::FirstEvaluation);
    first.strEvaluationKey = "OK";
    // "attentionFlag" goes out although it was not set, because a number has no absent state. The
    // remark and the reviewer are null strings and are left out.
    EXPECT_EQ(keysOf(commitReview(first)),
              (std::set<std::string>{"id", "version", "status", "assessOpinion", "attentionFlag"}));

    // An empty remark is set and goes out as it is.
    first.strEvaluationSuggestion = "";
    const QJsonObject withRemark = commitReview(first);
    // Checked with contains() because toString() of a missing member would also be "", so the
    // comparison below could pass without the member.
    EXPECT_TRUE(withRemark.contains("assessQc"));
    EXPECT_EQ(withRemark.value("assessQc").toString(), "");
    EXPECT_FALSE(withRemark.contains("reviewUserId"));

    // A record read from a detail without a reviewer sends none.
    const auto read =
        SuggestionConverter::getSuggestionDetail(QJsonObject{{"id", 1024}, {"assessOpinion", "OK"}});
    read->nCommitStatus = qint64(SuggestionCommitStage::FirstEvaluation);
    // Shows the two sides working together: the converter leaves the missing reviewer null, and
    // the commit then sends no "reviewUserId". If the converter read it as "", an empty reviewer
    // would go out.
    EXPECT_FALSE(commitReview(*read).contains("reviewUserId"));

    // The review stage follows the same rule for its remark: null leaves "assessReviewerOpinion"
    // out, and an empty string sends it.
    SuggestionVo review;
    review.strID = "1024";
    review.nCommitStatus = qint64(SuggestionCommitStage::Review);
    review.strReviewKey = "I1";
    EXPECT_FALSE(commitReview(review).contains("assessReviewerOpinion"));
    review.strReviewRemark = "";
    const QJsonObject withReviewRemark = commitReview(review);
    // The comparison with QJsonValue("") also covers presence, since a missing member is undefined
    // and does not equal an empty text.
    EXPECT_EQ(withReviewRemark.value("assessReviewerOpinion"), QJsonValue(""));
}

TEST_F(SuggestionCallTest, ReviewerSearchSendsTheTextWholeAndReadsTheUsers)
{
    server->on("GET", rest("mobile/account/user/dept/findByTrueName"),
               Reply::dataFile("net/suggestion_reviewers.json"));
    InfoAnswers a;
    // The search text holds characters with a meaning in a URL. Unencoded, & would begin a second
    // item and # would end the query, so one item with the full text proves the encoding.
    ServerProvider::getCompanyUserByTrueName("a&b #c", a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    const auto req = server->requestsTo(rest("mobile/account/user/dept/findByTrueName"), "GET").value(0);
    EXPECT_EQ(req.query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(req.query.queryItemValue("term", QUrl::FullyDecoded), "a&b #c");

    const auto users = listOf<UserVo>(a.info->data);
    ASSERT_EQ(users.size(), 3);
    EXPECT_EQ(users[0]->strUserID, "77");
    EXPECT_EQ(users[0]->strRealName, "赵六");
    EXPECT_EQ(users[0]->strUserName, "小赵");
    // The three users cover the picture address: a path on the server gets the server URL in
    // front, a full address stays as it is, and an empty one stays empty instead of turning into
    // the bare server URL.
    EXPECT_EQ(users[0]->strHeadImageURL, ServerURL::getServerURL() + "upload/head/77.jpg");
    EXPECT_EQ(users[0]->strDepartmentName, "行政部");
    EXPECT_EQ(users[1]->strUserID, "");
    EXPECT_EQ(users[1]->strUserName, "");
    EXPECT_EQ(users[1]->strHeadImageURL, "http://img.example.com/q.jpg");
    EXPECT_EQ(users[2]->strHeadImageURL, "");

    // A reply that is an object instead of an array is handled like an empty array: the call
    // succeeds with an empty list of users, not with unset data.
    for (const QJsonValue &reply : {QJsonValue(QJsonObject{{"id", 1}}), QJsonValue(QJsonArray{})}) {
        server->on("GET", rest("mobile/account/user/dept/findByTrueName"), Reply::json(reply));
        InfoAnswers other;
        ServerProvider::getCompanyUserByTrueName("x", other.block());
        ASSERT_TRUE(other.wait());
        ASSERT_TRUE(other.info->bSuccess);
        EXPECT_TRUE(other.info->data.canConvert<QList<std::shared_ptr<UserVo>>>());
        EXPECT_TRUE(listOf<UserVo>(other.info->data).isEmpty());
    }
}

// Needs no fixture, because it calls the converter alone and sends nothing.
TEST(SuggestionConverterTest, RolesComeFromTheUserDetailsTopLevel)
{
    // The list inside "userInfo" is a decoy with the code "XX". Two roles that begin with "DB"
    // show that the top-level list was read.
    const QJsonObject reply{
        {"userInfo",
         QJsonObject{{"suggestionUserRoleList", QJsonArray{QJsonObject{{"suggestRoleCode", "XX"}}}}}},
        {"suggestionUserRoleList",
         QJsonArray{
             QJsonObject{{"suggestRoleCode", "DB"}, {"suggestRoleName", "初评人"}, {"departmentId", 5}},
             QJsonObject{{"suggestRoleCode", "CD"}, {"departmentId", QJsonValue::Null}}}},
    };
    const auto roles = SuggestionConverter::getSuggestionRoleList(reply);
    ASSERT_EQ(roles.size(), 2);
    EXPECT_EQ(roles[0]->strRoleCode, "DB");
    EXPECT_EQ(roles[0]->strRoleName, "初评人");
    // The numeric department id 5 becomes the text "5".
    EXPECT_EQ(roles[0]->strDepartmentID, "5");
    // The department name stays null, as this reply does not carry one. In the second role, the
    // missing role name and the null department id compare as empty text.
    EXPECT_TRUE(roles[0]->strDeparmentName.isNull());
    EXPECT_EQ(roles[1]->strRoleName, "");
    EXPECT_EQ(roles[1]->strDepartmentID, "");

    // A null, a text and an object are not arrays, so they must give no roles instead of a
    // failure. The missing key after the loop gives the same result.
    for (const QJsonValue &list : {QJsonValue(QJsonValue::Null), QJsonValue("DB"), QJsonValue(QJsonObject{})})
        EXPECT_TRUE(SuggestionConverter::getSuggestionRoleList(QJsonObject{{"suggestionUserRoleList", list}})
                        .isEmpty());
    EXPECT_TRUE(SuggestionConverter::getSuggestionRoleList(QJsonObject{}).isEmpty());
}
