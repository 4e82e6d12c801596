#pragma once

#include <QFileDevice>
#include <QString>

namespace kerav {

// The app's folders: Documents, Caches and tmp under one root. The root is
// $KERAV_HOME when set, else the platform's app-data location; tests point it
// at a temporary folder. Everything the app keeps there is its user's alone:
// folders 0700 and files 0600, whatever the umask.
class AppFolders
{
public:
    static constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    static constexpr QFileDevice::Permissions kPrivateFolder = kPrivateFile | QFileDevice::ExeOwner;

    static QString root();
    static void setRoot(const QString &path);

    static QString documents();
    static QString caches();
    static QString tmp();

    // Creates the root and the three folders; answers false when one is missing.
    // The app's own folders are made private even when they already exist.
    static bool ensure();
    // Creates the folder and its missing parents, each made private;
    // answers whether the folder exists.
    static bool makePrivatePath(const QString &path);
    // Makes an existing file readable and writable by its owner only.
    static bool makePrivateFile(const QString &path);
    // Whether an existing file or folder lies under the root.
    static bool holds(const QString &path);
    // Joins a relative path to the documents folder.
    static QString inDocuments(const QString &relative);
};

} // namespace kerav
