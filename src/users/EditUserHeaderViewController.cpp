/*
 * Shows the current user's picture on a black page and replaces it through a chain of asynchronous
 * steps. The right bar item opens a sheet, the chosen source opens a picker, and the picked photo
 * is squared, written to a temporary file and sent. A successful answer updates the screen and
 * userVo and sets bNeedRefresh. That flag is what backForePage reads on the way out to update the
 * settings row and post the notification, so a visit without a change posts nothing.
 */
#include "users/EditUserHeaderViewController.h"

#include "core/CommonImage.h"
#include "core/CommonSession.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/NotificationCenter.h"
#include "platform/PhotoLibrary.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "users/ProfileImagePrep.h"

#include <QEvent>
#include <QJsonObject>

namespace kerav {

EditUserHeaderViewController::EditUserHeaderViewController(QWidget *parent) : CommonViewController(parent)
{
    // Set before viewDidLoad runs, which puts in a left item of its own.
    isNeedBackItem = false;
}

EditUserHeaderViewController::~EditUserHeaderViewController() = default;

void EditUserHeaderViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    bNeedRefresh = false;
    // Read once here: the upload sends this record's id and its answer is written back into the
    // same record.
    userVo = Common::getCurrentUserVo();
    setTitle(QStringLiteral("个人头像"));
    navigationItem()->setLeftBarButtonItem(leftBtnItemWithTitle(QStringLiteral("取消")));
    navigationItem()->setRightBarButtonItem(rightBtnItemWithImage(QStringLiteral("nav_btn_more")));
    Views::setBackgroundColor(this, Qt::black);
    scrollViewHeader = Views::makeView(this, QRectF(rect()), QColor(Qt::black));
    imgViewHeader = new ImageView(scrollViewHeader);
    imgViewHeader->setContentMode(ImageView::ScaleAspectFit);
    // Double clicks on the image go to the image view, not to this page, so they are caught
    // through eventFilter.
    imgViewHeader->installEventFilter(this);
    // userVo may be null; the loader then gets an empty URL along with the default image.
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(userVo ? userVo->strMaxHeadImageURL : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_image")));
    layoutPicture();
}

void EditUserHeaderViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutPicture();
}

// Scales the image view about the page's centre. On a 400 x 600 page with zoomScale 2 the size is
// 800 x 1200 and the origin (-200, -300), so equal parts hang over on opposite sides.
void EditUserHeaderViewController::layoutPicture()
{
    // A resize can arrive before viewDidLoad has made the views. The image view is made right
    // after scrollViewHeader, so one test covers both.
    if (!scrollViewHeader)
        return;
    scrollViewHeader->setGeometry(rect());
    const QSizeF size = QSizeF(rect().size()) * zoomScale;
    const QPointF origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    imgViewHeader->setGeometry(QRectF(origin, size).toRect());
}

bool EditUserHeaderViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgViewHeader && event->type() == QEvent::MouseButtonDblClick) {
        tapDoubleHeaderImage();
        // True ends the event here, so the image view does not handle the double click as well.
        return true;
    }
    return CommonViewController::eventFilter(watched, event);
}

void EditUserHeaderViewController::tapDoubleHeaderImage()
{
    // Toggles between 1 and 2; resizing the page keeps the current zoom, since layoutPicture reads
    // it each time.
    zoomScale = zoomScale > 1 ? 1 : 2;
    layoutPicture();
}

void EditUserHeaderViewController::righBarClick()
{
    auto *sheet = new AlertView(QStringLiteral("修改头像"), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("拍照"), QStringLiteral("从手机相册选择")});
    QPointer<EditUserHeaderViewController> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self](int index) {
        // The cancel button is 0 here; the choices count from "拍照".
        if (self)
            self->actionSheetClickedButtonAtIndex(index - 1);
    });
    sheet->show(window());
}

// Takes 0 for the camera and 1 for the library. Cancel arrives as -1 and returns, and so does 0 on
// a device without a camera, without a message.
void EditUserHeaderViewController::actionSheetClickedButtonAtIndex(int buttonIndex)
{
    ImagePicker::SourceType source;
    if (buttonIndex == 0 && ImagePicker::isSourceTypeAvailable(ImagePicker::SourceTypeCamera))
        source = ImagePicker::SourceTypeCamera;
    else if (buttonIndex == 1)
        source = ImagePicker::SourceTypePhotoLibrary;
    else
        return;
    // A picker from an earlier choice is a child of this page and would otherwise stay until the
    // page goes. deleteLater leaves its destruction to the event loop.
    if (m_picker)
        m_picker->deleteLater();
    m_picker = new ImagePicker(this);
    // The source has to be set before present, which opens the picker.
    m_picker->sourceType = source;
    connect(m_picker, &ImagePicker::didFinishPicking, this,
            &EditUserHeaderViewController::imagePickerDidFinishPicking);
    connect(m_picker, &ImagePicker::didFail, this, [](const QString &message) { Common::tipAlert(message); });
    m_picker->present(window());
}

// Uses just the first picture of the list; an empty list changes nothing.
void EditUserHeaderViewController::imagePickerDidFinishPicking(const PickedImageList &images)
{
    if (images.isEmpty())
        return;
    const PickedImage &picked = images.first();
    // A photo picked from the library is already there, so only a camera shot is saved to it.
    if (picked.fromCamera)
        PhotoLibrary::saveImage(Common::rotateImage(picked.image, ImageOrientation::Up), {}, this);
    const QImage square = ProfileImagePrep::squareImage(picked.image, ProfileImagePrep::kAvatarSide);
    const QString path = ProfileImagePrep::writeToTempFile(ProfileImagePrep::jpegData(square));
    // An empty path is how a failed write shows, and nothing is sent then.
    if (path.isEmpty()) {
        Common::tipAlert(QStringLiteral("图片保存失败，请重试"));
        return;
    }
    completeUpateHeaderImage(path);
}

// Sends the file's path with the user's id. The page keeps its old picture and addresses until the
// answer succeeds, so a failure needs no undoing.
void EditUserHeaderViewController::completeUpateHeaderImage(const QString &path)
{
    if (!userVo)
        return;
    const QJsonObject dictionary{{QStringLiteral("id"), userVo->strUserID},
                                 {QStringLiteral("HeaderImagePath"), path}};
    Common::showProgressView(QString(), this, false);
    ServerProvider::updateUserInfoByDictionary(dictionary, guarded(this, [this, path](auto info) {
                                                   Common::hideProgressView(this);
                                                   if (!info->bSuccess) {
                                                       Common::tipAlert(info->strErrorMsg);
                                                       return;
                                                   }
                                                   // The load begun in viewDidLoad may still be running
                                                   // and could put the old picture over the new one if
                                                   // it ended later.
                                                   ImageLoader::shared().cancel(imgViewHeader);
                                                   imgViewHeader->setImage(QPixmap(path));
                                                   Common::bubbleTip(QStringLiteral("头像更新成功"), this);
                                                   // The answer carries two addresses: data for the
                                                   // head image and data2 for the larger one this page
                                                   // loads.
                                                   userVo->strHeadImageURL = info->data.toString();
                                                   userVo->strMaxHeadImageURL = info->data2.toString();
                                                   bNeedRefresh = true;
                                                   // The new picture stays: the left item says so.
                                                   if (leftBtnItem())
                                                       leftBtnItem()->setTitle(QStringLiteral("完成"));
                                               }));
}

// The row gets its new address before the notification goes out, so an observer reading the row
// finds the current value. Clearing the flag keeps a second call from posting again.
void EditUserHeaderViewController::backForePage()
{
    if (bNeedRefresh) {
        if (menuVo && userVo)
            menuVo->strValue = userVo->strHeadImageURL;
        NotificationCenter::defaultCenter().postNotification(QStringLiteral("RefreshUserDetail"));
        bNeedRefresh = false;
    }
    CommonViewController::backForePage();
}

} // namespace kerav
