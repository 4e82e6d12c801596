/*
 * Checks the values that new vote, file and attachment records start with, and the signedness of
 * the two size fields.
 */
#include "core/model/AttachmentVo.h"
#include "core/model/FileVo.h"
#include "core/model/VoteVo.h"

#include <gtest/gtest.h>

#include <limits>

namespace kerav {
namespace {

TEST(ModelRecordsTest, NewVoteOptionHasEmptyNameNotNothing)
{
    // The name starts empty but not null, while the image starts null, so isNull() separates the
    // two.
    const VoteOptionVo option;
    EXPECT_FALSE(option.strOptionName.isNull());
    EXPECT_TRUE(option.strOptionName.isEmpty());
    EXPECT_EQ(option.nSelected, 0);
    EXPECT_FALSE(option.bExpansion);
    EXPECT_TRUE(option.strImage.isNull());
}

TEST(ModelRecordsTest, NewVoteHasNoOptions)
{
    const VoteVo vote;
    EXPECT_TRUE(vote.aryVoteOption.isEmpty());
    EXPECT_TRUE(vote.strID.isNull());
    EXPECT_EQ(vote.nVoteType, 0);
}

TEST(ModelRecordsTest, FileSizesKeepTheirSign)
{
    FileVo file;
    file.lFileSize = std::numeric_limits<quint64>::max();
    EXPECT_GT(file.lFileSize, quint64(std::numeric_limits<qint64>::max()));
    AttachmentVo attachment;
    // Only a signed field keeps -1 below zero.
    attachment.lAttachmentSize = -1;
    EXPECT_LT(attachment.lAttachmentSize, 0);
}

} // namespace
} // namespace kerav
