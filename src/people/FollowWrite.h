#pragma once

#include "net/ServerReturnInfo.h"

#include <memory>

namespace kerav {

class UserVo;

// The one way to send a follow or an unfollow, from any screen or row: the
// user's record and the contacts store follow a success whatever became of
// the screen, and a success after it has gone is told.
//
//   ServerProvider::attentionUserAction(follow, user->strUserID,
//                                       FollowWrite::block(serverCall(...), user, follow));
namespace FollowWrite {

WriteBlock block(const ServerResultBlock &screenBlock, const std::shared_ptr<UserVo> &user, bool follow);

} // namespace FollowWrite

} // namespace kerav
