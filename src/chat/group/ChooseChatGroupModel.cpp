/*
 * Fetches the joined groups and keeps the last good list. Each answer ends in loaded(), after
 * which a view reads the groups again.
 */
#include "chat/group/ChooseChatGroupModel.h"

#include "core/model/GroupVo.h"
#include "net/provider/ServerProviderChat.h"

namespace kerav {

ChooseChatGroupModel::ChooseChatGroupModel(QObject *parent) : ServerModel(parent)
{}

ChooseChatGroupModel::~ChooseChatGroupModel() = default;

std::shared_ptr<GroupVo> ChooseChatGroupModel::groupAt(int row) const
{
    return row >= 0 && row < m_groups.size() ? m_groups.at(row) : nullptr;
}

void ChooseChatGroupModel::load()
{
    ServerProvider::getJoinedChatGroupList(
        serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            if (!info->bSuccess)
                tip(info->strErrorMsg);
            else
                m_groups = listOf<GroupVo>(info->data);
            // Sent after a failure too, so a screen waiting for the answer can end its refresh
            // indicator.
            emit loaded();
        }));
}

} // namespace kerav
