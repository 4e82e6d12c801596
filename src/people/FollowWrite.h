#pragma once

#include "net/ServerReturnInfo.h"

#include <functional>
#include <memory>

namespace kerav {

class UserVo;

// The one way to send a follow or an unfollow, from any screen or row: the
// user's record and the contacts store follow a success whatever became of
// the screen, and a success after it has gone is told. Its followers' count,
// and one's own following, move with a change; kFollowChanged tells the
// screens that hold another record of the user.
//
//   FollowWrite::send(user, follow, serverCall(...));
namespace FollowWrite {

// Marks the record followed or not, its followers counted with the change;
// false when it was so already (nothing counted).
bool apply(UserVo &user, bool follow);

// Sends the follow or the unfollow with the sender's own block; `then` runs
// after the write's own steps (the record, the store, the notice).
void send(const std::shared_ptr<UserVo> &user, bool follow, const ServerResultBlock &screenBlock,
          std::function<void(const ServerReturnInfo &)> then = {});

} // namespace FollowWrite

} // namespace kerav
