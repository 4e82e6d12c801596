#pragma once

#include <QString>

namespace kerav {

// The device id of the analytics library: a random UUID in its canonical
// upper-case form, kept in the keychain (service "com.quarlen.mob.analytics",
// account "ma_uuid") so that it stays the same across launches.
class MAUUID
{
public:
    // The kept id, creating and keeping a new one when there is none (or the
    // item holds the empty text). While the keychain can be neither read nor
    // written every call makes a new id.
    static QString uuid();

    static const QString kService;
    static const QString kAccount;
};

} // namespace kerav
