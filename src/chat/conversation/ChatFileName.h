#pragma once

#include <QString>

namespace kerav {

// Names for the pictures and voice clips a conversation writes: the current
// time as "yyyyMMddHHmmss" and a random part, so two files made within the
// same second never share a name.
class ChatFileName
{
public:
    static QString make(const QString &extension);
};

} // namespace kerav
