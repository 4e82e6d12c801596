// The unread chat counts in the user defaults.
#include "chat/ChatCountDao.h"
#include "chat/ChatNotices.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

class ChatCountDaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NotificationCenter::defaultCenter().addObserver(ChatNotices::kUnreadChanged, &observer,
                                                        [this](const Notification &n) {
                                                            ++posts;
                                                            EXPECT_FALSE(n.object.isValid());
                                                        });
    }

    static void logInAs(const QString &userID)
    {
        auto user = std::make_shared<UserVo>();
        user->strUserID = userID;
        Common::setCurrentUserVo(user);
    }

    QObject observer;
    int posts = 0;
};

TEST_F(ChatCountDaoTest, CountsAddUpAndAbsentKeysStartAtOne)
{
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey("vest_77"), 0);
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 0);

    ChatCountDao::addOneUnseenChatNumByKey("vest_77");
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey("vest_77"), 1);
    EXPECT_EQ(posts, 1);
    ChatCountDao::addOneUnseenChatNumByKey("vest_77");
    ChatCountDao::addOneUnseenChatNumByKey("group_team-5");
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey("vest_77"), 2);
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey("group_team-5"), 1);
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 3);
    EXPECT_EQ(posts, 3);

    // Stored as numbers under the one key.
    const QVariantMap stored = UserDefaults::dictionaryForKey("CHAT_COUNT_OBJ_KEY");
    EXPECT_EQ(stored.value("vest_77").toLongLong(), 2);

    ChatCountDao::removeObjectByKey("vest_77");
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey("vest_77"), 0);
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 1);
    EXPECT_EQ(posts, 4);
    ChatCountDao::removeObjectByKey("vest_77"); // nothing changes, nothing is posted
    EXPECT_EQ(posts, 4);

    ChatCountDao::clearUnseenChatNum();
    EXPECT_FALSE(UserDefaults::hasKey("CHAT_COUNT_OBJ_KEY"));
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 0);
    EXPECT_EQ(posts, 5);
}

TEST_F(ChatCountDaoTest, AnEmptyStoreStaysEmpty)
{
    ChatCountDao::removeObjectByKey("vest_1");
    ChatCountDao::clearUselessChatNum({"vest_1"});
    ChatCountDao::clearUnseenChatNum();
    EXPECT_FALSE(UserDefaults::hasKey("CHAT_COUNT_OBJ_KEY"));
    EXPECT_EQ(posts, 0);
}

TEST_F(ChatCountDaoTest, PruningKeepsOnlyListedSessions)
{
    for (const char *key : {"vest_1", "vest_2", "group_g"})
        ChatCountDao::addOneUnseenChatNumByKey(key);
    posts = 0;
    ChatCountDao::clearUselessChatNum({"vest_2", "group_g", "vest_9"});
    const QVariantMap kept = UserDefaults::dictionaryForKey("CHAT_COUNT_OBJ_KEY");
    EXPECT_EQ(kept.keys(), QStringList({"group_g", "vest_2"}));
    EXPECT_EQ(kept.value("vest_2").toLongLong(), 1);
    EXPECT_EQ(posts, 1);
    ChatCountDao::clearUselessChatNum({"vest_2", "group_g"});
    EXPECT_EQ(posts, 1);

    // No sessions left: every count goes, the dictionary stays.
    ChatCountDao::clearUselessChatNum({});
    EXPECT_TRUE(UserDefaults::hasKey("CHAT_COUNT_OBJ_KEY"));
    EXPECT_TRUE(UserDefaults::dictionaryForKey("CHAT_COUNT_OBJ_KEY").isEmpty());
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 0);
    EXPECT_EQ(posts, 2);
}

TEST_F(ChatCountDaoTest, CountsBelongToTheirUser)
{
    logInAs("1");
    ChatCountDao::initChatParaSetting();
    EXPECT_EQ(UserDefaults::stringForKey("CHAT_PARA_SETTING"), "1");
    ChatCountDao::addOneUnseenChatNumByKey("vest_7");

    ChatCountDao::initChatParaSetting(); // the same user again keeps them
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 1);

    logInAs("2");
    ChatCountDao::initChatParaSetting();
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 0);
    EXPECT_EQ(UserDefaults::stringForKey("CHAT_PARA_SETTING"), "2");

    Common::setCurrentUserVo(nullptr);
    ChatCountDao::addOneUnseenChatNumByKey("vest_8");
    ChatCountDao::initChatParaSetting(); // nobody logged in: nothing changes
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 1);
    EXPECT_EQ(UserDefaults::stringForKey("CHAT_PARA_SETTING"), "2");
}
