/*
 * Checks a new discussion name and sends it to the chat server. The static checks need no chat and
 * can be used while typing; rename applies checkName again before sending. Success emits renamed
 * for the open form and posts a notice for the chat details.
 */
#include "chat/group/ChatDiscussionNameModel.h"

#include "chat/ChatNotices.h"
#include "core/model/ChatObjectVo.h"
#include "net/provider/ServerProviderChat.h"
#include "platform/NotificationCenter.h"

namespace kerav {

ChatDiscussionNameModel::ChatDiscussionNameModel(QObject *parent) : ServerModel(parent)
{}

ChatDiscussionNameModel::~ChatDiscussionNameModel() = default;

QString ChatDiscussionNameModel::initialName() const
{
    return m_chat && !m_chat->bUnnaming ? m_chat->strGroupName : QString();
}

bool ChatDiscussionNameModel::shouldChangeCharacters(const QString &current, const QString &result)
{
    // The second test lets an overlong text be shortened step by step: 60 to 59 characters passes,
    // 50 to 51 does not.
    return result.size() <= kMaxLength || result.size() <= current.size();
}

QString ChatDiscussionNameModel::checkName(const QString &name)
{
    // Measured after trimming, so 50 characters with spaces around them pass and spaces alone
    // count as empty.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return kEmptyMessage;
    if (trimmed.size() > kMaxLength)
        return kTooLongMessage;
    return QString();
}

void ChatDiscussionNameModel::rename(const QString &name)
{
    if (isSending())
        return; // one rename at a time
    const QString refusal = checkName(name);
    if (!refusal.isEmpty()) {
        tip(refusal);
        return;
    }
    // Comes after the name check, so a bad name is tipped even when no chat is set.
    if (!m_chat)
        return;
    ServerProvider::renameChatDiscussion(
        *m_chat, name.trimmed(),
        serverCall(Wait::send(), [this](const std::shared_ptr<ServerReturnInfo> &) { emit renamed(); })
            .whenLeft(QStringLiteral("修改名称"), QStringLiteral("修改成功"))
            .afterwards([](const ServerReturnInfo &info) {
                // The settings beneath load the new name, whether or not this form is open.
                if (info.bSuccess)
                    NotificationCenter::defaultCenter().postNotification(
                        ChatNotices::kRefreshChatInfo,
                        QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kUpdateNameSuccess}});
            }));
}

} // namespace kerav
