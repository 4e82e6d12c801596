/*
 * Asks for a photo source in a sheet, runs the picker for it and passes on the first picture. ask
 * leads to present and present to take, which is public so that a picture can also enter there
 * directly. A cancel or an empty pick ends the path without a signal.
 */
#include "activity/card/CardPhotoPicker.h"

#include "core/CommonImage.h"
#include "platform/PhotoLibrary.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/pickers/PicturePicking.h"

#include <QApplication>
#include <QWidget>

namespace kerav {

// The host is also the QObject parent, so this object is deleted with it and m_host does not
// outlive the widget.
CardPhotoPicker::CardPhotoPicker(QWidget *host) : QObject(host), m_host(host)
{}

void CardPhotoPicker::ask()
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    auto *sheet = new AlertView(QStringLiteral("图片上传"), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("拍照"), QStringLiteral("用户相册")});
    sheet->setObjectName(QStringLiteral("CardPhotoSheet"));
    QPointer<CardPhotoPicker> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        if (!self)
            return;
        // The cancel button is 0.
        if (index == 1 && ImagePicker::cameraOrTell())
            self->present(ImagePicker::SourceTypeCamera);
        else if (index == 2)
            self->present(ImagePicker::SourceTypePhotoLibrary);
    });
    // The sheet is shown on the host's whole window, not on the host alone.
    sheet->show(m_host->window());
}

void CardPhotoPicker::present(int sourceType)
{
    PicturePicking::present(m_picker, this, m_host, ImagePicker::SourceType(sourceType), false,
                            [this](const PickedImageList &images) {
                                if (!images.isEmpty())
                                    take(images.first());
                            });
}

void CardPhotoPicker::take(const PickedImage &picked)
{
    if (picked.image.isNull())
        return;
    // The library gets the shot passed through rotateImage, while the signal carries the picture
    // as it was picked. Pictures from the album are not saved again.
    if (picked.fromCamera)
        PhotoLibrary::saveImage(Common::rotateImage(picked.image), {}, m_host);
    emit photoTaken(picked.image);
}

} // namespace kerav
