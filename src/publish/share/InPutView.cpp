/*
 * Builds and runs a text panel whose parts move together above the keyboard or the tool view. The
 * constructor only listens to the keyboard; initView creates the children and has to run before
 * the methods that use the text box. Before each use initInputViewControlValue empties everything,
 * and setText may then fill in a text that becomes the baseline for cancelAsking. Photos travel
 * from the picker into the model, whose photosChanged signal rebuilds the thumbnails. Vertical
 * placement comes from either keyboardMoved or placeBelowTool, which keep the same distances
 * between panel and button row.
 */
#include "publish/share/InPutView.h"

#include "core/model/AttachmentVo.h"
#include "core/skin/SkinManage.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/pickers/PickerBar.h"
#include "ui/pickers/PicturePicking.h"
#include "ui/views/ImagePageControl.h"

#include <QTextEdit>

namespace kerav {

namespace {
// Taller than the part that shows: the panel's top lies kPanelOffset above the attach row, and the
// rest runs on behind the row and whatever is below it, so no gap opens while they move.
constexpr double kPanelHeight = 400;
constexpr double kAttachHeight = 45;
constexpr double kBarHeight = 44;

} // namespace

InPutView::InPutView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("kerav--InPutView { background: rgba(0, 0, 0, 50%); }"));
    KeyboardService &keyboard = KeyboardService::shared();
    // These signals can arrive before initView has run; keyboardMoved returns at once while
    // m_bgView is null.
    connect(&keyboard, &KeyboardService::keyboardWillShow, this,
            [this](const KeyboardService::Event &event) { keyboardMoved(event.frameEnd.height()); });
    connect(&keyboard, &KeyboardService::keyboardWillChangeFrame, this,
            [this](const KeyboardService::Event &event) { keyboardMoved(event.frameEnd.height()); });
    connect(&keyboard, &KeyboardService::keyboardWillHide, this,
            [this](const KeyboardService::Event &) { keyboardMoved(0); });
}

InPutView::~InPutView() = default;

void InPutView::initView()
{
    const double w = width();
    const double h = height();
    const QColor field = SkinManage::colorNamed(QStringLiteral("All_textField_bg_color"));
    m_bgView = Views::makeView(this, QRectF(0, h, w, kPanelHeight), field);
    // The sheet's head is a picker's bar: its ground, its border and its
    // actions where a picker has them. The half point outside the panel
    // hides the bar's side borders.
    auto *bar = new PickerBar(m_bgView);
    Views::setFrame(bar, QRectF(-0.5, 0, w + 1, kBarHeight));
    bar->setBackground(SkinManage::colorNamed(QStringLiteral("other_other_color")));
    bar->setBorder(0.5, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    // Positions inside the bar count from the bar's own left edge, which may lie outside the
    // panel. Subtracting bar->x() turns a panel position into a bar position, here the panel's
    // left edge.
    m_cancelBtn = bar->addBarButton(QStringLiteral("取消"), -bar->x());
    connect(m_cancelBtn, &QAbstractButton::clicked, this, &InPutView::cancelAsking);
    m_titleLab = new Label(titleStr, bar);
    m_titleLab->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_titleLab->font();
    titleFont.setPixelSize(19);
    m_titleLab->setFont(titleFont);
    QPalette palette = m_titleLab->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Input_Title")));
    m_titleLab->setPalette(palette);
    Views::setFrame(m_titleLab, QRectF(70 - bar->x(), 0, w - 140, kBarHeight));
    m_sendBtn = bar->addBarButton(QStringLiteral("发送"), qRound(w - 70 - bar->x()));
    connect(m_sendBtn, &QAbstractButton::clicked, this, &InPutView::doSend);

    m_inputTextView = new QTextEdit(m_bgView);
    m_inputTextView->setObjectName(QStringLiteral("inputTextView"));
    m_inputTextView->setFrameShape(QFrame::NoFrame);
    m_inputTextView->setAcceptRichText(false);
    QFont textFont = m_inputTextView->font();
    textFont.setPixelSize(16);
    m_inputTextView->setFont(textFont);
    QPalette textPalette = m_inputTextView->palette();
    textPalette.setColor(QPalette::Base, field);
    textPalette.setColor(QPalette::Text, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    m_inputTextView->setPalette(textPalette);
    Views::setFrame(m_inputTextView, QRectF(9, kBarHeight + 2, w - 18, 81));

    // Created after the panel and so stacked above it, which lets the row cover the panel's lower
    // part.
    m_attachView = Views::makeView(this, QRectF(0, h - kAttachHeight, w, kAttachHeight));
    m_btnAttach = new Button(m_attachView);
    m_btnAttach->setTitle(QStringLiteral("照片"));
    m_btnAttach->setBackgroundImage(SkinManage::imageNamed(QStringLiteral("btn_attach_bk")), Button::Normal,
                                    16, 9);
    Views::setFrame(m_btnAttach, QRectF(w - 60, 10, 50, 25));
    m_btnFace = new Button(m_attachView);
    m_btnFace->setImage(SkinManage::imageNamed(QStringLiteral("chat_bottom_smile_nor")));
    Views::setFrame(m_btnFace, QRectF(w - 130, 5, 70, 34));
    connect(m_btnAttach, &QAbstractButton::clicked, this, [this] { clickToolViewBtn(m_btnAttach); });
    connect(m_btnFace, &QAbstractButton::clicked, this, [this] { clickToolViewBtn(m_btnFace); });

    m_toolView = new ToolView(QRect(0, int(h), int(w), int(kToolHeight)), this);
    m_toolView->setTextView(m_inputTextView);
    m_toolView->setToolViewDelegate(this);
    connect(&model, &InputPanelModel::photosChanged, this, &InPutView::rebuildThumbnails);
    // Needs the panel, the attach row and the tool view to exist, so it comes last. It moves the
    // panel up from its first place below the lower edge.
    placeBelowTool(false);
}

void InPutView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void InPutView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    tellSheetsOpen();
}

void InPutView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Sheets::closed(this);
}

// Has to come before setText in a use, as it wipes both the text and the baseline that setText
// stores.
void InPutView::initInputViewControlValue()
{
    m_inputTextView->clear();
    m_filledText.clear();
    model.clear();
    m_inputTextView->setFocus();
    KeyboardService::shared().show();
}

void InPutView::setText(const QString &text)
{
    m_inputTextView->setPlainText(text);
    // The baseline goes through the same conversion as the text compared in cancelAsking, so a
    // difference made by the conversion alone doesn't count as an edit.
    m_filledText = this->text();
}

QString InPutView::text() const
{
    return InputPanelModel::sendText(*m_inputTextView->document());
}

void InPutView::setTitle(const QString &title)
{
    titleStr = title;
    if (m_titleLab)
        m_titleLab->setText(title);
}

void InPutView::setSendTitle(const QString &title)
{
    m_sendBtn->setTitle(title);
}

void InPutView::hideFaceAndPhotoButtons()
{
    m_btnAttach->hide();
    m_btnFace->hide();
}

// Cancels without asking: the text is gone before the delegate hears of it. cancelAsking is the
// way in that protects an edited text.
void InPutView::doCancel()
{
    m_inputTextView->clear();
    KeyboardService::shared().hide();
    hide();
    if (delegate)
        delegate->cancelSend();
}

void InPutView::cancelAsking()
{
    if (Common::mayDropEdits(text() != m_filledText, this)) {
        doCancel();
        return;
    }
    // Kept: the next Escape comes here again.
    if (isVisible())
        tellSheetsOpen();
}

// Registers cancelAsking as the closing handler. It runs on every showing and again after the user
// chose to keep the text; hideEvent reports the panel as closed.
void InPutView::tellSheetsOpen()
{
    Sheets::opened(this, [this] { cancelAsking(); });
}

void InPutView::doSend()
{
    if (delegate)
        delegate->completeSend(text());
}

// A parked tool view has its top at the lower edge. With a height of 600 it is down at y 600 and
// up at y 431; the half point absorbs rounding.
bool InPutView::isToolViewUp() const
{
    return m_toolView && m_toolView->y() < height() - 0.5;
}

// Places row and panel above a keyboard of the given height, zero meaning none. With a height of
// 800 and a keyboard of 300 the row goes to 800 - 300 - 45 = 455 and the panel to 455 - 131 = 324.
// A showing keyboard also parks the tool view, since both use the same space.
void InPutView::keyboardMoved(double keyboardHeight)
{
    if (!m_bgView)
        return;
    m_keyboardIsShow = keyboardHeight > 0;
    if (m_keyboardIsShow)
        m_toolView->move(0, int(height()));
    const double attachY = height() - keyboardHeight - kAttachHeight;
    m_attachView->move(0, int(attachY));
    m_bgView->move(0, int(attachY - kPanelOffset));
}

// The counterpart of keyboardMoved for the tool view. With a height of 800 and the tool up, its
// top is at 631, the row at 586 and the panel at 455; with the tool down, the row rests on the
// lower edge.
void InPutView::placeBelowTool(bool toolUp)
{
    const double h = height();
    const double toolTop = toolUp ? h - kToolHeight : h;
    m_toolView->move(0, int(toolTop));
    m_attachView->move(0, int(toolTop - kAttachHeight));
    m_bgView->move(0, int(toolTop - kAttachHeight - kPanelOffset));
}

void InPutView::clickToolViewBtn(Button *sender)
{
    const bool photo = sender == m_btnAttach;
    // Only a second press on the button whose content is already showing closes the tool view.
    // Pressing the other button swaps the content and leaves the view up.
    if (!m_keyboardIsShow && isToolViewUp() && photo == m_photoStripShown) {
        placeBelowTool(false);
    } else {
        m_inputTextView->clearFocus();
        if (m_keyboardIsShow)
            KeyboardService::shared().hide();
        // Comes after hiding the keyboard, because keyboardMoved(0) puts the row back on the lower
        // edge and would undo the lift.
        placeBelowTool(true);
    }
    m_photoStripShown = photo;
    m_toolView->viewAttach()->setHidden(!photo);
    m_toolView->setFacesShown(!photo);
}

void InPutView::cameraButton(Button *)
{
    if (ImagePicker::cameraOrTell())
        pick(ImagePicker::SourceTypeCamera);
}

void InPutView::photoButton(Button *)
{
    pick(ImagePicker::SourceTypePhotoLibrary);
}

void InPutView::pick(int source)
{
    PicturePicking::present(m_picker, this, ImagePicker::SourceType(source), false,
                            [this](const PickedImageList &images) {
                                for (const PickedImage &image : images)
                                    picked(image.image);
                            });
}

void InPutView::picked(const QImage &image)
{
    // The limit is checked for each image, so a selection that crosses it still attaches the ones
    // that fit.
    if (!model.canAttach()) {
        Common::tipAlert(InputPanelModel::kTooManyPhotos, QStringLiteral("提示"));
        return;
    }
    model.attachPhoto(image);
}

void InPutView::rebuildThumbnails()
{
    if (!m_toolView)
        return;
    // Thumbnails are rebuilt from nothing because previewButton uses a thumbnail's tag as an index
    // into attachList(). Removing photo 1 of 0, 1, 2 turns the old photo 2 into number 1, and a
    // kept thumbnail would point past it.
    m_toolView->deleteAllSubView();
    const auto photos = model.attachList();
    for (qsizetype i = 0; i < photos.size(); ++i)
        m_toolView->addImageToContent(QPixmap(photos.at(i)->strAttachLocalPath), unsigned(i),
                                      [this](Button *thumbnail) { previewButton(thumbnail); });
}

void InPutView::previewButton(Button *thumbnail)
{
    // Read before the question is shown: the photos may change while it is open, and rebuilding
    // deletes the old thumbnails. For the same reason the list is fetched and the index checked
    // only after the answer.
    const int index = Views::tag(thumbnail);
    const int chosen = Common::ask(QString(), QStringLiteral("取消"),
                                   {QStringLiteral("预览"), QStringLiteral("移除")}, this);
    const auto photos = model.attachList();
    if (index < 0 || index >= photos.size())
        return;
    // Answers follow the order of the titles passed to ask: 1 is "预览", 2 is "移除". Any other value
    // leaves the photo as it is.
    if (chosen == 2) {
        model.removePhoto(index);
        return;
    }
    if (chosen == 1 && delegate)
        delegate->previewAttachedPhoto(photos.at(index)->strAttachLocalPath);
}

} // namespace kerav
