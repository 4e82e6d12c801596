#pragma once

#include "platform/picker/ImagePicker.h"
#include "platform/picker/PickedImage.h"
#include "ui/screens/CommonViewController.h"

#include <QPointer>

#include <memory>

namespace kerav {

class ImagePicker;
class ImageView;
class UserEditVo;
class UserVo;

// One's own profile picture at full size, zoomable by a double tap, and
// replaced by a photo from the camera or the library (a centred square of
// 640 x 640). Leaving after a change tells the app once.
class EditUserHeaderViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit EditUserHeaderViewController(QWidget *parent = nullptr);
    ~EditUserHeaderViewController() override;

    // The settings row that opened the screen.
    std::shared_ptr<UserEditVo> menuVo;
    std::shared_ptr<UserVo> userVo;
    bool bNeedRefresh = false;
    double zoomScale = 1;

    ImageView *imgViewHeader = nullptr;
    QWidget *scrollViewHeader = nullptr;
    ImagePicker *imagePicker() const { return m_picker; }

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
    void layoutPicture();

    QPointer<ImagePicker> m_picker;
};

} // namespace kerav
