#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

namespace kerav {

// Draws the pictures inside a rich text where their attachment's bounds put
// them: a face with bounds (0, -5, 25, 25) reaches 5 points below the
// baseline, as the phone draws it. Pictures without bounds sit on the
// baseline at their format's size.
class InlinePictureHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // Takes over the drawing of the document's pictures; once is enough.
    static void install(QTextDocument *document);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

private:
    explicit InlinePictureHandler(QObject *parent) : QObject(parent) {}
};

} // namespace kerav
