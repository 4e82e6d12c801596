// The sample server's suggestion box: every list ends and every suggestion
// listed opens, a new suggestion is listed and opened, each review stage
// moves it on and keeps its fields, a stale version is refused, and the
// reviewer search finds users by real name.
#include "SampleSignedIn.h"

#include "core/Common.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionCommitStage.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ServerProviderSession.h"
#include "net/provider/ServerProviderSuggestion.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/AppConfig.h"
#include "support/NetTest.h"

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

class SampleSuggestionTest : public SampleSignedIn
{
protected:
    // Every page of a list, three a page, until the last.
    QList<std::shared_ptr<SuggestionVo>> all(const QString &status, const QString &relate)
    {
        // The bound of 20 pages allows 60 suggestions, and turns a list that never reports its end
        // into a failure instead of a hang.
        QList<std::shared_ptr<SuggestionVo>> found;
        for (int page = 1; page <= 20; ++page) {
            const auto info = run([&](ServerResultBlock done) {
                ServerProvider::getSuggestionList({}, QStringLiteral("0"), status, relate, page, 3,
                                                  std::move(done));
            });
            EXPECT_TRUE(info->bSuccess);
            found += listOf<SuggestionVo>(info->data);
            // data2 is true on the last page. The page's rows are added before this check, so a
            // short last page still counts.
            if (info->data2.toBool())
                return found;
        }
        ADD_FAILURE() << "the list never ends";
        return found;
    }

    std::shared_ptr<SuggestionVo> detail(const QString &id)
    {
        const auto info =
            run([&](ServerResultBlock done) { ServerProvider::getSuggestionDetail(id, std::move(done)); });
        EXPECT_TRUE(info->bSuccess) << id.toStdString();
        return recordOf<SuggestionVo>(info->data);
    }

    // Sends one review step as a new record holding just the id, the version and the stage, plus
    // what fill sets. Fields of earlier stages are deliberately not sent, so finding them later
    // shows that the server kept them. The version is copied from shown, which makes the age of
    // that object decide whether the step is accepted.
    std::shared_ptr<ServerReturnInfo> update(const std::shared_ptr<SuggestionVo> &shown,
                                             SuggestionCommitStage stage,
                                             const std::function<void(SuggestionVo &)> &fill)
    {
        auto record = std::make_shared<SuggestionVo>();
        record->strID = shown->strID;
        record->nDBVersion = shown->nDBVersion;
        record->nCommitStatus = qint64(stage);
        fill(*record);
        return run([&](ServerResultBlock done) {
            ServerProvider::commitSuggestionReview(record, written(std::move(done)));
        });
    }
};

} // namespace

TEST_F(SampleSuggestionTest, EveryListEndsAndEverySuggestionOpens)
{
    const auto everything = all(QStringLiteral("0"), QStringLiteral("0"));
    // A set, so the size below counts distinct statuses: two suggestions at status 4 add one
    // entry, not two.
    QSet<qint64> statuses;
    for (const auto &s : everything) {
        const auto full = detail(s->strID);
        // Stops here on an empty detail, since the next lines dereference it.
        ASSERT_TRUE(full);
        EXPECT_EQ(full->strSuggestionName, s->strSuggestionName);
        statuses.insert(full->nStatus);
    }
    EXPECT_EQ(statuses.size(), 13) << "a suggestion at every status";
    // The rows are dropped on purpose: all() itself fails the test when a page is refused or the
    // list has no end.
    for (const char *relate : {"B", "C", "A"})
        all(QStringLiteral("0"), QString::fromLatin1(relate));
    EXPECT_FALSE(all(QStringLiteral("0"), QStringLiteral("B")).isEmpty())
        << "the sample user has work waiting";
    const auto reviews = all(QStringLiteral("2"), QStringLiteral("0"));
    // Exactly one suggestion in the shipped data is at status 2, so adding another one there
    // breaks this line. Suggestions made by other tests don't count, because the server object is
    // built anew for each test.
    ASSERT_EQ(reviews.size(), 1);
    EXPECT_EQ(reviews.first()->nStatus, 2);
    const auto base =
        recordOf<SuggestionBaseVo>(run([](ServerResultBlock done) {
                                       ServerProvider::getSuggestionBaseDataList(std::move(done));
                                   })->data);
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->arySuggestionType.isEmpty());
    EXPECT_FALSE(base->aryEvaluationCommitteeOpinion.isEmpty());
}

TEST_F(SampleSuggestionTest, ANewSuggestionGoesThroughEveryStage)
{
    // The draft has no id, status or version; the id is filled in by the commit and the status is
    // read back from the detail.
    auto draft = std::make_shared<SuggestionVo>();
    draft->strName = QStringLiteral("林小禾");
    draft->strSuggestionName = QStringLiteral("样例建议");
    draft->strTypeKey = QStringLiteral("3");
    draft->strProblemDes = QStringLiteral("问题");
    draft->strImproveDes = QStringLiteral("措施");
    draft->strDepartmentID = QStringLiteral("11");
    const auto created = run(
        [&](ServerResultBlock done) { ServerProvider::commitSuggestion(draft, written(std::move(done))); });
    ASSERT_TRUE(created->bSuccess);
    // The commit writes the new id into the draft itself, and every later lookup in this test
    // depends on it.
    ASSERT_FALSE(draft->strID.isEmpty());
    const auto mine = all(QStringLiteral("0"), QStringLiteral("C"));
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_EQ(mine.first()->strID, draft->strID) << "the newest first";
    auto shown = detail(draft->strID);
    // A new suggestion starts at status 1. The type and the department were sent as keys, "3" and
    // "11", and come back with their display texts, so the server does the lookup.
    EXPECT_EQ(shown->nStatus, 1);
    EXPECT_EQ(shown->strTypeValue, QStringLiteral("节能降耗"));
    EXPECT_EQ(shown->strDepartmentName, QStringLiteral("青禾科技有限公司"));

    const QString me = Common::getCurrentUserVo()->strUserID;
    using Stage = SuggestionCommitStage;
    // One row per review step: the stage to commit, the fields it needs and the status the detail
    // must show afterwards. The rows depend on their order, each starting from the status the one
    // before left: 1, then 2, 4, 8, 9, 10 and 11. A new row has to go where its starting status is
    // reached.
    const struct
    {
        Stage stage;
        std::function<void(SuggestionVo &)> fill;
        qint64 status;
    } steps[] = {
        {Stage::FirstEvaluation, [&](SuggestionVo &s) { s.strEvaluationKey = "1", s.strReviewID = me; }, 2},
        {Stage::Review, [](SuggestionVo &s) { s.strReviewKey = "1"; }, 4},
        {Stage::Implement,
         [](SuggestionVo &s) { s.strImplementTeam = "团队", s.strImplementSituation = "完成"; }, 8},
        {Stage::Verify,
         [](SuggestionVo &s) {
             s.strVerifySituaion = "良好", s.strExtendSituation = "推广", s.strImplementCost = "12.5",
             s.strSavingCost = "300";
         },
         9},
        {Stage::SubcompanyReward, [](SuggestionVo &s) { s.strSubRewardKey = "2"; }, 10},
        {Stage::HeadOfficeReward,
         [](SuggestionVo &s) { s.strHeadRewardKey = "1", s.strHeadRewardSituation = "奖金"; }, 11},
    };
    for (const auto &step : steps) {
        // Keeps the object that was read before the step. The detail call below returns a new
        // object and leaves this one alone, so it still carries the old version.
        const auto stale = shown;
        ASSERT_TRUE(update(shown, step.stage, step.fill)->bSuccess) << int(step.stage);
        shown = detail(draft->strID);
        EXPECT_EQ(shown->nStatus, step.status);
        // Repeats the same step with the old version. For FirstEvaluation, shown is already at
        // status 2 while stale still has the version from status 1. shown was read before this
        // refusal, so the next round succeeds just when the refused call left the version
        // unchanged.
        EXPECT_FALSE(update(stale, step.stage, step.fill)->bSuccess) << "a stale version is refused";
    }
    // These values come from different stages but are read from the one detail taken after the
    // last step, so a later step that blanked earlier fields would fail here. The reviewer was
    // sent as the user's id in the first step and comes back as a name.
    EXPECT_EQ(shown->strReviewName, QStringLiteral("林小禾"));
    EXPECT_EQ(shown->strEvaluationValue, QStringLiteral("合理化建议，进入审核"));
    EXPECT_EQ(shown->strImplementCost, "12.5");
    EXPECT_EQ(shown->strSubRewardValue, QStringLiteral("二等奖"));
    EXPECT_EQ(shown->strHeadRewardValue, QStringLiteral("总公司特等奖"));
    EXPECT_EQ(shown->strHeadRewardSituation, QStringLiteral("奖金"));
    EXPECT_FALSE(all(QStringLiteral("0"), QStringLiteral("A")).isEmpty()) << "handled by the user";
}

TEST_F(SampleSuggestionTest, TheSampleUserHoldsEveryRoleAndFindsReviewers)
{
    const auto info =
        run([](ServerResultBlock done) { ServerProvider::getUserDetail("1001", std::move(done)); });
    const auto user = recordOf<UserVo>(info->data);
    ASSERT_TRUE(user);
    QStringList codes;
    for (const auto &role : user->arySuggestionRole)
        codes << role->strRoleCode;
    // List equality covers order and count too, so an extra role or a different order fails.
    EXPECT_EQ(codes, QStringList({"DB", "CB", "DD", "CD"}));
    const auto found =
        listOf<UserVo>(run([](ServerResultBlock done) {
                           ServerProvider::getCompanyUserByTrueName(QStringLiteral("林"), std::move(done));
                       })->data);
    // Guards first() below, which must not be called on an empty list. The search text is a single
    // character of the name, so a partial match has to be enough.
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.first()->strRealName, QStringLiteral("林小禾"));
}
