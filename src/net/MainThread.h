#pragma once

#include "platform/Dispatch.h"

#include <memory>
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

// Off the main thread, makes the call of method on self again there later,
// with copies of its arguments, and answers true: the caller returns. On it,
// answers false and copies nothing.
template <typename Object, typename Method, typename... Args>
bool againOnMainThread(const std::shared_ptr<Object> &self, Method method, const Args &...args)
{
    if (Dispatch::isMainThread())
        return false;
    Dispatch::main([self, method, args...] { ((*self).*method)(args...); });
    return true;
}

} // namespace kerav::MainThread
