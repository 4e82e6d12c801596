/*
 * Shows the signed-in user's picture and lets it be zoomed, moved and replaced. Mouse, wheel and
 * touch events on the picture and its container come through eventFilter(), which changes the
 * scale or the offset; layoutPicture() then turns m_shownScale and m_zoomOffset into the picture's
 * geometry. m_zoomScale is the scale aimed at, and m_shownScale differs from it only around a
 * double tap's animation. A replacement goes from the action sheet through the picker to the
 * model, whose pictureChanged signal brings the new file back for display.
 */
#include "users/edit/EditUserHeaderViewController.h"

#include "core/CommonImage.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/PhotoLibrary.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/pickers/PicturePicking.h"
#include "users/edit/EditUserHeaderModel.h"

#include <QEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kerav {

// The model is made here and not in viewDidLoad(), so that setMenuVo() can hand it a row before
// the screen loads.
EditUserHeaderViewController::EditUserHeaderViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new EditUserHeaderModel(this))
{
    setIsNeedBackItem(false);
    followModelCalls(m_model, this);
    connect(m_model, &EditUserHeaderModel::pictureChanged, this, [this](const QString &path) {
        // The load begun in viewDidLoad() may still be running; it is cancelled first so that it
        // does not put the old picture over the new one.
        ImageLoader::shared().cancel(imgViewHeader);
        ImageDecode::runOwnFile(imgViewHeader, path, {}, [this](const QImage &image) {
            imgViewHeader->setImage(QPixmap::fromImage(image));
        });
        Common::bubbleTip(QStringLiteral("头像更新成功"), this);
        // The new picture stays: the left item says so.
        if (leftBtnItem())
            leftBtnItem()->setTitle(QStringLiteral("完成"));
    });
}

std::shared_ptr<UserEditVo> EditUserHeaderViewController::menuVo() const
{
    return m_model->row();
}

void EditUserHeaderViewController::setMenuVo(std::shared_ptr<UserEditVo> row)
{
    m_model->setRow(std::move(row));
}

EditUserHeaderViewController::~EditUserHeaderViewController() = default;

void EditUserHeaderViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // start() runs before user() is asked. The user may be null, and then the loader gets an empty
    // URL next to the default image.
    m_model->start();
    const auto userVo = m_model->user();
    setTitle(QStringLiteral("个人头像"));
    navigationItem()->setLeftBarButtonItem(leftBtnItemWithTitle(QStringLiteral("取消")));
    navigationItem()->setRightBarButtonItem(rightBtnItemWithImage(QStringLiteral("nav_btn_more")));
    Views::setBackgroundColor(this, FixedColors::kMediaGround);
    scrollViewHeader = Views::makeView(this, QRectF(rect()), FixedColors::kMediaGround);
    scrollViewHeader->setObjectName(QStringLiteral("scrollViewHeader"));
    imgViewHeader = new ImageView(scrollViewHeader);
    imgViewHeader->setObjectName(QStringLiteral("imgViewHeader"));
    imgViewHeader->setContentMode(ImageView::ScaleAspectFit);
    for (QWidget *view : {scrollViewHeader, static_cast<QWidget *>(imgViewHeader)}) {
        view->setAttribute(Qt::WA_AcceptTouchEvents);
        view->installEventFilter(this);
    }
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(userVo ? userVo->strMaxHeadImageURL : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_image")));
    layoutPicture();
}

void EditUserHeaderViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutPicture();
}

// Centres the picture at its shown scale, then adds the offset. In a 400 x 800 view at scale 2 the
// size is 800 x 1600, the origin (-200, -400) and the offset limited to 200 across and 400 down
// either way, so an edge can reach the view's border but not come inside it. At scale 1 both
// limits are 0 and the picture sits in the middle.
void EditUserHeaderViewController::layoutPicture()
{
    // A resize can arrive before viewDidLoad() has made the views.
    if (!scrollViewHeader)
        return;
    scrollViewHeader->setGeometry(rect());
    const QSizeF size = QSizeF(rect().size()) * m_shownScale;
    // A zoomed picture moves only as far as it still covers the view.
    const double maxX = std::max(0.0, (size.width() - width()) / 2);
    const double maxY = std::max(0.0, (size.height() - height()) / 2);
    m_zoomOffset =
        QPointF(std::clamp(m_zoomOffset.x(), -maxX, maxX), std::clamp(m_zoomOffset.y(), -maxY, maxY));
    const QPointF origin((width() - size.width()) / 2, (height() - size.height()) / 2);
    imgViewHeader->setGeometry(QRectF(origin + m_zoomOffset, size).toRect());
}

// Jumps to a scale without animation, for the pinch and the wheel. A running animation is stopped
// first, as its next step would overwrite m_shownScale and the offset.
void EditUserHeaderViewController::setZoomScale(double scale)
{
    if (m_zoomAnimation)
        m_zoomAnimation->stop();
    m_zoomScale = std::clamp(scale, kMinimumZoomScale, kMaximumZoomScale);
    m_shownScale = m_zoomScale;
    layoutPicture();
}

bool EditUserHeaderViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != imgViewHeader && watched != scrollViewHeader)
        return CommonViewController::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        tapDoubleHeaderImage();
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touchEvent(static_cast<QTouchEvent *>(event));
    case QEvent::Wheel: {
        // Ctrl+wheel is the desktop's pinch.
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            break;
        // The factor is exponential, so equal turns up and down cancel out until a limit is met: a
        // usual notch of 120 gives 2^0.25, about 1.19, and four notches double the scale.
        setZoomScale(m_zoomScale * std::pow(2.0, wheel->angleDelta().y() / 480.0));
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_dragFrom = mouse->globalPosition();
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton) || m_zoomScale <= 1)
            break;
        // Adds the step since the last move. Positions are global because the picture moves under
        // the pointer, and local ones would shift with it.
        m_zoomOffset += mouse->globalPosition() - m_dragFrom;
        m_dragFrom = mouse->globalPosition();
        layoutPicture();
        return true;
    }
    default:
        break;
    }
    return CommonViewController::eventFilter(watched, event);
}

bool EditUserHeaderViewController::touchEvent(QTouchEvent *event)
{
    const QList<QEventPoint> &points = event->points();
    if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel || points.size() < 2) {
        // The pinch ends: the picture keeps the scale it ended at.
        m_pinchDistance = 0;
        // A single finger's event is accepted too: Qt sends no further touch updates to a widget
        // that ignores TouchBegin, and the second finger would go unseen.
        event->accept();
        return true;
    }
    const double distance = QLineF(points[0].position(), points[1].position()).length();
    if (m_pinchDistance <= 0) {
        // At least 1, so that the division below never meets a zero and the next update finds the
        // pinch already begun.
        m_pinchDistance = std::max(distance, 1.0);
        m_pinchScale = m_zoomScale;
    } else {
        // Reckoned from the pinch's start and not from the last step, so rounding does not build
        // up: fingers 100 apart at scale 1.5 that spread to 150 give 1.5 * 150 / 100 = 2.25.
        setZoomScale(m_pinchScale * distance / m_pinchDistance);
    }
    event->accept();
    return true;
}

void EditUserHeaderViewController::tapDoubleHeaderImage()
{
    // The picture grows or shrinks to its new scale in a quarter second.
    if (m_zoomAnimation)
        m_zoomAnimation->stop();
    // The target is stored at once, so a second double tap during the animation turns back,
    // starting from the scale shown at that moment.
    m_zoomScale = m_zoomScale > 1 ? 1 : 2;
    // The offset fades evenly from this value to 0: after 125 of the 250 ms half of it is left.
    const QPointF offset = m_zoomOffset;
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(kZoomAnimationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(m_shownScale);
    animation->setEndValue(m_zoomScale);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this, animation, offset](const QVariant &value) {
                m_shownScale = value.toDouble();
                // The picture comes back to the middle on the way.
                m_zoomOffset = offset * (1 - animation->currentTime() / double(kZoomAnimationMs));
                layoutPicture();
            });
    m_zoomAnimation = animation;
    // The animation deletes itself once it stops; m_zoomAnimation is a QPointer and becomes null
    // instead of dangling.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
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

// Button 0 is the camera and 1 the library. Cancel comes in as -1 and ends in the return, as does
// 0 when cameraOrTell() gives false, so source is set whenever the picker opens.
void EditUserHeaderViewController::actionSheetClickedButtonAtIndex(int buttonIndex)
{
    ImagePicker::SourceType source;
    if (buttonIndex == 0 && ImagePicker::cameraOrTell())
        source = ImagePicker::SourceTypeCamera;
    else if (buttonIndex == 1)
        source = ImagePicker::SourceTypePhotoLibrary;
    else
        return;
    PicturePicking::present(m_picker, this, source, false,
                            [this](const PickedImageList &images) { imagePickerDidFinishPicking(images); });
}

void EditUserHeaderViewController::imagePickerDidFinishPicking(const PickedImageList &images)
{
    if (images.isEmpty())
        return;
    const PickedImage &picked = images.first();
    // A camera shot is also saved to the photo library, turned by rotateImage(); the model gets
    // the image as it was picked.
    if (picked.fromCamera)
        PhotoLibrary::saveImage(Common::rotateImage(picked.image), {}, this);
    m_model->changePicture(picked.image);
}

void EditUserHeaderViewController::completeUpateHeaderImage(const QString &path)
{
    m_model->upload(path);
}

void EditUserHeaderViewController::backForePage()
{
    // The model is told first, while this screen, which owns it, is still in place.
    m_model->leave();
    CommonViewController::backForePage();
}

} // namespace kerav
