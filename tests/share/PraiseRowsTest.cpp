// What a comment's and an answer's row show of a praise: the icon, the
// animation of a praise just made and its end on the app's timer.
#include "ShareScreenTest.h"

#include "core/model/BlogVo.h"
#include "core/model/CommentVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "share/detail/AnswerListCell.h"
#include "share/detail/CommentListCell.h"
#include "share/detail/PraiseAnimation.h"
#include "support/ManualTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kerav::test {

namespace {

class PraiseRowsTest : public ShareScreenTest
{
protected:
    void SetUp() override
    {
        ShareScreenTest::SetUp();
        RepeatingTimer::setFactory([this](QObject *parent) {
            auto *timer = new ManualTimer(parent);
            timers << timer;
            return timer;
        });
    }

    // Ticks every timer running at the praise's length.
    void endPraises()
    {
        for (const QPointer<ManualTimer> &timer : std::as_const(timers))
            if (timer && timer->isActive() && timer->interval() == PraiseAnimation::kDurationMs)
                timer->tick();
        drainEvents();
    }

    QList<QPointer<ManualTimer>> timers;
};

bool same(const QPixmap &shown, const char *name)
{
    const QPixmap expected = SkinManage::imageNamed(QString::fromLatin1(name));
    return !shown.isNull() && shown.toImage() == expected.toImage();
}

// A row of either kind, its records made alike: set(record, praised,
// justPraised) shows a new record, icon() answers the row's praise icon.
struct Row
{
    const char *kind;
    const char *unpraised;
    PraiseAnimation *animation;
    std::function<std::function<int()>(bool praised, bool justPraised)> set;
    std::function<QPixmap()> icon;
};

} // namespace

// A praise just made plays once; its end resets the record praised, whatever
// the row shows by then, and gives the praised icon back only to a row that
// still shows that record.
TEST_F(PraiseRowsTest, APraiseEndsOnTheAppsTimerAndResetsItsOwnRecord)
{
    AnswerListCell answers;
    CommentListCell comments;
    const auto answerSet = [&](bool praised, bool justPraised) {
        auto answer = std::make_shared<BlogVo>();
        answer->strMentionID = praised ? QStringLiteral("5") : QString();
        answer->praiseState = justPraised ? 1 : 0;
        answers.setEntity(answer);
        return std::function<int()>([answer] { return int(answer->praiseState); });
    };
    const auto commentSet = [&](bool praised, bool justPraised) {
        auto comment = std::make_shared<CommentVo>();
        comment->strMentionID = praised ? QStringLiteral("5") : QString();
        comment->praiseState = justPraised ? 1 : 0;
        comments.setEntity(comment);
        return std::function<int()>([comment] { return int(comment->praiseState); });
    };
    const Row rows[] = {
        {"answer", "comment_praise", answers.praiseAnimation, answerSet,
         [&] { return answers.btnPraise->image(); }},
        {"comment", "btn_share_praise", comments.praiseAnimation, commentSet,
         [&] { return comments.likeImageView->image(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.kind);
        PraiseAnimation *animation = row.animation;

        // Praised a while ago, or never.
        row.set(true, false);
        EXPECT_TRUE(same(row.icon(), "comment_praise_h"));
        EXPECT_FALSE(animation->isPlaying());
        row.set(false, false);
        EXPECT_TRUE(same(row.icon(), row.unpraised));

        // Just praised, then the row shows another record before the end.
        const auto praisedState = row.set(true, true);
        EXPECT_TRUE(animation->isPlaying());
        EXPECT_TRUE(row.icon().isNull()) << "the animation stands in the icon's place";
        const auto otherState = row.set(false, false);
        EXPECT_FALSE(animation->isPlaying());
        EXPECT_EQ(praisedState(), 1) << "nothing ends on the wall clock";
        endPraises();
        EXPECT_EQ(praisedState(), 0);
        EXPECT_EQ(otherState(), 0);
        EXPECT_TRUE(same(row.icon(), row.unpraised)) << "the end belongs to the record praised";

        // Just praised and still shown at the end.
        const auto shownState = row.set(true, true);
        endPraises();
        EXPECT_EQ(shownState(), 0);
        EXPECT_FALSE(animation->isPlaying());
        EXPECT_TRUE(same(row.icon(), "comment_praise_h"));
    }
}

} // namespace kerav::test
