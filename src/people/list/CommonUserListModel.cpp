/*
 * Chooses the source of each page by list type and sends follow changes. The paged list calls
 * fetchPage whenever it wants a page and takes the answer through the result block, so type, user
 * and activity must be set before the first load. Follows go through FollowWrite, and
 * followChanged is emitted only after a successful answer.
 */
#include "people/list/CommonUserListModel.h"

#include "people/FollowWrite.h"

#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "people/GroupAndUserDao.h"
#include "ui/lists/PagedList.h"

#include <QPointer>
#include <QTimer>

namespace kerav {

CommonUserListModel::CommonUserListModel(QObject *parent)
    : ServerModel(parent), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setRecordType<UserVo>();
    m_list->setKeepsRecordsOnEmptyPage(true);
    m_list->setFetch([this](int page, ServerResultBlock result) { fetchPage(page, std::move(result)); });
}

CommonUserListModel::~CommonUserListModel() = default;

QString CommonUserListModel::titleFor(qint64 type)
{
    if (type == UserListTypeSignup)
        return QStringLiteral("已报名的人");
    if (type == UserListTypeFollowing)
        return QStringLiteral("正在关注");
    return QStringLiteral("关注者");
}

void CommonUserListModel::fetchPage(int page, ServerResultBlock result) const
{
    if (m_type == UserListTypeSignup) {
        if (m_signupSource) {
            m_signupSource(m_blog ? m_blog->streamId : QString(), page, std::move(result));
        } else {
            // Nothing lists sign-ups in this program: an empty last page.
            auto info = std::make_shared<ServerReturnInfo>();
            info->bSuccess = true;
            info->data2 = true;
            // The answer is posted to the event loop, so the caller gets it after fetchPage has
            // returned and not in the middle of its own call.
            QTimer::singleShot(0, [result = std::move(result), info] { result(info); });
        }
        return;
    }
    // The type is passed as 0 for following and 1 for anything else that reaches this line.
    ServerProvider::getAttentionOrFansList(m_userID, QString(), m_type == UserListTypeFollowing ? 0 : 1, page,
                                           kPageSize, std::move(result));
}

void CommonUserListModel::toggleFollow(const std::shared_ptr<UserVo> &user)
{
    // While a call is running a second tap is dropped, so two quick taps can't send opposite
    // requests.
    if (!user || isBusy())
        return;
    const bool follow = !user->bAttentioned;
    // The answer may come after the model is gone. The guarded pointer then skips the signal,
    // while the captured user keeps the record alive.
    const QPointer<CommonUserListModel> self(this);
    FollowWrite::send(user, follow, serverCall(Wait::overlay(), {}),
                      [self, user](const ServerReturnInfo &info) {
                          if (info.bSuccess && self)
                              emit self->followChanged(user);
                      });
}

} // namespace kerav
