#pragma once

#include <QPixmap>
#include <QString>
#include <QVariantList>

namespace kerav {

// The emoji face table: entries in display order, each a map with "image"
// (the picture's name) and "chs" (the code text, brackets included, that
// stands for the face inside message text). Loaded once from the property
// list "KeravFace" among the resources; a missing or unreadable list leaves
// the table empty.
class FaceTable
{
public:
    static inline const QString kDefaultPath = QStringLiteral(":/faces/KeravFace.plist");

    // Reads the property list (an array of dictionaries of strings).
    static QVariantList loadFaceTable(const QString &path);

    // The table, loaded from the resources on first use.
    static const QVariantList &aryFace();
    // Replaces the table (start-up loads it; tests give their own).
    static void setAryFace(const QVariantList &faces);
    // Forgets the table so that the next aryFace() loads it again.
    static void reset();

    // Index of the first entry whose code equals the text exactly, or -1.
    static int checkFaceExist(const QString &piece);

    // The face's picture by its "image" name; a null pixmap when missing.
    static QPixmap faceImage(const QString &imageName);
    static QString faceImagePath(const QString &imageName);
};

} // namespace kerav
