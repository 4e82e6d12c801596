/*
 * Delivers the answer of a server call to its block and decides what happens when the block's
 * context has gone. Copies of a block share a Guard, which knows whether the context lives, and a
 * Pending, which knows whether an answer came. A read whose context has gone is dropped, while a
 * write's answer goes to the installed handler and its after-functions still run. mayGo enters a
 * write's request in a set shared by the whole program, and the answer or the loss of the last
 * copy takes it out. That set and the handler have no lock, so blocks must be used and released on
 * one thread.
 */
#include "net/ServerReturnInfo.h"

#include "net/Log.h"

#include <QJsonValue>
#include <QSet>

#include <utility>

namespace kerav {

ServerResultBlock::ServerResultBlock(QObject *context, Function function)
    : m_function(std::move(function)), m_guard(std::make_shared<Guard>())
{
    m_guard->context = context;
    // A null context counts as already destroyed, so such a block never calls its function. A
    // detached block differs in having no guard at all.
    if (!context) {
        m_guard->destroyed = true;
        return;
    }
    // A widget announces its end before its QPointers clear: the flag is set
    // first, so nothing the request layer does on that signal reaches the block.
    std::weak_ptr<Guard> weak = m_guard;
    // The connection lasts as long as the context, so it holds the guard weakly; a strong pointer
    // would keep the guard of every finished call until the context ends.
    QObject::connect(context, &QObject::destroyed, [weak] {
        if (auto guard = weak.lock())
            guard->destroyed = true;
    });
}

namespace {

ServerResultBlock::LeftWriteHandler &leftWriteHandler()
{
    static ServerResultBlock::LeftWriteHandler handler;
    return handler;
}

// The requests of writes out, each held by its block until it is answered
// or dropped.
QSet<QString> &requestsOut()
{
    static QSet<QString> out;
    return out;
}

} // namespace

// Runs when the last copy of the block goes. The request is freed before the release functions
// run, so one of them may send the same request again.
ServerResultBlock::Pending::~Pending()
{
    answered();
    if (isAnswered)
        return;
    for (const auto &release : std::as_const(released))
        release();
}

void ServerResultBlock::Pending::answered()
{
    // Emptying the text makes a second call harmless: by then another block may hold the same
    // request, and its entry must stay.
    if (!request.isEmpty())
        requestsOut().remove(std::exchange(request, QString()));
}

void ServerResultBlock::operator()(std::shared_ptr<ServerReturnInfo> info) const
{
    // Answered: the same request may go again, from this block too.
    m_pending->isAnswered = true;
    m_pending->answered();
    // The after-block may end the context (a notification that closes the
    // screen): whether it lives is read first.
    const bool gone = contextGone();
    // The function is handed even a null info, but the handler and the after-functions take a
    // reference and so need a record.
    if (!gone && m_function)
        m_function(info);
    else if (gone && m_write && info && leftWriteHandler())
        tellLeft(*info);
    if (m_after && info && (m_write || !gone))
        m_after(*info);
}

void ServerResultBlock::onDropped(std::function<void()> release) const
{
    // An empty function is left out because calling it from the destructor would throw.
    if (release)
        m_pending->released << std::move(release);
}

bool StatedCall::mayGo(const QString &request) const
{
    // A block already holding a request passes without a comparison, and the new request is not
    // entered in the set.
    if (!isWrite() || !m_pending->request.isEmpty())
        return true;
    if (requestsOut().contains(request))
        return false;
    requestsOut().insert(request);
    m_pending->request = request;
    return true;
}

void ServerResultBlock::tellLeft(const ServerReturnInfo &info) const
{
    // The note goes on a copy, since the after-functions read the same record next and should see
    // the plain error.
    if (!info.bSuccess && !m_failureNote.isEmpty()) {
        ServerReturnInfo noted = info;
        noted.strErrorMsg = info.strErrorMsg + u'\n' + m_failureNote;
        leftWriteHandler()(noted, m_action, QString());
        return;
    }
    leftWriteHandler()(info, m_action, m_doneText && info.bSuccess ? m_doneText(info) : QString());
}

QObject *ServerResultBlock::context() const
{
    return m_guard && !m_guard->destroyed ? m_guard->context.data() : nullptr;
}

bool ServerResultBlock::contextGone() const
{
    // A detached block has no guard, so its context never counts as gone.
    return m_guard && (m_guard->destroyed || !m_guard->context);
}

bool ServerResultBlock::isCancelled() const
{
    return !m_write && contextGone();
}

WriteBlock ServerResultBlock::whenLeft(const QString &action, const QString &doneText) const
{
    Q_ASSERT(!doneText.isEmpty());
    return WriteBlock(*this, action, [doneText](const ServerReturnInfo &) { return doneText; });
}

WriteBlock ServerResultBlock::whenLeft(const QString &action, DoneText doneText) const
{
    return WriteBlock(*this, action, std::move(doneText));
}

WriteBlock ServerResultBlock::whenLeft(const QString &action, NothingToTell) const
{
    return WriteBlock(*this, action, {});
}

void ServerResultBlock::addAfter(After after)
{
    // Functions run in the order they were added: afterwards(A).afterwards(B) runs A, then B.
    if (m_after && after) {
        m_after = [first = std::move(m_after), then = std::move(after)](const ServerReturnInfo &info) {
            first(info);
            then(info);
        };
    } else if (after) {
        m_after = std::move(after);
    }
}

ServerResultBlock ServerResultBlock::afterwards(After after) const
{
    // The copy shares the guard and the pending state with the original, so answering either one
    // settles both.
    ServerResultBlock block = *this;
    block.addAfter(std::move(after));
    return block;
}

void ServerResultBlock::setLeftWriteHandler(LeftWriteHandler handler)
{
    leftWriteHandler() = std::move(handler);
}

WriteBlock::WriteBlock(ServerResultBlock block, const QString &action, DoneText doneText)
    : ServerResultBlock(std::move(block))
{
    Q_ASSERT(!action.isEmpty());
    m_write = true;
    m_action = action;
    m_doneText = std::move(doneText);
}

WriteBlock WriteBlock::failureNote(const QString &note) const
{
    WriteBlock block = *this;
    block.m_failureNote = note;
    return block;
}

WriteBlock WriteBlock::afterwards(After after) const
{
    // Returns a WriteBlock, hiding the base version, so that the result can still be passed to
    // writing().
    WriteBlock block = *this;
    block.addAfter(std::move(after));
    return block;
}

void recordTypeMismatch(const QVariant &value, QMetaType wanted)
{
#ifndef QT_NO_DEBUG
    qFatal("a reply's value of type %s read as %s", value.metaType().name(), wanted.name());
#else
    qCWarning(lcNet) << "a reply's value of type" << value.metaType().name() << "read as" << wanted.name();
#endif
}

bool isLastPageFlag(const QVariant &value)
{
    const QJsonValue flag =
        value.typeId() == QMetaType::QJsonValue ? value.toJsonValue() : QJsonValue::fromVariant(value);
    return flag.isBool() ? flag.toBool() : flag.toDouble() != 0;
}

} // namespace kerav
