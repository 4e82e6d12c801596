/*
 * Serves pages and thumbnail views from a list of entries: an entry's address becomes a URL in
 * urlOf() and goes to the shared image loader with a placeholder.
 */
#include "ui/photo/WebPhotoDataSource.h"

#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "ui/photo/PhotoPageView.h"

namespace kerav {

QPixmap WebPhotoDataSource::placeholder()
{
    return ImageRegistry::image(QStringLiteral("photoDefault.png"));
}

QUrl WebPhotoDataSource::urlOf(const QVariant &address)
{
    if (address.canConvert<QUrl>() && address.typeId() == QMetaType::QUrl)
        return address.toUrl();
    const QString text = address.toString();
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(text);
    return QUrl(text);
}

void WebPhotoDataSource::loadImage(const QUrl &url, ImageView *view)
{
    loadImage(url, view, placeholder());
}

void WebPhotoDataSource::loadImage(const QUrl &url, ImageView *view, const QPixmap &placeholder)
{
    ImageLoader::shared().loadInto(view, url, placeholder);
}

bool WebPhotoDataSource::imageAtIndex(qint64 index, PhotoPageView *photoView)
{
    if (!photoView)
        return true;
    // A missing entry still answers true: on false the viewer would set the other overload's null
    // picture over the placeholder.
    if (index < 0 || index >= images_.size() || images_.at(index).isEmpty()) {
        photoView->imageView()->setImage(placeholder());
        return true;
    }
    loadImage(urlOf(images_.at(index).first()), photoView->imageView());
    return true;
}

void WebPhotoDataSource::thumbImageAtIndex(qint64 index, ImageView *thumbView)
{
    // Without a thumbnail address the view keeps what it shows.
    if (index < 0 || index >= images_.size() || images_.at(index).size() < 2)
        return;
    loadImage(urlOf(images_.at(index).at(1)), thumbView);
}

} // namespace kerav
