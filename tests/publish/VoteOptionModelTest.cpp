// The vote editor's rules: defaults, the wheels and their rows, removing
// options, completion's checks and copies until "完成".
#include "publish/VoteOptionModel.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"
#include "platform/AppFolders.h"

#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kerav;
using Wheel = VoteOptionModel::Wheel;

namespace {

// Reads a wheel the way a view would, row by row from the top, so a test can compare the whole
// wheel at once.
QStringList rows(const VoteOptionModel &model, Wheel wheel)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(wheel); ++row)
        out << model.rowTitle(wheel, row);
    return out;
}

// An editor of n options named 1..n, multiple choice.
void fill(VoteOptionModel &model, int n)
{
    // Grows or shrinks from the end, so it works from whatever count the model starts with. Naming
    // the options matters because complete refuses an option with empty text.
    while (model.optionCount() < n)
        model.addOption();
    while (model.optionCount() > n)
        model.removeOption(model.optionCount() - 1);
    for (int i = 0; i < n; ++i)
        model.setOptionText(i, QString::number(i + 1));
    model.setMultiple(true);
}

} // namespace

TEST(VoteOptionModelTest, FirstOpeningAndAnOpeningWithoutAVoteDiffer)
{
    VoteOptionModel first;
    EXPECT_EQ(first.optionCount(), 2);
    EXPECT_TRUE(first.isPictureVote());
    EXPECT_FALSE(first.isMultiple());
    EXPECT_EQ(first.minimum().strValue, "1");
    EXPECT_EQ(first.maximum().strValue, "不限");
    EXPECT_EQ(first.deadline().strValue, "一周");
    QString failure;
    // The two default options have no text yet, so completion answers null and puts the reason in
    // failure.
    EXPECT_EQ(first.complete(failure), nullptr);
    EXPECT_EQ(failure, VoteOptionModel::kEmptyOption);

    VoteOptionModel again;
    // Opening without a vote is not the same as a fresh model: the minimum becomes 2 here, where
    // the fresh model has 1.
    again.refreshWithVoteVo(nullptr);
    EXPECT_EQ(again.minimum().strValue, "2");
    EXPECT_EQ(again.maximum().strValue, "不限");
}

TEST(VoteOptionModelTest, WheelsFollowTheOptionsAndTheMinimum)
{
    VoteOptionModel model;
    fill(model, 4);
    // choose takes a row, not a value: row 1 of the minimum wheel is "2". The maximum wheel then
    // drops the "1", since its numbers start at the minimum.
    model.choose(Wheel::MinimumWheel, 1);
    EXPECT_EQ(rows(model, Wheel::MinimumWheel), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(rows(model, Wheel::MaximumWheel), (QStringList{"不限", "2", "3", "4"}));
    // Row 0 is "不限", so row 2 of "不限", "2", "3", "4" is 3.
    model.choose(Wheel::MaximumWheel, 2);
    EXPECT_EQ(model.maximum().nNumValue, 3);
    EXPECT_EQ(model.maximum().nRow, 2);

    // A minimum above the maximum lifts the maximum's limit.
    model.choose(Wheel::MaximumWheel, 1);
    // The maximum was just set to 2 (row 1), and row 2 of the minimum wheel is 3. As 3 is above 2,
    // the maximum falls back to "不限".
    model.choose(Wheel::MinimumWheel, 2);
    EXPECT_EQ(model.minimum().nNumValue, 3);
    EXPECT_EQ(model.maximum().strValue, "不限");
    // A minimum of 2 under "不限" keeps it.
    model.choose(Wheel::MinimumWheel, 1);
    // "不限" is held as the number 0, so it must not be compared as an ordinary limit.
    EXPECT_EQ(model.maximum().nNumValue, 0);
}

TEST(VoteOptionModelTest, RemovingOptionsResetsLimitsAndKeepsWheelsUsable)
{
    VoteOptionModel model;
    fill(model, 4);
    model.choose(Wheel::MinimumWheel, 2); // 3
    model.choose(Wheel::MaximumWheel, 2); // 4
    // Three options remain: a minimum of 3 still fits, but a maximum of 4 does not and returns to
    // "不限".
    model.removeOption(0);
    EXPECT_EQ(model.minimum().nNumValue, 3);
    EXPECT_EQ(model.maximum().strValue, "不限");
    // With two options left the minimum of 3 no longer fits either, and it goes back to 1 rather
    // than down to 2.
    model.removeOption(0);
    EXPECT_EQ(model.minimum().strValue, "1");
    model.removeOption(7); // outside the list: ignored
    EXPECT_EQ(model.optionCount(), 2);

    model.choose(Wheel::MinimumWheel, 1); // 2
    model.removeOption(0);
    model.removeOption(0);
    EXPECT_EQ(model.optionCount(), 0);
    // Even with no options each wheel keeps at least one row and a selected row inside it, so a
    // view can index it without a special case.
    for (Wheel wheel : {Wheel::MinimumWheel, Wheel::MaximumWheel}) {
        EXPECT_GE(model.rowCount(wheel), 1);
        EXPECT_LT(model.selectedRow(wheel), model.rowCount(wheel));
        EXPECT_GE(model.selectedRow(wheel), 0);
    }
    // Row 5 lies past the end of the wheel, and the maximum stays at "不限".
    model.choose(Wheel::MaximumWheel, 5);
    EXPECT_EQ(model.maximum().nNumValue, 0);
    QString failure;
    EXPECT_EQ(model.complete(failure), nullptr);
    EXPECT_EQ(failure, VoteOptionModel::kNoOptions);
}

TEST(VoteOptionModelTest, CompletionChecksPicturesOnlyForAPictureVote)
{
    QTemporaryDir tmp;
    // Points the app's folders into a directory that is deleted when the test ends.
    AppFolders::setRoot(tmp.path());
    AppFolders::ensure();
    VoteOptionModel model;
    fill(model, 2);
    QImage big(2400, 1800, QImage::Format_RGB32);
    big.fill(Qt::red);
    ASSERT_TRUE(model.setOptionPicture(0, big));
    // strImage holds the path of a stored file, not the picture itself. 2400 by 1800 is scaled
    // down to 1024 by 768, keeping the 4:3 shape.
    EXPECT_EQ(QImageReader(model.options()[0]->strImage).size(), QSize(1024, 768));
    QString failure;
    // Option 1 has text but no picture, which is enough to refuse a picture vote.
    EXPECT_EQ(model.complete(failure), nullptr);
    EXPECT_EQ(failure, VoteOptionModel::kNoPicture);

    // The same options pass once pictures are not required. Option 0 still keeps its picture in
    // the finished vote, and content type 2 marks a vote without the picture rule.
    model.setPictureVote(false);
    const auto vote = model.complete(failure);
    ASSERT_NE(vote, nullptr);
    EXPECT_EQ(vote->nContentType, 2);
    EXPECT_EQ(vote->nVoteType, 1);
    EXPECT_EQ(vote->nMinOption, 1);
    EXPECT_FALSE(vote->aryVoteOption[0]->strImage.isEmpty());
}

TEST(VoteOptionModelTest, EditsReachTheComposerOnlyThroughDone)
{
    auto vote = std::make_shared<VoteVo>();
    vote->nContentType = 2;
    vote->nVoteDeadline = 1;
    for (const char *name : {"甲", "乙"}) {
        auto option = std::make_shared<VoteOptionVo>();
        option->nOptionId = 1;
        option->strOptionName = QString::fromUtf8(name);
        vote->aryVoteOption << option;
    }
    VoteOptionModel model;
    model.refreshWithVoteVo(vote);
    EXPECT_EQ(model.deadline().strValue, "一日");
    EXPECT_FALSE(model.isPictureVote());
    model.setOptionText(0, QStringLiteral("丙"));
    model.addOption();
    // The model works on copies: the renamed and the added option leave the vote it was opened
    // with unchanged.
    EXPECT_EQ(vote->aryVoteOption[0]->strOptionName, "甲");
    EXPECT_EQ(vote->aryVoteOption.size(), 2);

    // Row 0 reads "一天", while the same deadline loaded from a vote reads "一日". Both are stored as
    // 1, as the finished vote shows below.
    model.setDeadline(0);
    EXPECT_EQ(model.deadline().strValue, "一天");
    // Twelve characters go in and the first ten are kept. The added option also needs some text,
    // or complete would refuse the vote.
    model.setOptionText(2, QStringLiteral("一二三四五六七八九十十一"));
    EXPECT_EQ(model.options()[2]->strOptionName, QStringLiteral("一二三四五六七八九十"));
    QString failure;
    const auto done = model.complete(failure);
    ASSERT_NE(done, nullptr) << failure.toStdString();
    EXPECT_EQ(done->nVoteDeadline, 1);
    EXPECT_EQ(done->aryVoteOption[0]->strOptionName, "丙");
}
