#pragma once

#include "platform/picker/ImagePicker.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace kerav::PicturePicking {

// Presents a picker of source over host's window unless the one in slot is
// still out: the pictures go to picked, a failure's text comes as a tip, and
// the picker goes whichever way it ends.
void present(QPointer<ImagePicker> &slot, QWidget *host, ImagePicker::SourceType source, bool several,
             std::function<void(const PickedImageList &images)> picked);

} // namespace kerav::PicturePicking
