#pragma once

#include <memory>

namespace kerav {

class GroupVo;

// Receives the group chosen on the joined-group picker.
class ChooseChatGroupDelegate
{
public:
    virtual ~ChooseChatGroupDelegate() = default;
    virtual void completeChooseChatGroup(const std::shared_ptr<GroupVo> &group) = 0;
};

} // namespace kerav
