/*
 * Builds a file name from the local time, a random part and the given extension.
 */
#include "chat/conversation/ChatFileName.h"

#include <QDateTime>
#include <QUuid>

namespace kerav {

QString ChatFileName::make(const QString &extension)
{
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    // The first 12 hex digits precede the UUID's version digit.
    const QString random = QUuid::createUuid().toString(QUuid::Id128).left(12);
    return QStringLiteral("%1-%2.%3").arg(time, random, extension);
}

} // namespace kerav
