#pragma once

#include "platform/picker/PickedImage.h"

#include <QObject>
#include <QPointer>

namespace kerav {

class ImagePicker;

// The card pages' way to a photo: "图片上传" asks "拍照", "用户相册" or
// "取消", then the picker of the chosen source; the photo comes as picked.
class CardPhotoPicker : public QObject
{
    Q_OBJECT
public:
    explicit CardPhotoPicker(QWidget *host);

    void ask();

signals:
    void picked(const kerav::PickedImage &image);

private:
    void present(int sourceType);

    QWidget *m_host;
    QPointer<ImagePicker> m_picker;
};

} // namespace kerav
