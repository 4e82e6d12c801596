/*
 * Pairs each usable picture address of a post with its full-size form, caching the pairs on the
 * post, and builds the label for the picture count.
 */
#include "share/BlogPictureHelper.h"

#include "core/model/BlogVo.h"
#include "ui/views/TipNumLabel.h"

#include <QUrl>

namespace kerav {

namespace {

bool isAddress(const QString &text)
{
    // Strict parsing refuses malformed text, and an address without a scheme is relative, so it is
    // refused too.
    const QUrl url(text, QUrl::StrictMode);
    return !text.isEmpty() && url.isValid() && !url.isRelative();
}

} // namespace

QString BlogPictureHelper::fullSizeURL(const QString &listed)
{
    return QString(listed).replace(QLatin1String("-mid."), QLatin1String("."));
}

const QList<QStringList> &BlogPictureHelper::getMaxPictureUrl(BlogVo &blog)
{
    // An empty list also means not built yet, so a post without usable pictures is walked again on
    // each call. Once filled, the pairs don't follow later changes to aryPictureUrl.
    if (!blog.aryMaxPictureUrl.isEmpty())
        return blog.aryMaxPictureUrl;
    for (const QString &listed : blog.aryPictureUrl) {
        const QString full = fullSizeURL(listed);
        if (isAddress(full) && isAddress(listed))
            blog.aryMaxPictureUrl.append(QStringList{full, listed});
    }
    return blog.aryMaxPictureUrl;
}

TipNumLabel *BlogPictureHelper::makePictureCountLabel(QWidget *picture)
{
    auto *label = new TipNumLabel(picture);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("background-color: rgba(40,40,40,180); color: white;"
                                        " border-radius: 5px;"));
    return label;
}

} // namespace kerav
