#pragma once

#include "platform/Dispatch.h"

#include <utility>

// How the request layer reaches the main thread, where every answer is given:
// on a later turn of its loop, never inside the call that asked (its caller
// is not re-entered), and a call made on another thread is made again there.
namespace kerav::MainThread {

// Calls block with args later on the main thread.
template <typename Block, typename... Args> void answerLater(Block block, Args... args)
{
    Dispatch::main([block = std::move(block), ... args = std::move(args)] { block(args...); });
}

// Off the main thread, makes the call again there later and answers true:
// the caller returns. On it, answers false.
template <typename Call> bool againOnMainThread(Call call)
{
    if (Dispatch::isMainThread())
        return false;
    Dispatch::main(std::move(call));
    return true;
}

} // namespace kerav::MainThread
