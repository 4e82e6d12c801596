#include "ui/photo/WebPhotoDataSource.h"

#include "net/NetworkAccess.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "ui/Log.h"
#include "ui/photo/PhotoPageView.h"

#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmapCache>
#include <QPointer>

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
    if (!view)
        return;
    view->setImage(placeholder);
    if (!url.isValid() || url.isEmpty())
        return;

    const QString key = QStringLiteral("photo:") + url.toString();
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        view->setImage(cached);
        return;
    }
    if (url.isLocalFile() || url.scheme() == QLatin1String("qrc")) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : QLatin1Char(':') + url.path();
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) {
            qCInfo(lcUi) << "photo unreadable:" << path << reader.errorString();
            return;
        }
        const QPixmap pixmap = QPixmap::fromImage(image);
        QPixmapCache::insert(key, pixmap);
        view->setImage(pixmap);
        return;
    }
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    QNetworkReply *reply = NetworkAccess::manager()->get(QNetworkRequest(url));
    QPointer<ImageView> target(view);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, target, key] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return;
        QImage image;
        if (!image.loadFromData(reply->readAll()))
            return;
        const QPixmap pixmap = QPixmap::fromImage(image);
        QPixmapCache::insert(key, pixmap);
        if (target)
            target->setImage(pixmap);
    });
    // The request ends with the page that waits for it.
    QObject::connect(view, &QObject::destroyed, reply, &QNetworkReply::abort);
}

bool WebPhotoDataSource::imageAtIndex(qint64 index, PhotoPageView *photoView)
{
    if (!photoView)
        return true;
    if (index < 0 || index >= images_.size() || images_.at(index).isEmpty()) {
        photoView->imageView()->setImage(placeholder());
        return true;
    }
    loadImage(urlOf(images_.at(index).first()), photoView->imageView());
    return true;
}

void WebPhotoDataSource::thumbImageAtIndex(qint64 index, ImageView *thumbView)
{
    if (index < 0 || index >= images_.size() || images_.at(index).size() < 2)
        return;
    loadImage(urlOf(images_.at(index).at(1)), thumbView);
}

} // namespace kerav
