/*
 * Puts pictures into a rich text body and copies bodies along with their pictures. A picture has
 * two parts: an image format in the text, and a document resource holding the pixels under a name
 * made from the file path. Both must be in the same document for the picture to show.
 * insertPictures writes the two together, while copy and assign carry the resources across through
 * addPictureResources.
 */
#include "publish/share/BodyDocument.h"

#include "core/PublishBody.h"
#include "core/text/SYTextAttachment.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QUrl>

namespace kerav {

namespace {

// Pictures are named by their file, so that a copy finds them again.
QString resourceName(const QString &path)
{
    return QUrl::fromLocalFile(path).toString();
}

// Walks the pictures named in the source's text and registers each under the same name in the
// target. One without a resource in the source is skipped.
void addPictureResources(QTextDocument &target, const QTextDocument &source)
{
    QList<TextRange> ranges;
    QStringList paths;
    PublishBody::collectPictureRuns(source, ranges, paths);
    for (const QString &path : paths) {
        const QUrl name(resourceName(path));
        const QVariant picture = source.resource(QTextDocument::ImageResource, name);
        if (picture.isValid())
            target.addResource(QTextDocument::ImageResource, name, picture);
    }
}

} // namespace

QFont BodyDocument::textFont()
{
    QFont font;
    font.setPixelSize(16);
    return font;
}

void BodyDocument::prepare(QTextDocument &body)
{
    body.setDefaultFont(textFont());
}

int BodyDocument::insertPictures(QTextDocument &body, int caret, const QStringList &paths,
                                 const QList<QImage> &written, double width)
{
    QTextCursor cursor(&body);
    // characterCount() includes the final paragraph mark, so an empty body counts 1 and its only
    // valid position is 0.
    cursor.setPosition(qBound(0, caret, body.characterCount() - 1));
    // The line breaks after the pictures, and so what is typed after them,
    // keep the text's own format (its size), not the document's bare one.
    QTextCharFormat textFormat = cursor.charFormat();
    // Right after a picture the cursor carries the picture's format, which must not pass to
    // ordinary text.
    if (textFormat.isImageFormat())
        textFormat = cursor.blockCharFormat();
    // Unusable pictures are sorted out first, so that a batch with none left adds no stray line
    // break. The width test also protects the division below, and entries beyond the shorter list
    // are ignored.
    QStringList readable;
    QList<QImage> pictures;
    for (qsizetype i = 0; i < paths.size() && i < written.size(); ++i) {
        const QImage &picture = written.at(i);
        if (picture.isNull() || picture.width() <= 0)
            continue;
        readable << paths.at(i);
        pictures << picture;
    }
    // A picture shares no line with text: a line beside one would take its
    // height. Inserted within a line, it starts a line of its own.
    if (!readable.isEmpty() && !cursor.atBlockStart())
        cursor.insertText(QStringLiteral("\n"), textFormat);
    for (qsizetype i = 0; i < readable.size(); ++i) {
        const QImage &picture = pictures.at(i);
        SYTextAttachment attachment;
        attachment.strImagePath = readable.at(i);
        attachment.image = picture;
        // The height follows the picture's proportions: 1200 x 900 shown 300 wide becomes 225
        // high.
        attachment.bounds = QRectF(0, 0, width, width * picture.height() / picture.width());
        const QString name = resourceName(readable.at(i));
        body.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        cursor.insertImage(attachment.toFormat(name));
        const bool last = i == readable.size() - 1;
        cursor.insertText(QStringLiteral("\n"), textFormat);
        if (last) {
            // A space follows the last line break, and the cursor returns to before it. The caret
            // handed back thus stands at the start of the line under the picture, with the space
            // behind it.
            const int before = cursor.position();
            cursor.insertText(QStringLiteral(" "), textFormat);
            cursor.setPosition(before);
        }
    }
    // If nothing was inserted, this is the clamped caret.
    return cursor.position();
}

std::unique_ptr<QTextDocument> BodyDocument::copy(const QTextDocument &body)
{
    std::unique_ptr<QTextDocument> out(body.clone());
    out->setParent(nullptr);
    out->setDefaultFont(body.defaultFont());
    addPictureResources(*out, body);
    return out;
}

void BodyDocument::assign(QTextDocument &target, const QTextDocument *source)
{
    target.clear();
    if (!source)
        return;
    // Resources go in before the text, so the inserted pictures can be found as soon as they are
    // laid out.
    addPictureResources(target, *source);
    QTextCursor(&target).insertFragment(QTextDocumentFragment(source));
}

bool BodyDocument::isEmpty(const QTextDocument *body)
{
    // A body holding just a picture is not empty, because the picture takes up a character.
    return !body || body->isEmpty();
}

QStringList BodyDocument::picturePaths(const QTextDocument &body)
{
    QList<TextRange> ranges;
    QStringList paths;
    PublishBody::collectPictureRuns(body, ranges, paths);
    return paths;
}

} // namespace kerav
