/*
 * Posts callbacks to the main thread's event loop and runs work on Qt's global thread pool. Both
 * paths queue the callback on the application object and test the context just before calling it.
 * Without an application object the callback is dropped.
 */
#include "platform/Dispatch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

namespace kerav {

void Dispatch::main(std::function<void()> fn, QObject *context)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // A QPointer is null both for no context and for a destroyed one; the flag tells them apart.
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        app,
        [fn = std::move(fn), guard, guarded] {
            if (guarded && !guard)
                return;
            fn();
        },
        Qt::QueuedConnection);
}

// The context guards done alone: work runs even if the context has gone.
void Dispatch::global(std::function<void()> work, std::function<void()> done, QObject *context)
{
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([work = std::move(work), done = std::move(done), guard, guarded] {
        work();
        if (!done)
            return;
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [done, guard, guarded] {
                if (guarded && !guard)
                    return;
                done();
            },
            Qt::QueuedConnection);
    });
}

bool Dispatch::isMainThread()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace kerav
