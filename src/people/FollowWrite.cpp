#include "people/FollowWrite.h"

#include "core/model/UserVo.h"
#include "people/GroupAndUserDao.h"

namespace kerav::FollowWrite {

WriteBlock block(const ServerResultBlock &screenBlock, const std::shared_ptr<UserVo> &user, bool follow)
{
    return screenBlock
        .whenLeft(follow ? QStringLiteral("关注") : QStringLiteral("取消关注"),
                  follow ? QStringLiteral("关注成功") : QStringLiteral("已取消关注"))
        .afterwards([user, follow](const ServerReturnInfo &info) {
            if (!info.bSuccess || !user)
                return;
            user->bAttentioned = follow;
            GroupAndUserDao().updateUserAfterAttentionAction(user, follow);
        });
}

} // namespace kerav::FollowWrite
