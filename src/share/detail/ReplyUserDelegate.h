#pragma once

#include <memory>

namespace kerav {

class UserVo;

// What the mention picker tells whoever asked for it.
class ReplyUserDelegate
{
public:
    virtual ~ReplyUserDelegate() = default;
    virtual void completeChooseUserAction(const std::shared_ptr<UserVo> &user) {}
    virtual void cancelChooseUserAction(bool clickAtButtonEnter) {}
    virtual void showKeyboard() {}
};

} // namespace kerav
