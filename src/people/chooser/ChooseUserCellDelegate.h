#pragma once

#include "core/model/UserVo.h"

#include <memory>

namespace kerav {

// The owner of a chooser's user rows: tells a row whether its user is chosen.
class ChooseUserCellDelegate
{
public:
    virtual ~ChooseUserCellDelegate() = default;
    // The chosen user with the id of user, or null.
    virtual std::shared_ptr<UserVo> isUserVoChecked(const UserVo &user) = 0;
};

} // namespace kerav
