// The picture panel of the comment bar: camera and album, the thumbnail
// strip, preview and removal.
#include "core/CommonDate.h"
#include "core/image/ResizeImage.h"
#include "core/model/AttachmentVo.h"
#include "platform/PhotoLibrary.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/Views.h"
#include "share/detail/SimpleToolBar.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/pickers/PicturePicking.h"

#include <QDir>
#include <QFile>

namespace kerav {

namespace {

// Made when shown, not as the library loads.
QString limitTip()
{
    return QStringLiteral("最多选择%1张照片").arg(SimpleToolBar::kMaxPictures);
}

} // namespace

// Shrinks only when both sides are over 1200, and then to a width of 1024 with the height in
// proportion: 4000 x 3000 becomes 1024 x 768, and 3000 x 4000 becomes 1024 x 1365. A long strip of
// 1000 x 5000 keeps its pixels, because one side is within the bound.
QSize SimpleToolBar::pictureTargetSize(const QSize &pixels)
{
    if (pixels.width() > 1200 && pixels.height() > 1200)
        return QSize(1024, qRound(double(pixels.height()) * 1024 / pixels.width()));
    return pixels;
}

// Scales the picture, saves it as a JPEG in the temp folder and describes that file in a new
// attachment of type 0, the only type previewOrRemove will preview. Null comes back for a null
// image or a failed save, and the thumbnail is then left untouched, so callers append nothing.
std::shared_ptr<AttachmentVo> SimpleToolBar::writePicture(const QImage &image, qint64 number,
                                                          QPixmap *thumbnail)
{
    if (image.isNull())
        return nullptr;
    const QImage scaled = ResizeImage::imageWithImage(image, QSizeF(pictureTargetSize(image.size())));
    const QDir folder(Utils::getTempPath());
    // Every picture gets its own file, even two within one second.
    QString path = folder.filePath(Common::createImageNameByDateTimeAndPara(number));
    // Steps by 100 until the name is free: with number 2 taken it tries 102, then 202.
    for (qint64 n = number + 100; QFile::exists(path); n += 100)
        path = folder.filePath(Common::createImageNameByDateTimeAndPara(n));
    if (!scaled.save(path, "JPEG", 80))
        return nullptr;
    auto attachment = std::make_shared<AttachmentVo>();
    attachment->nAttachType = 0;
    attachment->strAttachLocalPath = path;
    if (thumbnail)
        *thumbnail = QPixmap::fromImage(scaled);
    return attachment;
}

// The delegate's host goes first and theSuperView is the fallback. Both can be missing, so the
// result may be null.
QWidget *SimpleToolBar::hostView() const
{
    QWidget *host = delegateFaceToolBar ? delegateFaceToolBar->toolBarHost() : nullptr;
    return host ? host : theSuperView.data();
}

void SimpleToolBar::cameraButton(Button *)
{
    // Pictures still being saved or decoded hold a place too; counting attachList alone would let
    // quick taps go past the limit.
    if (attachList.size() + m_picturesArriving >= kMaxPictures) {
        Common::bubbleTip(limitTip(), hostView());
        return;
    }
    if (!ImagePicker::cameraOrTell())
        return;
    PicturePicking::present(m_picker, this, hostView(), ImagePicker::SourceTypeCamera, false,
                            [this](const PickedImageList &images) {
                                for (const PickedImage &picked : images)
                                    cameraPictureTaken(picked.image);
                            });
}

// Runs once for each picture taken and tests the limit again, since places may have filled after
// the picker opened. The picture goes to the photo library first and is then attached from there
// through addAssetToAttachmentVo.
void SimpleToolBar::cameraPictureTaken(const QImage &image)
{
    if (attachList.size() + m_picturesArriving >= kMaxPictures) {
        Common::tipAlert(QStringLiteral("最大允许上传照片个数为9个。"), QStringLiteral("提示"));
        return;
    }
    ++m_picturesArriving;
    PhotoLibrary::saveImage(
        image,
        [this](bool saved, const QString &error) {
            // Given back on failure as well, or a failed save would hold its place for good. On
            // success addAssetToAttachmentVo takes the place again within this same callback.
            --m_picturesArriving;
            if (!saved) {
                Common::tipAlert(error);
                return;
            }
            // The last entry is taken to be the photo just saved; with an empty list nothing is
            // attached.
            const QStringList photos = PhotoLibrary::photos();
            if (!photos.isEmpty())
                addAssetToAttachmentVo(photos.last());
        },
        this);
}

void SimpleToolBar::photoButton(Button *)
{
    if (attachList.size() + m_picturesArriving >= kMaxPictures) {
        Common::bubbleTip(limitTip(), hostView());
        return;
    }
    PicturePicking::present(m_picker, this, hostView(), ImagePicker::SourceTypePhotoLibrary, true,
                            [this](const PickedImageList &images) { albumPicked(images); });
}

void SimpleToolBar::albumPicked(const PickedImageList &images)
{
    // The pictures attached so far stay, the new ones join them up to the
    // limit, each written from the picker's own decode: a large photo is
    // not read again here.
    QStringList chosen = aryAssets;
    // Remembered so that the tip shows once after the loop. With two places left and four new
    // pictures, the first two are taken, and the third sets this and ends the loop.
    bool refused = false;
    for (const PickedImage &picked : images) {
        // Comes before the limit test, so picking an attached picture again on a full panel is
        // skipped without a tip.
        if (picked.path.isEmpty() || chosen.contains(picked.path))
            continue;
        // chosen starts as long as attachList and grows with the pictures handled here, while
        // those sent to addAssetToAttachmentVo count as arriving, so each is counted once.
        if (chosen.size() + m_picturesArriving >= kMaxPictures) {
            refused = true;
            break;
        }
        // Without a decode from the picker the file has to be read after all.
        if (picked.image.isNull()) {
            addAssetToAttachmentVo(picked.path);
            continue;
        }
        chosen.append(picked.path);
        QPixmap thumbnail;
        if (const auto attachment = writePicture(picked.image, attachList.size(), &thumbnail))
            appendPicture(attachment, thumbnail, picked.path);
    }
    if (refused)
        Common::bubbleTip(limitTip(), hostView());
}

void SimpleToolBar::addAssetToAttachmentVo(const QString &asset)
{
    // Arriving until its decode is in, so that the limit counts it meanwhile.
    ++m_picturesArriving;
    // Pictures are appended in the order their decodes come in. A null image makes writePicture
    // return null: the place is free again and nothing is attached.
    ImageDecode::runOwnFile(this, asset, {}, [this, asset](const QImage &image) {
        --m_picturesArriving;
        QPixmap thumbnail;
        if (const auto attachment = writePicture(image, 0, &thumbnail))
            appendPicture(attachment, thumbnail, asset);
    });
}

// Attaches an existing file as it is: no limit test, no scaling, no copy. Removing the picture
// later deletes the file at this path. A type other than 0 can be removed but not previewed.
void SimpleToolBar::addAttachmentWithPath(const QString &path, const QImage &image, qint32 type)
{
    auto attachment = std::make_shared<AttachmentVo>();
    attachment->nAttachType = type;
    attachment->strAttachLocalPath = path;
    // No asset: an empty entry keeps the two lists in step.
    appendPicture(attachment, QPixmap::fromImage(image), QString());
}

void SimpleToolBar::appendPicture(const std::shared_ptr<AttachmentVo> &attachment, const QPixmap &thumbnail,
                                  const QString &asset)
{
    // The index is the list's size before the append, so it equals the place the attachment is
    // about to get: with three attached, the new one gets 3. previewOrRemove relies on tags
    // matching places in attachList.
    toolView->addImageToContent(thumbnail, unsigned(attachList.size()),
                                [this](Button *button) { previewButton(button); });
    attachList.append(attachment);
    aryAssets.append(asset);
}

void SimpleToolBar::previewButton(Button *sender)
{
    if (!sender)
        return;
    previewedButton = sender;
    // Captured by value with the sheet, whose answer comes later; previewOrRemove compares it with
    // the button's tag at that time.
    const int tag = Views::tag(sender);
    auto *sheet = new AlertView(QString(), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("预览"), QStringLiteral("移除")});
    sheet->setObjectName(QStringLiteral("PictureSheet"));
    // Index 0 is the cancel button.
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [this, tag](int index) {
        // Shifts past the cancel button: preview arrives as 0 and remove as 1.
        if (index > 0)
            previewOrRemove(tag, index - 1);
    });
    sheet->show(hostView() ? hostView()->window() : nullptr);
}

void SimpleToolBar::previewOrRemove(int tag, int buttonIndex)
{
    // The strip may have changed while the sheet was open, so the button must still be there,
    // carry the same tag and point inside the list.
    if (!previewedButton || Views::tag(previewedButton) != tag || tag < 0 || tag >= attachList.size())
        return;
    // A copy of the shared pointer, so the attachment outlives its removal from the list below.
    const auto picture = attachList.at(tag);
    if (buttonIndex == 1) {
        if (picture->strAttachLocalPath.isEmpty())
            return;
        QFile::remove(picture->strAttachLocalPath);
        // Both lists and the strip lose the same place; leaving one out would make later tags
        // point at the wrong picture.
        attachList.removeAt(tag);
        if (tag < aryAssets.size())
            aryAssets.removeAt(tag);
        deleteSubView(tag);
        return;
    }
    if (buttonIndex != 0 || picture->nAttachType != 0)
        return;
    QList<QVariantList> images;
    qsizetype start = 0;
    // Entries without a path are left out, so the start is counted in images and not taken from
    // the tag: with paths a, none, c and tag 2, it is 1.
    for (qsizetype i = 0; i < attachList.size(); ++i) {
        const QString path = attachList.at(i)->strAttachLocalPath;
        if (path.isEmpty())
            continue;
        if (i == tag)
            start = images.size();
        images.append(QVariantList{path, path});
    }
    if (!images.isEmpty())
        emit picturesRequested(images, start);
}

void SimpleToolBar::deleteSubView(int index)
{
    toolView->deleteSubView(unsigned(index));
}

} // namespace kerav
