#pragma once

#include "net/ServerReturnInfo.h"

#include <memory>

namespace kerav {

class UserVo;

// The one way to send a follow or an unfollow, from any screen or row: the
// user's record and the contacts store follow a success whatever became of
// the screen, and a success after it has gone is told. Its followers' count,
// and one's own following, move with a change; kFollowChanged tells the
// screens that hold another record of the user.
//
//   ServerProvider::attentionUserAction(follow, user->strUserID,
//                                       FollowWrite::block(serverCall(...), user, follow));
namespace FollowWrite {

// Marks the record followed or not, its followers counted with the change;
// false when it was so already (nothing counted).
bool apply(UserVo &user, bool follow);

WriteBlock block(const ServerResultBlock &screenBlock, const std::shared_ptr<UserVo> &user, bool follow);

} // namespace FollowWrite

} // namespace kerav
