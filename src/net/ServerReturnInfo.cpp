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

void ServerResultBlock::operator()(std::shared_ptr<ServerReturnInfo> info) const
{
    if (isCancelled() || !m_function)
        return;
    m_function(std::move(info));
}

QObject *ServerResultBlock::context() const
{
    return m_guard && !m_guard->destroyed ? m_guard->context.data() : nullptr;
}

bool ServerResultBlock::isCancelled() const
{
    return m_guard && (m_guard->destroyed || !m_guard->context);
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
