#include "ui/pickers/PicturePicking.h"

#include "ui/alerts/CommonAlerts.h"

#include <QWidget>

namespace kerav::PicturePicking {

void present(QPointer<ImagePicker> &slot, QObject *owner, QWidget *over, ImagePicker::SourceType source,
             bool several, std::function<void(const PickedImageList &images)> picked)
{
    if (slot)
        return;
    auto *picker = new ImagePicker(owner);
    picker->sourceType = source;
    picker->allowsMultipleSelection = several;
    slot = picker;
    QObject::connect(picker, &ImagePicker::didFinishPicking, owner,
                     [picker, picked = std::move(picked)](const PickedImageList &images) {
                         picked(images);
                         picker->deleteLater();
                     });
    QObject::connect(picker, &ImagePicker::imagePickerControllerDidCancel, picker, &QObject::deleteLater);
    QObject::connect(picker, &ImagePicker::didFail, owner, [picker](const QString &message) {
        Common::tipAlert(message);
        picker->deleteLater();
    });
    picker->present(over->window());
}

void present(QPointer<ImagePicker> &slot, QWidget *host, ImagePicker::SourceType source, bool several,
             std::function<void(const PickedImageList &images)> picked)
{
    present(slot, host, host, source, several, std::move(picked));
}

} // namespace kerav::PicturePicking
