/*
 * Keeps the shielded users in a PagedList that fetches its pages through ShareService, and drops a
 * user from it when the call that lifts the shield reports back.
 */
#include "settings/options/UserShieldListModel.h"

#include "core/model/UserVo.h"
#include "share/ShareService.h"
#include "ui/lists/PagedList.h"

namespace kerav {

UserShieldListModel::UserShieldListModel(QObject *parent)
    : ServerModel(parent), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setRecordType<UserVo>();
    m_list->setKeepsRecordsOnEmptyPage(true);
    m_list->setFetch(
        [](int page, ServerResultBlock result) { ShareService::getShieldUserList(page, std::move(result)); });
}

UserShieldListModel::~UserShieldListModel() = default;

QList<std::shared_ptr<UserVo>> UserShieldListModel::users() const
{
    return m_list->records<UserVo>();
}

void UserShieldListModel::restore(const std::shared_ptr<UserVo> &user)
{
    if (!user)
        return;
    // The callback holds the shared pointer, so the user object lives until the answer.
    ShareService::restoreShieldUserByID(
        user->strUserID,
        serverCall(Wait::overlay(), [this, user](const std::shared_ptr<ServerReturnInfo> &) {
            // Matches the same object, not an equal id. The row goes before restored is emitted,
            // so a listener already sees the shorter list.
            m_list->removeRecords<UserVo>([&user](const std::shared_ptr<UserVo> &u) { return u == user; });
            emit restored();
        }).whenLeft(QStringLiteral("取消屏蔽"), QStringLiteral("已取消屏蔽")));
}

} // namespace kerav
