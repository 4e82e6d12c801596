#pragma once

#include "platform/picker/ImagePicker.h"
#include "platform/picker/PickedImage.h"
#include "platform/ui/DragArbiter.h"
#include "ui/screens/CommonViewController.h"

#include <QPointF>
#include <QPointer>

class QTouchEvent;
class QVariantAnimation;

#include <memory>

namespace kerav {

class EditUserHeaderModel;
class ImagePicker;
class ImageView;
class UserEditVo;

// One's own profile picture at full size, zoomed by a double tap, a pinch or
// Ctrl+wheel and moved by dragging while zoomed, and
// replaced by a photo from the camera or the library (a centred square of
// 640 x 640). Leaving after a change tells the app once.
class EditUserHeaderViewController : public CommonViewController, public TakesDrags
{
    Q_OBJECT
public:
    explicit EditUserHeaderViewController(QWidget *parent = nullptr);
    ~EditUserHeaderViewController() override;

    static constexpr double kMinimumZoomScale = 1;
    static constexpr double kMaximumZoomScale = 3;
    static constexpr int kZoomAnimationMs = 250;

    // The settings row that opens the screen.
    std::shared_ptr<UserEditVo> menuVo() const;
    void setMenuVo(std::shared_ptr<UserEditVo> row);
    EditUserHeaderModel *model() const { return m_model; }
    ImagePicker *imagePicker() const { return m_picker; }
    // How far the picture is zoomed (where a double tap's animation goes),
    // how far it is drawn zoomed now, and how far the zoomed picture is
    // moved from the centre.
    double zoomScale() const { return m_zoomScale; }
    double shownZoomScale() const { return m_shownScale; }
    QPointF zoomOffset() const { return m_zoomOffset; }

    void righBarClick() override;
    void backForePage() override;
    void tapDoubleHeaderImage();
    void actionSheetClickedButtonAtIndex(int buttonIndex);
    void imagePickerDidFinishPicking(const PickedImageList &images);
    void completeUpateHeaderImage(const QString &path);

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    EditUserHeaderModel *m_model = nullptr;
    double m_zoomScale = 1;
    double m_shownScale = 1;
    QPointer<QVariantAnimation> m_zoomAnimation;
    QPointF m_zoomOffset;
    ImageView *imgViewHeader = nullptr;
    QWidget *scrollViewHeader = nullptr;

    void layoutPicture();
    void setZoomScale(double scale);
    bool touchEvent(QTouchEvent *event);

    // Distance between the fingers and the scale when the pinch began.
    double m_pinchDistance = 0;
    double m_pinchScale = 1;
    QPointF m_dragFrom;

    QPointer<ImagePicker> m_picker;
};

} // namespace kerav
