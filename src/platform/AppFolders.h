#pragma once

#include <QString>

namespace kerav {

// The app's folders: Documents, Caches and tmp under one root. The root is
// $KERAV_HOME when set, else the platform's app-data location; tests point it
// at a temporary folder.
class AppFolders
{
public:
    static QString root();
    static void setRoot(const QString &path);

    static QString documents();
    static QString caches();
    static QString tmp();

    // Creates the root and the three folders; answers false when one is missing.
    static bool ensure();
    // Joins a relative path to the documents folder.
    static QString inDocuments(const QString &relative);
};

} // namespace kerav
