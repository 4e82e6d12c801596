#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QTextDocument;

namespace kerav {

// A composed body: text with pictures in it, each picture one object
// character that carries its local file, followed by a line break. Static
// members only.
class BodyDocument
{
public:
    BodyDocument() = delete;

    // The text's font: the system font at 16 points, the placeholder's too.
    static QFont textFont();
    // Makes a document a body: what is typed into it reads in textFont().
    static void prepare(QTextDocument &body);

    // Inserts the pictures at caret: picture, "\n", picture, ..., the last
    // one followed by "\n " instead; a caret within a line first gets a
    // line break, so that each picture has a line of its own. Each is `width` wide, its height in
    // proportion. Answers the caret after the last line break (before the
    // space). Each file comes with its picture as written (a file is not read
    // here); one whose picture is null is left out.
    static int insertPictures(QTextDocument &body, int caret, const QStringList &paths,
                              const QList<QImage> &pictures, double width);
    // A copy that keeps the pictures (and can draw them).
    static std::unique_ptr<QTextDocument> copy(const QTextDocument &body);
    // Replaces target's content by source's, pictures included.
    static void assign(QTextDocument &target, const QTextDocument *source);
    // No character at all; a picture counts as one.
    static bool isEmpty(const QTextDocument *body);
    // The local files of the pictures, in text order.
    static QStringList picturePaths(const QTextDocument &body);
};

} // namespace kerav
