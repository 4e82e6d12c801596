/*
 * Extends the shared form with a picture strip in a panel that slides up from the bottom and, for
 * a forward, a preview of the source message. Pictures run one way: picker, addPicked(), a stored
 * file, the model, then picturesChanged, which makes refreshThumbnails() rebuild the strip;
 * removal joins at the model. The panel has two states: m_panelShown is where it should end up and
 * sizes the scroll view, while m_panelRise is where it is now and places the bar and panel. The
 * message type must be set before the view loads, because the form is built from it once.
 */
#include "message/compose/PublishMessageViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "message/compose/ComposePictures.h"
#include "platform/PhotoLibrary.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"
#include "ui/pickers/PicturePicking.h"
#include "ui/views/ImagePageControl.h"

#include <QFontMetrics>
#include <QVariantAnimation>

namespace kerav {

namespace {

constexpr double kBarHeight = 45;
constexpr double kPanelHeight = 169;
constexpr int kPanelSlideMs = 250;
// The 9 is written out here, so it has to change along with PublishMessageModel::kMaxPictures.
const QString kFullText = QStringLiteral("最多选择9张照片");

// Falls back to 320, like the shared form, while the global holds no width; the height below does
// the same with 568.
double screenWidth()
{
    return kScreenWidth > 0 ? kScreenWidth : 320;
}

double screenHeight()
{
    return kScreenHeight > 0 ? kScreenHeight : 568;
}

} // namespace

PublishMessageViewController::PublishMessageViewController(QWidget *parent)
    : MessageComposeViewController(new PublishMessageModel, parent)
{
    // The base keeps its pointer private, so this class holds its own typed one to the same
    // object. The cast holds because the base was given a PublishMessageModel just above.
    m_model = static_cast<PublishMessageModel *>(composeModel());
    connect(m_model, &PublishMessageModel::picturesChanged, this, [this] { refreshThumbnails(); });
}

PublishMessageViewController::~PublishMessageViewController() = default;

// Call this before the view loads: viewDidLoad() copies the subject into its field once, and
// buildBelowBody() decides there whether to make the forward preview.
void PublishMessageViewController::setPublishMessageFromType(int type,
                                                             const std::shared_ptr<MessageVo> &previous)
{
    m_model->start(type, previous);
}

// Uses the panel's target, not its moving height, so the scroll view changes size once per tap,
// between 45 and 214, instead of following the slide.
double PublishMessageViewController::scrollBottomInset() const
{
    return kBarHeight + (m_panelShown ? kPanelHeight : 0);
}

// Fills the space left under the subject row. With 400 visible, a subject at 37 leaves 400 - 37 -
// 37 = 326, and one at 111 leaves 252; below 120 the body stops shrinking and the form scrolls.
// The open panel is not counted, so opening it does not resize the body.
double PublishMessageViewController::bodyHeight(double subjectTop) const
{
    const double visible = screenHeight() - NAV_BAR_HEIGHT - kBarHeight;
    return qMax(120.0, visible - subjectTop - kRowHeight);
}

// The preview goes into the scrolling content, but the bar and the panel are children of the
// screen itself, so they stay at the bottom while the form scrolls.
void PublishMessageViewController::buildBelowBody(QWidget *content)
{
    const double W = screenWidth();
    if (m_model->isForward()) {
        // isForward() has checked the pointer, and the model's own shared pointer keeps the
        // message alive while this reference is used.
        const MessageVo &forwarded = *m_model->previous();
        // The sheet draws the rounded box; a palette fill would square it.
        viewOrigBK = Views::makeView(content, QRectF());
        viewOrigBK->setObjectName(QStringLiteral("viewOrigBK"));
        // The selector needs the object name set above and limits the border to the box, sparing
        // the labels inside. HexArgb keeps the skin colours' transparency.
        viewOrigBK->setStyleSheet(
            QStringLiteral("#viewOrigBK { background: %1; border: 1px solid %2; border-radius: 5px; }")
                .arg(skin("viewOrigBK").name(QColor::HexArgb),
                     skin("viewOrigBKBorder_color").name(QColor::HexArgb)));
        // Makes Qt paint the style sheet's background and border for this widget.
        viewOrigBK->setAttribute(Qt::WA_StyledBackground);
        lblOrigAuthor = new Label(PublishMessageModel::forwardAuthorLine(forwarded), viewOrigBK);
        QFont author;
        author.setPixelSize(15);
        lblOrigAuthor->setFont(author);
        QPalette palette = lblOrigAuthor->palette();
        palette.setColor(QPalette::WindowText, skin("OrigAuthor_label_color"));
        lblOrigAuthor->setPalette(palette);
        Views::setFrame(lblOrigAuthor, QRectF(10, 10, W - 40, 18));
        lblOrigContent = new Label(viewOrigBK);
        lblOrigContent->setObjectName(QStringLiteral("lblOrigContent"));
        QFont body;
        body.setPixelSize(16);
        lblOrigContent->setFont(body);
        lblOrigContent->setWordWrap(true);
        palette.setColor(QPalette::WindowText, skin("metting_Tite_color"));
        lblOrigContent->setPalette(palette);
        const QString text = PublishMessageModel::forwardPreview(forwarded);
        lblOrigContent->setText(text);
        // Measured with the label's own font and width, 280 on a 320 screen, so the wrapping
        // matches. The limit of 100000 is just room enough never to cut the height.
        // layoutBelowBody() reuses the result.
        const QRect bound =
            QFontMetrics(body).boundingRect(QRect(0, 0, int(W - 40), 100000), Qt::TextWordWrap, text);
        m_previewTextHeight = bound.height() + 2;
    }

    attachView = Views::makeView(this, QRectF(), skin("Page_BK_Color"));
    attachView->setObjectName(QStringLiteral("attachView"));
    addRowLine(attachView, 0, W);
    auto *photos = Utils::buttonWithTitle(QStringLiteral("照片"), QRectF(W - 70, 8, 60, 29), this,
                                          [this] { clickToolViewBtn(); });
    photos->setParent(attachView);
    photos->setObjectName(QStringLiteral("btnPhotos"));
    photos->setBackgroundImage(SkinManage::imageNamed(QStringLiteral("btn_attach_bk")), Button::Normal, 6, 6);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(15);
    photos->setFont(font);
    photos->setTitleColor(skin("Input_Title"));
    photos->show();

    toolView = new ToolView(QRect(0, 0, int(W), int(kPanelHeight)), this);
    toolView->setToolViewDelegate(this);
    toolView->setFacesShown(false);
    toolView->viewAttach()->show();
    Views::setBackgroundColor(toolView, skin("Function_BK_Color"));
    if (SkinManage::getCurrentSkin() == SkinManage::kNightSkin)
        Views::setBackgroundColor(toolView->topView(), skin("Function_BK_Color"));
    // Has to come after both views are made: layoutPanel() tests only attachView but moves
    // toolView too.
    layoutPanel();
}

double PublishMessageViewController::layoutBelowBody(double y)
{
    // The scroll view ends above the bottom bar, so no room is left for the
    // bar under the content: the content ends 10 below the forward preview,
    // or with the body.
    double height = y;
    if (viewOrigBK) {
        const double W = screenWidth();
        // The box holds 36 above the text and 10 below it, hence 46, and a gap of 10 makes 56. A
        // text 100 high gives a box of 146 and content ending at y + 156.
        Views::setFrame(viewOrigBK, QRectF(10, y, W - 20, m_previewTextHeight + 46));
        Views::setFrame(lblOrigContent, QRectF(10, 36, W - 40, m_previewTextHeight));
        height += m_previewTextHeight + 56;
    }
    return height;
}

void PublishMessageViewController::resizeEvent(QResizeEvent *event)
{
    MessageComposeViewController::resizeEvent(event);
    // The bar and panel lie outside the form that the base lays out, so they are placed
    // separately.
    layoutPanel();
}

// Places the panel by its current rise, with the bar riding on its top edge. On a 568 screen a
// rise of 0 puts the panel at 568, out of sight, and the bar at 523; a full rise of 169 puts them
// at 399 and 354.
void PublishMessageViewController::layoutPanel()
{
    if (!attachView)
        return;
    const double W = screenWidth();
    const double H = screenHeight();
    const double panelTop = H - m_panelRise;
    Views::setFrame(toolView, QRectF(0, panelTop, W, kPanelHeight));
    Views::setFrame(attachView, QRectF(0, panelTop - kBarHeight, W, kBarHeight));
    toolView->setVisible(m_panelRise > 0);
    attachView->raise();
    toolView->raise();
}

// Opening takes the focus away from the field being typed in; closing leaves it alone. The flag is
// flipped before refreshLayout(), which reads it through scrollBottomInset().
void PublishMessageViewController::clickToolViewBtn()
{
    if (!m_panelShown) {
        if (QWidget *focused = Utils::findFirstResponderBeneathView(this))
            focused->clearFocus();
    }
    m_panelShown = !m_panelShown;
    slidePanel();
    refreshLayout();
}

// The animation is made on first use and kept for later taps. Each step only updates m_panelRise
// and lays the panel out again.
void PublishMessageViewController::slidePanel()
{
    const double target = m_panelShown ? kPanelHeight : 0;
    if (!m_panelSlide) {
        m_panelSlide = new QVariantAnimation(this);
        m_panelSlide->setDuration(kPanelSlideMs);
        connect(m_panelSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant &rise) {
            m_panelRise = rise.toDouble();
            layoutPanel();
        });
    }
    m_panelSlide->stop();
    // A hidden screen skips the slide and goes straight to the end position.
    if (!isVisible()) {
        m_panelRise = target;
        layoutPanel();
        return;
    }
    // A second tap mid-slide turns it from where the panel is.
    m_panelSlide->setStartValue(m_panelRise);
    m_panelSlide->setEndValue(target);
    m_panelSlide->start();
}

// A full strip is refused before the camera opens, so no picture is taken that could not be added.
void PublishMessageViewController::cameraButton(Button *)
{
    if (!m_model->canAddPicture()) {
        Common::bubbleTip(kFullText, this);
        return;
    }
    if (!ImagePicker::cameraOrTell())
        return;
    pick(ImagePicker::SourceTypeCamera);
}

void PublishMessageViewController::photoButton(Button *)
{
    if (!m_model->canAddPicture()) {
        Common::bubbleTip(kFullText, this);
        return;
    }
    pick(ImagePicker::SourceTypePhotoLibrary);
}

// Only the photo library may return several pictures. The limit is checked again for each one,
// since every library picture added uses a place: with 7 in the strip and 4 picked, two go in,
// then the tip is shown and the loop ends.
void PublishMessageViewController::pick(int source)
{
    const bool several = source == ImagePicker::SourceTypePhotoLibrary;
    PicturePicking::present(
        m_picker, this, ImagePicker::SourceType(source), several, [this](const PickedImageList &images) {
            for (const PickedImage &picked : images) {
                if (!m_model->canAddPicture()) {
                    Common::bubbleTip(
                        QStringLiteral("最多选择%1张照片").arg(PublishMessageModel::kMaxPictures), this);
                    break;
                }
                if (!picked.fromCamera) {
                    addPicked(picked.image);
                    continue;
                }
                // A taken picture goes into the album first; it is added once kept there.
                const QImage image = picked.image;
                // The image is captured by value because the answer can come after this loop has
                // ended. If saving fails, the error is shown and the picture is not added to the
                // message.
                PhotoLibrary::saveImage(
                    image,
                    [this, image](bool saved, const QString &error) {
                        if (!saved) {
                            Common::tipAlert(error);
                            return;
                        }
                        addPicked(image);
                    },
                    this);
            }
        });
}

// The limit is tested again here because a camera picture arrives later, when the strip may have
// filled up. Testing before store() avoids writing a file the model would then refuse. An empty
// path means that storing failed.
void PublishMessageViewController::addPicked(const QImage &image)
{
    if (!m_model->canAddPicture())
        return;
    const QString path = ComposePictures::store(image, int(m_model->pictures().size()));
    if (path.isEmpty()) {
        Common::tipAlert(QStringLiteral("图片保存失败"));
        return;
    }
    m_model->addPicture(path);
}

// Throws away all the buttons and builds them anew in list order, so positions match the model
// again after a removal. Decoded images are kept by path in m_thumbnails, and those whose picture
// has gone are dropped first.
void PublishMessageViewController::refreshThumbnails()
{
    if (!toolView)
        return;
    toolView->deleteAllSubView();
    const QStringList &pictures = m_model->pictures();
    m_thumbnails.removeIf([&pictures](const auto &kept) { return !pictures.contains(kept.key()); });
    for (int i = 0; i < pictures.size(); ++i) {
        const QString path = pictures.at(i);
        // A path not yet decoded gives a null pixmap, so its button starts empty. The position
        // passed along is the index previewButton() expects in the button's tag.
        toolView->addImageToContent(m_thumbnails.value(path), unsigned(i),
                                    [this](Button *button) { previewButton(button); });
        if (m_thumbnails.contains(path))
            continue;
        // The button just added is the last one, and it receives the image when decoding ends. The
        // image is also cached, so the next rebuild shows it at once.
        Button *thumbnail = toolView->thumbnails().last();
        ImageDecode::runOwnFile(thumbnail, path, QSize(128, 128),
                                [this, thumbnail, path](const QImage &image) {
                                    m_thumbnails.insert(path, QPixmap::fromImage(image));
                                    thumbnail->setImage(m_thumbnails.value(path));
                                });
    }
}

void PublishMessageViewController::previewButton(Button *sender)
{
    if (!sender)
        return;
    // Read now, because the answer from the sheet comes later, when a rebuild may have replaced
    // the button.
    const int index = Views::tag(sender);
    auto *sheet = new AlertView(QString(), QString(), nullptr, QStringLiteral("取消"),
                                {QStringLiteral("预览"), QStringLiteral("移除")});
    sheet->setObjectName(QStringLiteral("PictureSheet"));
    QPointer<PublishMessageViewController> self(this);
    connect(sheet, &AlertView::clickedButtonAtIndex, this, [self, index](int button) {
        if (!self)
            return;
        // Button 2 removes and button 1 previews, following the order of the titles above; any
        // other answer changes nothing. removePicture() checks the index itself, and its signal
        // refreshes the strip.
        if (button == 2) {
            self->m_model->removePicture(index);
        } else if (button == 1) {
            QList<QVariantList> entries;
            for (const QString &path : self->m_model->pictures())
                entries.append({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
            auto *pager = new PhotoPagerViewController(std::make_shared<WebPhotoDataSource>(entries), index);
            pager->setBShowToolBarBtn(false);
            // Pushing hands the pager to the navigation controller; without one nobody would own
            // it, so it is deleted.
            if (NavigationController *navigation = self->navigationController())
                navigation->pushViewController(pager, true);
            else
                delete pager;
        }
    });
    sheet->show(window());
}

} // namespace kerav
