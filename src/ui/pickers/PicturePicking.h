#pragma once

#include "platform/picker/ImagePicker.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace kerav::PicturePicking {

// Presents a picker of source over the window of `over` unless the one in
// slot is still out: the pictures go to picked (unless `owner` has gone by
// then), a failure's text comes as a tip, and the picker goes whichever way
// it ends. The one way a screen takes pictures.
void present(QPointer<ImagePicker> &slot, QObject *owner, QWidget *over, ImagePicker::SourceType source,
             bool several, std::function<void(const PickedImageList &images)> picked);
// The same for a host that is both the owner and the widget it is over.
void present(QPointer<ImagePicker> &slot, QWidget *host, ImagePicker::SourceType source, bool several,
             std::function<void(const PickedImageList &images)> picked);

// The same for one video of the library, opening on folder: its file goes
// to picked.
void presentVideo(QPointer<ImagePicker> &slot, QWidget *host, const QString &folder,
                  std::function<void(const QString &file)> picked);

} // namespace kerav::PicturePicking
