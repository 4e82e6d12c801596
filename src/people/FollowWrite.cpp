/*
 * Sends a follow or an unfollow, and changes local data only once the server has reported success.
 * The reply then updates the user's record and both counts, next the stored contact row, and last
 * posts the notice other screens can listen for. The write block holds the record by shared
 * pointer, so the record outlives the row or screen that sent it.
 */
#include "people/FollowWrite.h"

#include "core/CommonSession.h"
#include "core/Counts.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "people/GroupAndUserDao.h"
#include "people/PeopleNotices.h"
#include "platform/NotificationCenter.h"

#include <QVariantMap>

namespace kerav::FollowWrite {

bool apply(UserVo &user, bool follow)
{
    if (user.bAttentioned == follow)
        return false;
    user.bAttentioned = follow;
    user.nFansCount = Counts::plus(user.nFansCount, follow ? 1 : -1);
    return true;
}

namespace {

WriteBlock block(const ServerResultBlock &screenBlock, const std::shared_ptr<UserVo> &user, bool follow)
{
    return screenBlock
        .whenLeft(follow ? QStringLiteral("关注") : QStringLiteral("取消关注"),
                  follow ? QStringLiteral("关注成功") : QStringLiteral("已取消关注"))
        .afterwards([user, follow](const ServerReturnInfo &info) {
            if (!info.bSuccess || !user)
                return;
            // The counts beside the lists follow the change, once: the
            // user's followers and one's own following.
            const bool changed = apply(*user, follow);
            // Skipped when the record did not change, so a repeated follow is not counted twice,
            // and when the record is one's own object.
            if (const auto me = Common::getCurrentUserVo(); changed && me && me != user)
                me->nAttentionCount = Counts::plus(me->nAttentionCount, follow ? 1 : -1);
            GroupAndUserDao().updateUserAfterAttentionAction(user, follow);
            NotificationCenter::defaultCenter().postNotification(
                PeopleNotices::kFollowChanged, QVariantMap{{QStringLiteral("user"), user->strUserID},
                                                           {QStringLiteral("follow"), follow},
                                                           {QStringLiteral("changed"), changed}});
        });
}

} // namespace

void send(const std::shared_ptr<UserVo> &user, bool follow, const ServerResultBlock &screenBlock,
          std::function<void(const ServerReturnInfo &)> then)
{
    if (!user)
        return;
    WriteBlock write = block(screenBlock, user, follow);
    // Added after the local steps, so on success `then` already finds the record and the counts
    // moved.
    if (then)
        write = write.afterwards(std::move(then));
    ServerProvider::attentionUserAction(follow, user->strUserID, std::move(write));
}

} // namespace kerav::FollowWrite
