#include "net/ServerReturnInfo.h"

#include "net/Log.h"

#include <QJsonValue>

namespace kerav {

ServerResultBlock::ServerResultBlock(QObject *context, Function function)
    : m_function(std::move(function)), m_guard(std::make_shared<Guard>())
{
    m_guard->context = context;
    if (!context) {
        m_guard->destroyed = true;
        return;
    }
    // A widget announces its end before its QPointers clear: the flag is set
    // first, so nothing the request layer does on that signal reaches the block.
    std::weak_ptr<Guard> weak = m_guard;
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

} // namespace

void ServerResultBlock::operator()(std::shared_ptr<ServerReturnInfo> info) const
{
    // The after-block may end the context (a notification that closes the
    // screen): whether it lives is read first.
    const bool gone = contextGone();
    if (!gone && m_function)
        m_function(info);
    else if (gone && m_write && info && leftWriteHandler())
        leftWriteHandler()(*info, m_doneText ? m_doneText(*info) : QString());
    if (m_after && info && (m_write || !gone))
        m_after(*info);
}

QObject *ServerResultBlock::context() const
{
    return m_guard && !m_guard->destroyed ? m_guard->context.data() : nullptr;
}

bool ServerResultBlock::contextGone() const
{
    return m_guard && (m_guard->destroyed || !m_guard->context);
}

bool ServerResultBlock::isCancelled() const
{
    return !m_write && contextGone();
}

ServerResultBlock ServerResultBlock::sayingWhenLeft(const QString &doneText) const
{
    return sayingWhenLeft([doneText](const ServerReturnInfo &) { return doneText; });
}

ServerResultBlock
ServerResultBlock::sayingWhenLeft(std::function<QString(const ServerReturnInfo &info)> doneText) const
{
    ServerResultBlock block = *this;
    block.m_doneText = std::move(doneText);
    return block;
}

ServerResultBlock ServerResultBlock::afterwards(std::function<void(const ServerReturnInfo &info)> after) const
{
    ServerResultBlock block = *this;
    if (block.m_after && after) {
        block.m_after = [first = block.m_after, then = std::move(after)](const ServerReturnInfo &info) {
            first(info);
            then(info);
        };
    } else if (after) {
        block.m_after = std::move(after);
    }
    return block;
}

void ServerResultBlock::setLeftWriteHandler(LeftWriteHandler handler)
{
    leftWriteHandler() = std::move(handler);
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
