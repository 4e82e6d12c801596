#pragma once

#include "platform/picker/PickedImage.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

class QLabel;

namespace kerav {

class Button;
class CertificateUploadModel;
class ImagePicker;
class ImageView;

// "百宝箱": photographs a vehicle licence, a driving licence or an identity
// card and sends it to the brand's recognition service.
class CertificateUploadViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit CertificateUploadViewController(QWidget *parent = nullptr);
    ~CertificateUploadViewController() override;

    // The photo box's height for a screen width.
    static double photoBoxHeight(double screenWidth);

    CertificateUploadModel *model() const { return m_model; }

    // A type button or the photo box was tapped (-1: the box).
    void choosePhoto(int type);
    void pictureTaken(const PickedImageList &images);
    void uploadPhoto();
    void backButtonClicked() override;

protected:
    void viewDidLoad() override;

private:
    QWidget *viewLine = nullptr;
    Button *btnVehicleLicense = nullptr;
    Button *btnDriveLicense = nullptr;
    Button *btnIDCard = nullptr;
    Button *btnChoosePhoto = nullptr;
    ImageView *imgViewUploadTip = nullptr;
    QLabel *lblUploadTip = nullptr;
    Button *btnUpload = nullptr;
    // The marker under the chosen type.
    ImageView *imgButtonLine = nullptr;

    void refreshPreview();
    Button *typeButton(int type) const;

    CertificateUploadModel *m_model = nullptr;
    QPointer<ImagePicker> m_picker;
};

} // namespace kerav
