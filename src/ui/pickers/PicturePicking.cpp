#include "ui/pickers/PicturePicking.h"

#include "ui/alerts/CommonAlerts.h"

#include <QWidget>

namespace kerav::PicturePicking {

void present(QPointer<ImagePicker> &slot, QWidget *host, ImagePicker::SourceType source, bool several,
             std::function<void(const PickedImageList &images)> picked)
{
    if (slot)
        return;
    auto *picker = new ImagePicker(host);
    picker->sourceType = source;
    picker->allowsMultipleSelection = several;
    slot = picker;
    QObject::connect(picker, &ImagePicker::didFinishPicking, host,
                     [picker, picked = std::move(picked)](const PickedImageList &images) {
                         picked(images);
                         picker->deleteLater();
                     });
    QObject::connect(picker, &ImagePicker::imagePickerControllerDidCancel, picker, &QObject::deleteLater);
    QObject::connect(picker, &ImagePicker::didFail, host, [picker](const QString &message) {
        Common::tipAlert(message);
        picker->deleteLater();
    });
    picker->present(host->window());
}

} // namespace kerav::PicturePicking
