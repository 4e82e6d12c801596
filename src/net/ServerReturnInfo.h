#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kerav {

// The answer of every server call. A new record is a failure with nothing in
// it; the call fills it and hands it to the caller's block once.
class ServerReturnInfo
{
public:
    bool bSuccess = false;
    QString strErrorMsg; // null until a failure sets it
    QVariant data;       // meaning fixed per call; invalid when unset
    QVariant data2;
    QVariant data3;
};

// The last argument of every server call: called exactly once, on the main
// thread. A block made by guarded() belongs to a context object: once that
// object is destroyed the block is never called and the call's request is
// aborted.
class ServerResultBlock
{
public:
    using Function = std::function<void(std::shared_ptr<ServerReturnInfo>)>;

    ServerResultBlock() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ServerResultBlock> &&
                                                std::is_invocable_v<F &, std::shared_ptr<ServerReturnInfo>>>>
    ServerResultBlock(F &&f) : m_function(std::forward<F>(f))
    {}
    ServerResultBlock(QObject *context, Function function);

    void operator()(std::shared_ptr<ServerReturnInfo> info) const;
    explicit operator bool() const { return bool(m_function); }

    // The context of a guarded block (null for a plain block or once the
    // context is gone) and whether its context has gone.
    QObject *context() const;
    bool isCancelled() const;

private:
    struct Guard
    {
        QPointer<QObject> context;
        bool destroyed = false;
    };
    Function m_function;
    std::shared_ptr<Guard> m_guard;
};

// A block that runs only while context lives.
inline ServerResultBlock guarded(QObject *context, ServerResultBlock::Function function)
{
    return ServerResultBlock(context, std::move(function));
}

// Typed readers of ServerReturnInfo::data, data2 and data3: the records a
// call stored, or an empty list / null record when it stored something else.
template <class T> QList<std::shared_ptr<T>> listOf(const QVariant &value)
{
    return value.value<QList<std::shared_ptr<T>>>();
}

template <class T> std::shared_ptr<T> recordOf(const QVariant &value)
{
    return value.value<std::shared_ptr<T>>();
}

} // namespace kerav
