#pragma once

#include "ui/photo/PhotoPagerDataSource.h"

#include <QList>
#include <QUrl>
#include <QVariantList>

class QLabel;

namespace kerav {

class ImageView;

// The photo viewer's data source that callers fill: one entry per picture,
// each a list whose first element is the picture's address (a QUrl or an
// address text; local pictures as file URLs) and whose optional second
// element is a thumbnail address.
class WebPhotoDataSource : public PhotoPagerDataSource
{
public:
    WebPhotoDataSource() = default;
    explicit WebPhotoDataSource(const QList<QVariantList> &images) : images_(images) {}

    void setImages_(const QList<QVariantList> &images) { images_ = images; }
    const QList<QVariantList> &images() const { return images_; }

    qint64 numberOfPhotos() const override { return images_.size(); }
    bool imageAtIndex(qint64 index, PhotoPageView *photoView) override;
    using PhotoPagerDataSource::imageAtIndex;
    // The thumbnail of the entry into the view; the viewer does not ask.
    void thumbImageAtIndex(qint64 index, ImageView *thumbView);

    // The placeholder shown until a picture arrives (and kept on failure).
    static QPixmap placeholder();
    // Loads the address into the view: the placeholder at once, the picture
    // when it arrives. Local files load before this returns.
    static void loadImage(const QUrl &url, ImageView *view);
    static void loadImage(const QUrl &url, ImageView *view, const QPixmap &placeholder);
    static QUrl urlOf(const QVariant &address);

private:
    QList<QVariantList> images_;
};

} // namespace kerav
