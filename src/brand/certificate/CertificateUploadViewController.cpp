/*
 * Lays out three type buttons, a photo box and an upload button over a model that holds the chosen
 * type and the photos. A tap on a type button selects it in the model and opens the camera, and
 * the picture taken goes back to the model. The model's previewChanged then has refreshPreview
 * redraw the marker and the box. Upload answers arrive through answered and are shown as messages.
 */
#include "brand/certificate/CertificateUploadViewController.h"

#include "brand/certificate/CertificateUploadModel.h"
#include "core/CommonImage.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/pickers/PicturePicking.h"
#include "ui/views/CommonViews.h"

namespace kerav {

CertificateUploadViewController::CertificateUploadViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new CertificateUploadModel(this))
{
    setTitle(QStringLiteral("百宝箱"));
    // Connected before any view exists, so refreshPreview has to cope with missing views.
    connect(m_model, &CertificateUploadModel::previewChanged, this,
            &CertificateUploadViewController::refreshPreview);
    followModelCallsSmall(m_model, this);
    connect(m_model, &CertificateUploadModel::answered, this, [this](const QString &message, bool ok) {
        Common::tipAlert(message);
        if (ok)
            if (Button *button = typeButton(m_model->currentType()))
                button->setTitle(m_model->currCertificate().strTypeName);
    });
}

CertificateUploadViewController::~CertificateUploadViewController() = default;

// The box has a margin of 15 on either side: a screen 375 wide gives 345 * 0.647, about 223.2.
double CertificateUploadViewController::photoBoxHeight(double screenWidth)
{
    return (screenWidth - 30) * 0.647;
}

void CertificateUploadViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(view(), skin("Page_BK_Color"));
    setTopNavBarTitle(QStringLiteral("百宝箱"));
    const double W = kScreenWidth;
    const double top = NAV_BAR_HEIGHT + 15;
    viewLine = Views::makeView(view(), QRectF(0, top + 30, W, 1), skin("Function_BK_Color"));

    // Three buttons and four gaps of 15 fill the width. At 375 each button is 105 wide, and they
    // start at 15, 135 and 255, the last ending at 360.
    const double buttonWidth = (W - 60) / 3;
    // Pointers to the members, in the order of the type numbers, so that the loop can fill them
    // and typeButton finds the right one.
    Button **buttons[] = {&btnVehicleLicense, &btnDriveLicense, &btnIDCard};
    for (int type = 0; type < 3; ++type) {
        auto *button = new Button(view());
        button->setObjectName(QStringLiteral("certificateType%1").arg(type));
        Views::setTag(button, 1000 + type);
        button->setTitle(m_model->aryCertificate().at(type).strTypeName);
        button->setTitleColor(skin("myjob_Button_title_color"));
        QFont font = button->font();
        font.setPixelSize(14);
        button->setFont(font);
        Views::setFrame(button, QRectF(15 + type * (buttonWidth + 15), top, buttonWidth, 31));
        // The type is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(button, &Button::clicked, this, [this, type] { choosePhoto(type); });
        *buttons[type] = button;
    }

    imgButtonLine = new ImageView(SkinManage::imageNamed(QStringLiteral("cer_button_line")), view());
    // Gets no frame here; the refreshPreview call at the end places it under the current type.
    imgButtonLine->setObjectName(QStringLiteral("imgButtonLine"));

    const double boxWidth = W - 30;
    btnChoosePhoto = new Button(view());
    btnChoosePhoto->setObjectName(QStringLiteral("btnChoosePhoto"));
    btnChoosePhoto->setCornerRadius(4);
    btnChoosePhoto->setBorder(0.5, skin("myjob_Button_BorderLayer_color"));
    // Starts 20 below the type buttons, which are 31 high.
    Views::setFrame(btnChoosePhoto, QRectF(15, top + 31 + 20, boxWidth, photoBoxHeight(W)));
    connect(btnChoosePhoto, &Button::clicked, this, [this] { choosePhoto(-1); });

    imgViewUploadTip =
        new ImageView(SkinManage::imageNamed(QStringLiteral("upload_photo_card")), btnChoosePhoto);
    // In the box's own coordinates: centred across, and 12 above the middle to leave room for the
    // tip. For a box of 345 by 223.2 the icon lies at about 151.5, 78.6.
    const QRectF icon((boxWidth - 42) / 2, (photoBoxHeight(W) - 42) / 2 - 12, 42, 42);
    Views::setFrame(imgViewUploadTip, icon);
    // Without this the icon would take the tap meant for the button beneath it; the tip label
    // needs the same.
    imgViewUploadTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblUploadTip = new Label(QStringLiteral("请上传证件照"), btnChoosePhoto);
    lblUploadTip->setAlignment(Qt::AlignCenter);
    QFont tipFont = lblUploadTip->font();
    tipFont.setPixelSize(14);
    lblUploadTip->setFont(tipFont);
    lblUploadTip->setStyleSheet(
        QStringLiteral("color: %1; background: %2;")
            .arg(skin("myjob_Upload_Label_Tip_color").name(), FixedColors::css(FixedColors::kClear)));
    // Centred on the icon, with its middle 60 below the icon's top. In the example above it starts
    // at about 126.1, some 5.5 below the icon's foot.
    Views::setFrame(lblUploadTip, QRectF(icon.center().x() - 100, icon.top() + 60 - 12.5, 200, 25));
    lblUploadTip->setAttribute(Qt::WA_TransparentForMouseEvents);

    btnUpload = new Button(view());
    btnUpload->setObjectName(QStringLiteral("btnUpload"));
    btnUpload->setCornerRadius(4);
    btnUpload->setTitle(QStringLiteral("上  传"));
    Common::stylePrimaryButton(btnUpload);
    Views::setFrame(btnUpload, QRectF(15, Views::frame(btnChoosePhoto).bottom() + 20, boxWidth, 36));
    connect(btnUpload, &Button::clicked, this, &CertificateUploadViewController::uploadPhoto);
    refreshPreview();
}

// Null for an unknown type, and for a known one until viewDidLoad has made the buttons, so callers
// must check.
Button *CertificateUploadViewController::typeButton(int type) const
{
    switch (type) {
    case 0:
        return btnVehicleLicense;
    case 1:
        return btnDriveLicense;
    case 2:
        return btnIDCard;
    default:
        return nullptr;
    }
}

void CertificateUploadViewController::refreshPreview()
{
    if (!btnChoosePhoto)
        return;
    // The marker lies along the foot of the chosen type's button.
    if (Button *chosen = typeButton(m_model->currentType())) {
        const QRectF frame = Views::frame(chosen);
        // The marker covers the button's last 2 units: for type 1 on a screen 375 wide it runs
        // from 135 to 240.
        Views::setFrame(imgButtonLine, QRectF(frame.left(), frame.bottom() - 2, frame.width(), 2));
        imgButtonLine->raise();
    }
    const auto &attach = m_model->currCertificate().attach;
    // Stays null when the type has no photo, which brings the icon and the tip back below.
    QPixmap photo;
    // Scaled to cover twice the box's size: a box of 345 by 223 asks for at least 690 by 446, so a
    // picture of 1024 by 768 becomes 690 wide and about 517 high.
    if (attach && !attach->imgAttach.isNull())
        photo = QPixmap::fromImage(attach->imgAttach.scaled(Views::frame(btnChoosePhoto).size().toSize() * 2,
                                                            Qt::KeepAspectRatioByExpanding,
                                                            Qt::SmoothTransformation));
    btnChoosePhoto->setBackgroundImage(photo);
    imgViewUploadTip->setVisible(photo.isNull());
    lblUploadTip->setVisible(photo.isNull());
}

void CertificateUploadViewController::choosePhoto(int type)
{
    // Without a camera a type button only changes the type; the photo box
    // says why it takes no photo.
    if (type >= 0) {
        // Must come before the camera opens, because takePicture files the photo under the type
        // that is current then.
        m_model->select(type);
        if (!ImagePicker::isSourceTypeAvailable(ImagePicker::SourceTypeCamera))
            return;
    } else if (!ImagePicker::cameraOrTell()) {
        return;
    }
    PicturePicking::present(m_picker, this, ImagePicker::SourceTypeCamera, false,
                            [this](const PickedImageList &images) { pictureTaken(images); });
}

void CertificateUploadViewController::pictureTaken(const PickedImageList &images)
{
    // An empty list or a null picture changes nothing and gives no message; of several pictures
    // the first is used.
    if (!images.isEmpty() && !images.first().image.isNull())
        m_model->takePicture(images.first().image);
}

void CertificateUploadViewController::uploadPhoto()
{
    m_model->upload();
}

void CertificateUploadViewController::backButtonClicked()
{
    // The photos are given up before the base class handles the press, while the model is certain
    // to exist.
    m_model->leave();
    QNavigationViewController::backButtonClicked();
}

} // namespace kerav
