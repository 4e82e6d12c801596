#pragma once

#include "net/EndpointURL.h"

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

class WriteBlock;

// What the handler of left writes says of a success: nothing.
struct NothingToTell
{};
inline constexpr NothingToTell nothingToTell{};

// The last argument of every server call: called exactly once, on the main
// thread. A block made by guarded() belongs to a context object: once that
// object is destroyed the block is never called and the call's request is
// aborted. A block that belongs to no screen is made with detached(); there
// is no other way to make one, so a lambda that captures a screen cannot be
// passed as a block by mistake.
//
// A call that writes takes a WriteBlock instead (below): a block made by
// stating what the user is told once its screen has gone (whenLeft), to which
// the call site adds what must follow every answer (afterwards). A block
// alone does not convert to one, so a write whose site decides nothing does
// not compile.
class ServerResultBlock
{
public:
    using Function = std::function<void(std::shared_ptr<ServerReturnInfo>)>;
    using After = std::function<void(const ServerReturnInfo &info)>;
    using DoneText = std::function<QString(const ServerReturnInfo &info)>;

    // A block for a call that outlives every screen (a service, a test);
    // with no function, the answer goes nowhere (a write nobody waits on
    // still says what is told of it with whenLeft).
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

    // The block of a write, deciding what its answer tells the user once the
    // block's context has gone: a failure as "<action>失败：<the error>", a
    // success as doneText (a text, one read from the answer, or nothing).
    WriteBlock whenLeft(const QString &action, const QString &doneText) const;
    WriteBlock whenLeft(const QString &action, DoneText doneText) const;
    WriteBlock whenLeft(const QString &action, NothingToTell) const;

    // Runs after every answer of a write, whether or not the context lives;
    // after a read's answer only while it lives.
    ServerResultBlock afterwards(After after) const;

    // Runs once if the block is never answered: every copy of it has gone
    // unanswered (a write not sent, being the same as one out; a read given
    // up with its context). What a block's maker set up for the answer (a
    // busy mark, an overlay) is released here.
    void onDropped(std::function<void()> release) const;

    // Hears the answers of writes whose context had gone, with the action
    // and the success text given to whenLeft(). The app installs it once.
    using LeftWriteHandler =
        std::function<void(const ServerReturnInfo &info, const QString &action, const QString &doneText)>;
    static void setLeftWriteHandler(LeftWriteHandler handler);

protected:
    void addAfter(After after);

private:
    friend ServerResultBlock guarded(QObject *context, Function function);
    ServerResultBlock() = default;
    friend class StatedCall;
    friend class WriteBlock;
    ServerResultBlock(QObject *context, Function function);

    struct Guard
    {
        QPointer<QObject> context;
        bool destroyed = false;
    };
    bool contextGone() const;
    // Tells the handler of left writes of this write's answer.
    void tellLeft(const ServerReturnInfo &info) const;

    // What every copy of one block shares until it is answered: whether it
    // was, what releases it if it never is, and the request it holds as out.
    struct Pending
    {
        Pending() = default;
        Pending(const Pending &) = delete;
        Pending &operator=(const Pending &) = delete;
        ~Pending();
        void answered();

        bool isAnswered = false;
        QList<std::function<void()>> released;
        QString request;
    };

    Function m_function;
    std::shared_ptr<Guard> m_guard;
    std::shared_ptr<Pending> m_pending = std::make_shared<Pending>();
    bool m_write = false;
    QString m_action;
    DoneText m_doneText;
    QString m_failureNote;
    After m_after;
};

// The block every call that writes takes. A write runs to its end whatever
// becomes of its screen; its site decides, as it makes this block, what the
// user is told once the screen has gone (ServerResultBlock::whenLeft) and
// what must follow every answer whatever became of the screen (afterwards():
// local records, lists, counts, notices). There is no other way to make one.
class WriteBlock : public ServerResultBlock
{
public:
    WriteBlock afterwards(After after) const;
    // A failure told once the screen has gone ends with note, on a line of
    // its own (what the failure leaves, as its screen would have said).
    WriteBlock failureNote(const QString &note) const;
    // The action named for the user ("发送"), as a failure's text begins.
    QString action() const { return m_action; }

private:
    friend class ServerResultBlock;
    WriteBlock(ServerResultBlock block, const QString &action, DoneText doneText);
};

// A block that runs only while context lives.
inline ServerResultBlock guarded(QObject *context, ServerResultBlock::Function function)
{
    return ServerResultBlock(context, std::move(function));
}

// A result block with the kind of the call that sends it. It is still the
// caller's block (it converts to one); a plain block does not convert to it.
class StatedCall : public ServerResultBlock
{
public:
    CallKind kind() const { return isWrite() ? CallKind::Write : CallKind::Read; }

    // Before a write is sent: whether its request (what names it, its
    // endpoint and body) may go. It is held as out until the block is
    // answered or dropped; while it is, an identical write may not, and its
    // sender drops it unsent (so its block's onDropped runs). A read always
    // may.
    bool mayGo(const QString &request) const;

protected:
    StatedCall(ServerResultBlock block, CallKind kind) : ServerResultBlock(std::move(block))
    {
        m_write = kind == CallKind::Write;
    }
};

// A stated call whose kind is part of its type: what every send of the
// server catalogue takes, beside an address of the same kind (EndpointURL).
template <CallKind K> class StatedCallOf : public StatedCall
{
private:
    friend StatedCallOf<CallKind::Read> reading(ServerResultBlock block);
    friend StatedCallOf<CallKind::Write> writing(WriteBlock block);
    explicit StatedCallOf(ServerResultBlock block) : StatedCall(std::move(block), K) {}
};
using ReadingCall = StatedCallOf<CallKind::Read>;
using WritingCall = StatedCallOf<CallKind::Write>;

// The call reads: its request is aborted and its block not called once the
// block's context has gone.
inline ReadingCall reading(ServerResultBlock block)
{
    return ReadingCall(std::move(block));
}
// The call changes something on the server: it runs to its end. Only a
// write's block, which decided what follows its answer, is written with.
inline WritingCall writing(WriteBlock block)
{
    return WritingCall(std::move(block));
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
