#pragma once

#include "platform/picker/PickedImage.h"

#include <QObject>
#include <QPointer>

namespace kerav {

class ImagePicker;

// The card pages' way to a photo: "图片上传" asks "拍照", "用户相册" or
// "取消", then the picker of the chosen source; the photo comes as
// photoTaken, a camera's shot kept in the photo library first.
class CardPhotoPicker : public QObject
{
    Q_OBJECT
public:
    explicit CardPhotoPicker(QWidget *host);

    void ask();
    // What the picker hands over: nothing for no picture.
    void take(const PickedImage &picked);

signals:
    void photoTaken(const QImage &photo);

private:
    void present(int sourceType);

    QWidget *m_host;
    QPointer<ImagePicker> m_picker;
};

} // namespace kerav
