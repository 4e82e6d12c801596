// Fresh message, chat and questionnaire records: what callers rely on
// before anything is filled.
#include "core/model/ChatContentVo.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/MessageVo.h"
#include "core/model/QuestionSurveyVo.h"
#include "core/model/QuestionVo.h"
#include "core/model/SendChatVo.h"

#include <gtest/gtest.h>

using namespace kerav;

TEST(MessageChatRecords, FreshRecordsHoldNothing)
{
    const MessageVo msg;
    // Unset ids are absent, not empty: the publish call tells them apart.
    EXPECT_TRUE(msg.strID.isNull());
    EXPECT_TRUE(msg.strTitleID.isNull());
    EXPECT_EQ(msg.voteVo, nullptr);
    EXPECT_EQ(msg.scheduleVo, nullptr);
    EXPECT_EQ(msg.lotteryVo, nullptr);
    EXPECT_EQ(msg.nSendAllPeople, 0);
    EXPECT_EQ(msg.nUnreader, 0);
    EXPECT_FALSE(msg.bHasStarTag);

    // A session never given a type is a group, and its ids are unset.
    const ChatObjectVo session;
    EXPECT_NE(session.nType, ChatSessionTypeSingle);
    EXPECT_TRUE(session.strVestNodeID.isNull());
    EXPECT_TRUE(session.strGroupNodeID.isNull());
    EXPECT_TRUE(session.aryMember.isEmpty());

    const ChatContentVo content;
    EXPECT_EQ(content.nChatTime, 0u);
    EXPECT_TRUE(content.strContent.isNull());

    const SendChatVo send;
    EXPECT_TRUE(send.strStreamContent.isNull());
    EXPECT_NE(send.nSendType, ChatSessionTypeSingle);

    const QuestionSurveyVo survey;
    EXPECT_TRUE(survey.strID.isNull());
    EXPECT_EQ(survey.nSelectLimited, 0);
    const QuestionVo question;
    EXPECT_TRUE(question.aryOption.isEmpty());
}

TEST(MessageChatRecords, UnreadKeys)
{
    EXPECT_EQ(vestChatCountKey("77"), "vest_77");
    EXPECT_EQ(groupChatCountKey("team-5"), "group_team-5");
}
