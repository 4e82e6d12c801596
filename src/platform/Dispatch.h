#pragma once

#include <QObject>

#include <functional>

namespace kerav {

// Main-queue and global-queue helpers. A context, when given, guards the
// callback: nothing runs once the context is destroyed.
class Dispatch
{
public:
    // Runs fn later on the main thread's event loop.
    static void main(std::function<void()> fn, QObject *context = nullptr);

    // Runs work on a pool thread, then done on the main thread.
    static void global(std::function<void()> work, std::function<void()> done = {},
                       QObject *context = nullptr);

    // Runs work on a pool thread and hands its result to done on the main thread.
    template <typename T>
    static void global(std::function<T()> work, std::function<void(T)> done, QObject *context = nullptr)
    {
        auto result = std::make_shared<T>();
        global([work = std::move(work), result] { *result = work(); },
               [done = std::move(done), result] { done(std::move(*result)); }, context);
    }

    static bool isMainThread();
};

} // namespace kerav
