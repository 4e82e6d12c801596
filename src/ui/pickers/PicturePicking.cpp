/*
 * Runs at most one image picker per slot. The public functions return early while the slot's
 * picker exists; otherwise they configure a new one and pass it to presentPicker, which fills the
 * slot, connects the endings and presents it. Picking, cancelling and failing each schedule the
 * picker's deletion, which empties the QPointer slot and lets the next call through.
 */
#include "ui/pickers/PicturePicking.h"

#include "ui/alerts/CommonAlerts.h"

#include <QWidget>

namespace kerav::PicturePicking {

namespace {

void presentPicker(QPointer<ImagePicker> &slot, ImagePicker *picker, QObject *owner, QWidget *over,
                   std::function<void(const PickedImageList &images)> picked)
{
    slot = picker;
    // With owner as the context, Qt drops the connection when owner is destroyed, so picked cannot
    // run for a dead screen.
    QObject::connect(picker, &ImagePicker::didFinishPicking, owner,
                     [picker, picked = std::move(picked)](const PickedImageList &images) {
                         picked(images);
                         // The picker is still emitting this signal, so its deletion waits for the
                         // event loop.
                         picker->deleteLater();
                     });
    QObject::connect(picker, &ImagePicker::imagePickerControllerDidCancel, picker, &QObject::deleteLater);
    QObject::connect(picker, &ImagePicker::didFail, owner, [picker](const QString &message) {
        Common::tipAlert(message);
        picker->deleteLater();
    });
    picker->present(over->window());
}

} // namespace

void present(QPointer<ImagePicker> &slot, QObject *owner, QWidget *over, ImagePicker::SourceType source,
             bool several, std::function<void(const PickedImageList &images)> picked)
{
    if (slot)
        return;
    auto *picker = new ImagePicker(owner);
    picker->sourceType = source;
    picker->allowsMultipleSelection = several;
    presentPicker(slot, picker, owner, over, std::move(picked));
}

void present(QPointer<ImagePicker> &slot, QWidget *host, ImagePicker::SourceType source, bool several,
             std::function<void(const PickedImageList &images)> picked)
{
    present(slot, host, host, source, several, std::move(picked));
}

void presentVideo(QPointer<ImagePicker> &slot, QWidget *host, const QString &folder,
                  std::function<void(const QString &file)> picked)
{
    if (slot)
        return;
    auto *picker = new ImagePicker(host);
    picker->mediaType = ImagePicker::MediaTypeMovie;
    picker->folder = folder;
    // An empty result never reaches picked, and of several videos just the first one's path does.
    presentPicker(slot, picker, host, host, [picked = std::move(picked)](const PickedImageList &videos) {
        if (!videos.isEmpty())
            picked(videos.first().path);
    });
}

} // namespace kerav::PicturePicking
