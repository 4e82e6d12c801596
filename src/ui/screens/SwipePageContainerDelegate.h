#pragma once

namespace kerav {

// Told of every settled page change of a swipe page container.
class SwipePageContainerDelegate
{
public:
    virtual ~SwipePageContainerDelegate() = default;
    virtual void pageIndexChanged(int index) = 0;
};

} // namespace kerav
