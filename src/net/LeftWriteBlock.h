#pragma once

#include "net/ServerReturnInfo.h"

namespace kerav {

// The block of a write sent once its screen has gone (the next step of a
// write whose first step outlived its screen): no screen hears its answer,
// which goes to the handler of left writes as any left write's does.
inline ServerResultBlock leftWriteBlock()
{
    return guarded(nullptr, {});
}

} // namespace kerav
