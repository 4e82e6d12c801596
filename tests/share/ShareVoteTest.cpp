// The vote block of a vote share: its height, rules line, percentages, the
// order of its checks and a vote that the server takes.
#include "support/NetTest.h"

#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "share/rows/ShareVoteView.h"
#include "ui/UiNotices.h"

#include <QJsonArray>

#include <limits>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Option ids start at 17 and names count from 0, so three options are 17, 18 and 19, named 选项0 to
// 选项2. An id never equals its index, so mixing the two up shows. Type 0 is a single choice and 1 a
// multiple one; a maximum of 0 means no upper limit.
std::shared_ptr<BlogVo> voteShare(qint64 type, qint64 minimum, qint64 maximum, int options)
{
    auto blog = std::make_shared<BlogVo>();
    blog->setType(QStringLiteral("vote"));
    blog->voteVo = std::make_shared<VoteVo>();
    blog->voteVo->strID = QStringLiteral("v1");
    blog->voteVo->nVoteType = type;
    blog->voteVo->nMinOption = minimum;
    blog->voteVo->nMaxOption = maximum;
    for (int i = 0; i < options; ++i) {
        auto option = std::make_shared<VoteOptionVo>();
        option->nOptionId = 17 + i;
        option->strOptionName = QStringLiteral("选项%1").arg(i);
        blog->voteVo->aryVoteOption.append(option);
    }
    return blog;
}

// The check of the option with optionId in the vote shown.
Button *check(ShareVoteView &view, const VoteVo &vote, qint64 optionId)
{
    // A check is tagged by its option's position, not its id, since ids take 64 bits and the tag
    // is built from an int. Option 18 of 17, 18 and 19 is looked up under kCheckTagBase + 1. The
    // results form has no checks, so there the answer is null.
    for (qsizetype i = 0; i < vote.aryVoteOption.size(); ++i)
        if (vote.aryVoteOption.at(i)->nOptionId == optionId)
            return qobject_cast<Button *>(Views::viewWithTag(&view, ShareVoteView::kCheckTagBase + int(i)));
    return nullptr;
}

QString lastAlertText()
{
    const auto alerts = AlertView::visibleAlerts();
    return alerts.isEmpty() ? QString() : alerts.last()->message();
}

class VoteTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        SkinManage::setCurrentSkin(0);
    }
    void TearDown() override
    {
        // An alert left open would be found by lastAlertText() in a later test. The alerts are
        // dismissed and the pending events run before the global values go.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        drainEvents();
        resetGlobalValue();
        NetTest::TearDown();
    }
};

} // namespace

TEST(VoteBlock, HeightsRulesAndPercentages)
{
    VoteVo vote;
    // Without options the block is 212.5 high; three options add 180, so a row takes 60.
    EXPECT_DOUBLE_EQ(ShareVoteView::blockHeight(vote), 212.5);
    vote.aryVoteOption = {std::make_shared<VoteOptionVo>(), std::make_shared<VoteOptionVo>(),
                          std::make_shared<VoteOptionVo>()};
    EXPECT_DOUBLE_EQ(ShareVoteView::blockHeight(vote), 392.5);

    struct Rule
    {
        qint64 type, minimum, maximum;
        const char *text;
    };
    for (const Rule &r : {Rule{0, 0, 0, "单选"}, Rule{1, 2, 0, "多选（最少2项，最多不限）"},
                          Rule{1, 2, 3, "多选（最少2项，最多3项）"}}) {
        vote.nVoteType = r.type;
        vote.nMinOption = r.minimum;
        vote.nMaxOption = r.maximum;
        EXPECT_EQ(ShareVoteView::rulesText(vote), QString::fromUtf8(r.text));
    }

    struct Share
    {
        qint64 count, total;
        const char *text;
    };
    // Percentages are cut, not rounded: 2 of 3 is 66.67 and shows 66%. A vote that was cast still
    // shows, as 1 of 300 is 0.33 but reads 1%. A total of 0 gives 0% instead of a division by
    // zero.
    for (const Share &s : {Share{1, 300, "1%"}, Share{0, 300, "0%"}, Share{0, 0, "0%"},
                           Share{150, 300, "50%"}, Share{2, 3, "66%"}})
        EXPECT_EQ(ShareVoteView::percentText(s.count, s.total), QString::fromUtf8(s.text))
            << s.count << "/" << s.total;
}

TEST(VoteBlock, ChecksComeInTheirOrder)
{
    struct Case
    {
        qint64 type, minimum, maximum;
        QList<qint64> chosen;
        const char *problem;
    };
    // An empty choice is caught before the minimum, so a vote that needs two still asks for an
    // option when none is chosen. One chosen then fails the minimum of 2, and three fail the
    // maximum of 2. An empty text means the choice may go out.
    const Case cases[] = {
        {0, 0, 0, {}, "请选择投票项"},      {1, 2, 0, {}, "请选择投票项"}, {1, 2, 0, {17}, "最少2项"},
        {1, 1, 2, {17, 18, 19}, "最多2项"}, {1, 2, 0, {17, 18}, ""},       {0, 0, 0, {17}, ""},
    };
    for (const Case &c : cases) {
        VoteVo vote;
        vote.nVoteType = c.type;
        vote.nMinOption = c.minimum;
        vote.nMaxOption = c.maximum;
        EXPECT_EQ(ShareVoteView::checkChoice(vote, c.chosen), QString::fromUtf8(c.problem));
    }
}

TEST_F(VoteTest, TickingFollowsTheVoteType)
{
    auto single = voteShare(0, 0, 0, 3);
    ShareVoteView one(single, nullptr);
    ASSERT_NE(check(one, *single->voteVo, 17), nullptr);
    // Ticking 18 takes the tick from 17, and ticking 18 again leaves it on. The view writes ticks
    // into nSelected of the shared options, which is where they are read back.
    one.doVoteOperation(check(one, *single->voteVo, 17));
    one.doVoteOperation(check(one, *single->voteVo, 18));
    one.doVoteOperation(check(one, *single->voteVo, 18));
    EXPECT_EQ(single->voteVo->aryVoteOption[0]->nSelected, 0);
    EXPECT_EQ(single->voteVo->aryVoteOption[1]->nSelected, 1);

    auto multiple = voteShare(1, 1, 2, 3);
    ShareVoteView many(multiple, nullptr);
    // With a maximum of 2, the ticks on 17 and 18 use it up and the one on 19 is refused.
    for (int id : {17, 18, 19})
        many.doVoteOperation(check(many, *multiple->voteVo, id));
    EXPECT_EQ(multiple->voteVo->aryVoteOption[2]->nSelected, 0);
    // Unticking 17 makes room, so the same press on 19 now takes effect.
    many.doVoteOperation(check(many, *multiple->voteVo, 17));
    many.doVoteOperation(check(many, *multiple->voteVo, 19));
    EXPECT_EQ(multiple->voteVo->aryVoteOption[0]->nSelected, 0);
    EXPECT_EQ(multiple->voteVo->aryVoteOption[2]->nSelected, 1);
}

// Option ids take all 64 bits: each is ticked and sent as it is, near
// and past the 32-bit limit too.
TEST_F(VoteTest, OptionIdsAtTheirLimitsAreVotedFor)
{
    server->on("POST", rest("mobile/vote/reply"), Reply::json(QJsonObject{}));
    const qint64 ids[] = {2147483647 - 3000, 2147483647, 2147483648LL, std::numeric_limits<qint64>::max()};
    for (const qint64 id : ids) {
        SCOPED_TRACE(id);
        auto blog = voteShare(0, 0, 0, 2);
        blog->voteVo->aryVoteOption[1]->nOptionId = id;
        ShareVoteView view(blog, nullptr);
        ASSERT_NE(check(view, *blog->voteVo, id), nullptr);
        view.doVoteOperation(check(view, *blog->voteVo, id));
        EXPECT_EQ(blog->voteVo->aryVoteOption[0]->nSelected, 0);
        EXPECT_EQ(blog->voteVo->aryVoteOption[1]->nSelected, 1);
        const int before = server->countOf(rest("mobile/vote/reply"));
        view.doCommitVote(view.btnVote);
        // The option is marked as voted once the server has accepted, so the request is in the log
        // by then.
        WAIT_FOR(blog->voteVo->aryVoteOption[1]->bAlreadyVote);
        const auto sent = server->requestsTo(rest("mobile/vote/reply"));
        ASSERT_EQ(sent.size(), before + 1);
        // The largest id is 9223372036854775807; a trip through a double would turn it into
        // 9223372036854775808.
        EXPECT_EQ(sent.last().json["voteOpionIdArr"].toArray(), (QJsonArray{id}));
    }
}

TEST_F(VoteTest, AVoteGoesOutAndTheDetailReloads)
{
    // The replies are used in order: the first vote to arrive is refused with 500, the second
    // accepted.
    server->on("POST", rest("mobile/vote/reply"),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "投票失败"}}, 500), Reply::json(QJsonObject{})});
    int refreshes = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(UiNotices::kRefreshShareDetail, &context,
                                                    [&](const Notification &) { ++refreshes; });
    auto blog = voteShare(1, 2, 0, 3);
    ShareVoteView view(blog, nullptr);
    view.doVoteOperation(check(view, *blog->voteVo, 17));
    view.doCommitVote(view.btnVote);
    // One tick of the two needed is stopped before sending, so the reply meant for the first
    // request is still unused.
    EXPECT_EQ(lastAlertText(), QStringLiteral("最少2项"));
    EXPECT_EQ(server->countOf(rest("mobile/vote/reply")), 0);
    // This alert has to go first, or the wait for the server's refusal below would end on it at
    // once.
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);

    view.doVoteOperation(check(view, *blog->voteVo, 19));
    // Refused: nothing is marked voted and the ticks stay.
    view.doCommitVote(view.btnVote);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_FALSE(blog->voteVo->aryVoteOption[0]->bAlreadyVote);
    EXPECT_EQ(blog->voteVo->aryVoteOption[2]->nSelected, 1);
    EXPECT_EQ(refreshes, 0);

    view.doCommitVote(view.btnVote);
    WAIT_FOR(refreshes == 1);
    const auto sent = server->requestsTo(rest("mobile/vote/reply"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].json["id"].toString(), QStringLiteral("v1"));
    EXPECT_EQ(sent[1].json["voteOpionIdArr"].toArray(), (QJsonArray{17, 19}));
    EXPECT_EQ(sent[1].json["anonymity"].toString(), QStringLiteral("0"));
    EXPECT_TRUE(blog->voteVo->aryVoteOption[0]->bAlreadyVote);
    EXPECT_FALSE(blog->voteVo->aryVoteOption[1]->bAlreadyVote);
}

TEST_F(VoteTest, ResultsFormAfterVotingOrExpiry)
{
    struct Case
    {
        bool voted, overdue;
        const char *button;
    };
    // When a vote is both cast and overdue, the button says it was cast.
    for (const Case &c : {Case{true, false, "已投"}, Case{false, true, "过期"}, Case{true, true, "已投"}}) {
        auto blog = voteShare(0, 0, 0, 2);
        blog->voteVo->bAlreadVote = c.voted;
        blog->voteVo->bOverdue = c.overdue;
        blog->voteVo->nVoteTotal = 300;
        blog->voteVo->aryVoteOption[0]->nCount = 1;
        ShareVoteView view(blog, nullptr);
        EXPECT_EQ(view.btnVote->title(), QString::fromUtf8(c.button));
        EXPECT_FALSE(view.btnVote->isEnabled());
        // The results form has nothing to tick, and its percentage labels are found by name with
        // the option's index: percent0 belongs to option 17.
        EXPECT_EQ(check(view, *blog->voteVo, 17), nullptr);
        auto *percent = view.findChild<Label *>(QStringLiteral("percent0"));
        ASSERT_NE(percent, nullptr);
        EXPECT_EQ(percent->text(), QStringLiteral("1%"));
    }
}

TEST_F(VoteTest, LongOptionNamesEndInAnEllipsisOnTheLastLineTheRowHolds)
{
    // The last character differs from the 80 before it, so finding it in a label would show that
    // the name was not cut.
    const QString longName = QString(80, QChar(u'项')) + QStringLiteral("终");
    for (const bool voting : {true, false}) {
        SCOPED_TRACE(voting ? "voting" : "results");
        auto blog = voteShare(0, 0, 0, 2);
        blog->voteVo->aryVoteOption[1]->strOptionName = longName;
        blog->voteVo->bOverdue = !voting;
        ShareVoteView view(blog, nullptr);
        Label *shortName = nullptr;
        Label *cutName = nullptr;
        for (Label *label : view.findChildren<Label *>()) {
            // The short name is matched whole, which also proves it is shown uncut. It begins with
            // 选 and the long one with 项, so the two conditions cannot claim the same label.
            if (label->text() == QStringLiteral("选项0"))
                shortName = label;
            else if (label->text().startsWith(QChar(u'项')))
                cutName = label;
        }
        ASSERT_NE(shortName, nullptr);
        ASSERT_NE(cutName, nullptr);
        EXPECT_TRUE(cutName->text().endsWith(QStringLiteral("…")));
        EXPECT_FALSE(cutName->text().contains(QStringLiteral("终")));
        // What shows fits the row: two lines while voting, one in the results.
        EXPECT_LE(cutName->heightForWidth(cutName->width()), cutName->height());
        // One and a half line spacings separate the two forms: at a spacing of 20 the bound is 30,
        // which a single line stays under and two lines of 40 exceed.
        EXPECT_EQ(cutName->heightForWidth(cutName->width()) > cutName->fontMetrics().lineSpacing() * 3 / 2,
                  voting);
    }
}
