#pragma once

#include <QString>

namespace kerav {

// Generic-password items kept by service and account, the stand-in for the
// phone's keychain. Items live in one file under the app root that only its
// owner may read or write (the folder too); every call reads the file afresh,
// so two processes on one root see the same items.
class Keychain
{
public:
    // The password of the item; a null string when there is none or the file
    // cannot be read (ok, when given, tells the two apart).
    static QString passwordForService(const QString &service, const QString &account, bool *ok = nullptr);
    // Creates or replaces the item; answers false when it could not be written.
    static bool setPassword(const QString &password, const QString &service, const QString &account);
    // Removes the item; answers true also when there was none.
    static bool deletePasswordForService(const QString &service, const QString &account);

    // Path of the backing file (follows the app root).
    static QString filePath();
};

} // namespace kerav
