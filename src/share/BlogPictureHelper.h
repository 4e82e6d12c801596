#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace kerav {

class BlogVo;
class TipNumLabel;

// The picture pairs the photo viewer shows for a post. Static members only.
class BlogPictureHelper
{
public:
    BlogPictureHelper() = delete;

    // The full-size address of a listed picture: every "-mid." becomes ".".
    static QString fullSizeURL(const QString &listed);
    // [full-size, listed] for each listed picture of the post, in order,
    // built on first use and kept in its aryMaxPictureUrl. A picture whose
    // addresses are not both valid URLs is skipped.
    static const QList<QStringList> &getMaxPictureUrl(BlogVo &blog);
    // The small grey count of a post's pictures over its first picture.
    static TipNumLabel *makePictureCountLabel(QWidget *picture);
};

} // namespace kerav
