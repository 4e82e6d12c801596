#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QTextImageFormat>

#include <memory>

namespace kerav {

// A picture inside rich text that stands for an emoji face's code or a local
// picture file. It occupies one object character of the text; its format
// carries the two texts so that senders can put the face code back.
class SYTextAttachment
{
public:
    QString strFaceCHS;
    QString strImagePath;
    QImage image;
    // Where the picture sits on its line, in points: y from the baseline up
    // (a negative y lowers it below the baseline), then its size. Empty: the
    // picture's own size on the baseline.
    QRectF bounds;

    // The format of the object character that shows the picture under `name`
    // (the name the document's image resource is added under).
    QTextImageFormat toFormat(const QString &name) const;
    // The attachment an object character's format carries; null when none.
    static std::shared_ptr<SYTextAttachment> fromFormat(const QTextFormat &format);
};

} // namespace kerav
