#pragma once

#include <QString>
#include <QStringList>

namespace kerav {

// The unread chat counts of the device, one per chat session key
// ("vest_<user id>", "group_<group node id>", see ChatObjectVo.h), kept in
// the user defaults under "CHAT_COUNT_OBJ_KEY" with their owner's user id
// under "CHAT_PARA_SETTING". Every change of the stored counts posts
// "UpdateChatUnreadAllNum" once, without an object. Main thread only.
class ChatCountDao
{
public:
    ChatCountDao() = delete;

    static constexpr const char *kCountsKey = "CHAT_COUNT_OBJ_KEY";
    static constexpr const char *kOwnerKey = "CHAT_PARA_SETTING";

    // Gives the counts to the current user: the same user keeps them,
    // another starts from none. Does nothing while nobody is logged in.
    static void initChatParaSetting();
    // 0 when the key has no count.
    static qint64 getUnseenChatNumByKey(const QString &key);
    // An absent key becomes 1.
    static void addOneUnseenChatNumByKey(const QString &key);
    // Adds count (nothing when it is not positive), e.g. to give back the
    // count of a session whose deletion failed.
    static void addUnseenChatNumByKey(const QString &key, qint64 count);
    static qint64 getUnseenChatSumNum();
    static void removeObjectByKey(const QString &key);
    static void clearUnseenChatNum();
    // Keeps only the counts of the given keys (the sessions the server still
    // lists); an empty list drops every count.
    static void clearUselessChatNum(const QStringList &keys);
};

} // namespace kerav
