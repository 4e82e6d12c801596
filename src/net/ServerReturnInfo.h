#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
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
// aborted. A block that belongs to no screen is made with detached(); there
// is no other way to make one, so a lambda that captures a screen cannot be
// passed as a block by mistake.
//
// Where a call sends its request it says whether it reads or writes: the
// sends take a StatedCall, made only by reading(block) or writing(block), so a
// send that says neither does not compile. A read dies with its context. A
// write (a booking, a message, a comment, a tip...) runs to its end whatever
// becomes of the context, and an answer that finds the context gone goes to
// the app's handler of left writes, which tells the user on whatever screen
// is up. What must follow every answer of a write, whether or not its screen
// lives (the lists that show the change), goes in afterwards().
class ServerResultBlock
{
public:
    using Function = std::function<void(std::shared_ptr<ServerReturnInfo>)>;

    // An empty block: the call's answer goes nowhere.
    ServerResultBlock() = default;

    // A block for a call that outlives every screen (a service, a test).
    static ServerResultBlock detached(Function function)
    {
        ServerResultBlock block;
        block.m_function = std::move(function);
        return block;
    }

    void operator()(std::shared_ptr<ServerReturnInfo> info) const;
    explicit operator bool() const { return bool(m_function); }

    // The context of a guarded block (null for a detached block or once the
    // context is gone) and whether nothing waits for the answer any more: the
    // context of a read has gone. A write is never cancelled.
    QObject *context() const;
    bool isCancelled() const;

    // Whether the call that sent it said it writes (see writing()).
    bool isWrite() const { return m_write; }
    // What the handler of left writes says for a success (a failure's text is
    // always said); without it a success whose screen has gone is not told.
    ServerResultBlock sayingWhenLeft(const QString &doneText) const;
    // The same, with the text read from the answer (empty: nothing said).
    ServerResultBlock sayingWhenLeft(std::function<QString(const ServerReturnInfo &info)> doneText) const;
    // Runs after every answer of the call, whether or not the context lives.
    ServerResultBlock afterwards(std::function<void(const ServerReturnInfo &info)> after) const;

    // Hears the answers of writes whose context had gone, with the success
    // text given to sayingWhenLeft(). The app installs it once.
    using LeftWriteHandler = std::function<void(const ServerReturnInfo &info, const QString &doneText)>;
    static void setLeftWriteHandler(LeftWriteHandler handler);

private:
    friend ServerResultBlock guarded(QObject *context, Function function);
    friend class StatedCall;
    ServerResultBlock(QObject *context, Function function);

    struct Guard
    {
        QPointer<QObject> context;
        bool destroyed = false;
    };
    bool contextGone() const;

    Function m_function;
    std::shared_ptr<Guard> m_guard;
    bool m_write = false;
    std::function<QString(const ServerReturnInfo &)> m_doneText;
    std::function<void(const ServerReturnInfo &)> m_after;
};

// A block that runs only while context lives.
inline ServerResultBlock guarded(QObject *context, ServerResultBlock::Function function)
{
    return ServerResultBlock(context, std::move(function));
}

enum class CallKind { Read, Write };

// A result block with the kind of the call that sends it: what every send of
// the server catalogue takes. It is still the caller's block (it converts to
// one); a plain block does not convert to it.
class StatedCall : public ServerResultBlock
{
public:
    CallKind kind() const { return isWrite() ? CallKind::Write : CallKind::Read; }

private:
    friend StatedCall reading(ServerResultBlock block);
    friend StatedCall writing(ServerResultBlock block);
    StatedCall(ServerResultBlock block, CallKind kind) : ServerResultBlock(std::move(block))
    {
        m_write = kind == CallKind::Write;
    }
};

// The call reads: its request is aborted and its block not called once the
// block's context has gone.
inline StatedCall reading(ServerResultBlock block)
{
    return StatedCall(std::move(block), CallKind::Read);
}
// The call changes something on the server: it runs to its end.
inline StatedCall writing(ServerResultBlock block)
{
    return StatedCall(std::move(block), CallKind::Write);
}

// Typed readers of ServerReturnInfo::data, data2 and data3: the records a
// call stored, or an empty list / null record when it stored nothing. A value
// of another type is a caller's mistake: a debug build (the tests') stops on
// it, a release build logs it and reads nothing.
void recordTypeMismatch(const QVariant &value, QMetaType wanted);

template <class T> QList<std::shared_ptr<T>> listOf(const QVariant &value)
{
    using List = QList<std::shared_ptr<T>>;
    if (value.metaType() == QMetaType::fromType<List>())
        return value.value<List>();
    if (value.isValid())
        recordTypeMismatch(value, QMetaType::fromType<List>());
    return {};
}

template <class T> std::shared_ptr<T> recordOf(const QVariant &value)
{
    using Record = std::shared_ptr<T>;
    if (value.metaType() == QMetaType::fromType<Record>())
        return value.value<Record>();
    if (value.isValid())
        recordTypeMismatch(value, QMetaType::fromType<Record>());
    return {};
}

// One page of a paged call: the records it stored in data and whether the
// server called it the last (data2 holds the reply's "lastPage").
template <class T> struct Page
{
    QList<std::shared_ptr<T>> records;
    bool lastPage = false;
};

// A "lastPage" as a call stored it (a QVariant of the JSON value or the
// value itself): true for true or a non-zero number, false for anything else.
bool isLastPageFlag(const QVariant &value);

template <class T> Page<T> pageOf(const ServerReturnInfo &info)
{
    return Page<T>{listOf<T>(info.data), isLastPageFlag(info.data2)};
}

} // namespace kerav
