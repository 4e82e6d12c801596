/*
 * Runs the input bar at the bottom of a conversation and the panel that slides in beneath it with
 * faces or more actions. Bar, panel and keyboard share the same space, so the button handler and
 * the keyboard's signals work out new frames, and placeBar and placeContainer record and animate
 * them. m_barFrame holds the frame the bar is heading for, and each calculation starts from it
 * rather than from the widget, which may still be moving. Tags on the three buttons say whose mode
 * is active (1) or not (0). The delegate hears of the bar's new top edge, the text to send and the
 * taps on the more panel.
 */
#include "chat/conversation/FaceToolBar.h"

#include "chat/conversation/AudioTipView.h"
#include "chat/conversation/FaceToolBarDelegate.h"
#include "chat/conversation/HoldButton.h"
#include "chat/voice/AudioRecorder.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "ui/faces/ToolView.h"
#include "ui/views/CommonViews.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

namespace kerav {

namespace {

constexpr int kMoveMs = 300;

Button *barButton(QWidget *parent, const QRectF &frame, const QString &normal, const QString &pressed)
{
    auto *button = new Button(Button::Custom, parent);
    Views::setFrame(button, frame);
    button->setImage(SkinManage::imageNamed(normal));
    button->setImage(SkinManage::imageNamed(pressed), Button::Highlighted);
    Views::setTag(button, 0);
    return button;
}

void animateFrame(QWidget *view, const QRectF &frame, int ms)
{
    if (!view)
        return;
    // Rounds outwards to whole pixels: a top of 10.5 with a height of 48 becomes 10 to 59, 49
    // high.
    const QRect target = frame.toAlignedRect();
    // A view that is not on screen has nothing to animate and takes its place at once.
    if (ms <= 0 || !view->isVisible()) {
        view->setGeometry(target);
        return;
    }
    // With no start value set, the movement begins at the view's present geometry, so a bar caught
    // halfway goes on from there. The animation deletes itself at its end.
    auto *animation = new QPropertyAnimation(view, "geometry", view);
    animation->setDuration(ms);
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

FaceToolBar::FaceToolBar(const QRectF &rect, QWidget *superView) : theSuperView(superView), rcSuperView(rect)
{
    // The bar comes first because the face panel is given its text box, and buildPanels ends by
    // raising the bar.
    buildBar();
    buildPanels();
    // Centred on the screen: a width of 320 puts the 150 wide tip at 85.
    audioTipView = new AudioTipView(
        QRect(int((kScreenWidth - 150) / 2), int((kScreenHeight - 150) / 2), 150, 150), superView);
    timerAudio = new QTimer(this);
    timerAudio->setInterval(200);
    connect(timerAudio, &QTimer::timeout, this, &FaceToolBar::timerAudioSignal);

    KeyboardService &keyboard = KeyboardService::shared();
    // The keyboard's own duration is passed on, so the bar travels along with it.
    connect(&keyboard, &KeyboardService::keyboardWillShow, this, [this](const KeyboardService::Event &event) {
        keyboardWillShow(event.frameEnd.height(), event.animationDurationMs);
    });
    connect(&keyboard, &KeyboardService::keyboardWillHide, this, [this] { keyboardWillHide(); });
}

FaceToolBar::~FaceToolBar()
{
    timerAudio->stop();
    // The text box belongs to the bar's widget and through it to the holding view, so it can
    // outlive this object and must not call back into it.
    if (textView)
        textView->setDelegate(nullptr);
}

void FaceToolBar::buildBar()
{
    const double W = kScreenWidth;
    toolBar = new ImageView(theSuperView);
    // A picture lets clicks through; this one holds the bar's buttons and text box.
    toolBar->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    toolBar->setImage(SkinManage::imageNamed(QStringLiteral("chat_tool_bk")));
    m_barFrame = QRectF(0, rcSuperView.height() - kBarHeight, rcSuperView.width(), kBarHeight);
    toolBar->setGeometry(m_barFrame.toAlignedRect());

    btnAudio = barButton(toolBar, QRectF(5, 7, 34, 34), QStringLiteral("chat_bottom_voice_nor"),
                         QStringLiteral("chat_bottom_voice_press"));
    textView = new GrowingTextView(toolBar);
    // The text box gets what the buttons leave. On a screen 320 wide it spans 44 to 239, the face
    // button 244 to 278 and the more button 283 to 317. layoutBarContent repeats these horizontal
    // values, so a change here has to be made there as well.
    Views::setFrame(textView, QRectF(44, 6, W - 125, 34));
    textView->setMinNumberOfLines(1);
    textView->setMaxNumberOfLines(5);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(15);
    textView->setFont(font);
    textView->setStyleSheet(
        QStringLiteral("QTextEdit { border: 1px solid %1; border-radius: 5px;"
                       " background: %2; color: %3; padding-left: 5px;"
                       " padding-right: 5px; }")
            .arg(SkinManage::dayColorOr(QColor(230, 230, 230), QStringLiteral("Wire_Frame_Color")).name(),
                 SkinManage::dayColorOr(QColor(250, 250, 250), QStringLiteral("All_textField_bg_color"))
                     .name(),
                 SkinManage::dayColorOr(QColor(51, 51, 51), QStringLiteral("Menu_Title_Color")).name()));
    textView->setDelegate(this);
    // The height is measured after font, style and line limits are set, since willChangeHeight
    // moves the bar by the difference from this value.
    textView->refreshHeight();
    m_textHeight = textView->measuredHeight();

    // Lies over the same stretch of the bar as the text box; setVoiceMode shows one of the two.
    btnRecord = new HoldButton(toolBar);
    Views::setFrame(btnRecord, QRectF(44, 3, W - 125, 40));
    QFont recordFont = btnRecord->font();
    recordFont.setBold(true);
    recordFont.setPixelSize(15);
    btnRecord->setFont(recordFont);
    btnRecord->setTitle(QStringLiteral("按住 说话"));
    btnRecord->setTitle(QStringLiteral("松开 结束"), Button::Highlighted);
    btnRecord->setTitleColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    btnRecord->setTitleColor(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")), Button::Highlighted);
    btnRecord->setBackgroundImage(SkinManage::imageNamed(QStringLiteral("VoiceBtn_Black")), Button::Normal,
                                  28, 20);
    btnRecord->setBackgroundImage(SkinManage::imageNamed(QStringLiteral("VoiceBtn_BlackHL")),
                                  Button::Highlighted, 28, 20);
    btnRecord->hide();
    connect(btnRecord, &HoldButton::touchDown, this, &FaceToolBar::recordStart);
    connect(btnRecord, &HoldButton::touchUpInside, this, &FaceToolBar::recordStop);
    connect(btnRecord, &HoldButton::touchUpOutside, this, &FaceToolBar::recordCancel);
    connect(btnRecord, &HoldButton::dragExit, this, &FaceToolBar::dragExit);
    connect(btnRecord, &HoldButton::dragEnter, this, &FaceToolBar::dragEnter);

    btnFacial = barButton(toolBar, QRectF(W - 125 + 49, 7, 34, 34), QStringLiteral("chat_bottom_smile_nor"),
                          QStringLiteral("chat_bottom_smile_press"));
    btnMore = barButton(toolBar, QRectF(W - 125 + 88, 7, 34, 34), QStringLiteral("chat_bottom_up_nor"),
                        QStringLiteral("chat_bottom_up_press"));
    // One handler serves the three buttons and tells them apart by the pointer it is given.
    for (Button *button : {btnAudio, btnFacial, btnMore})
        connect(button, &QAbstractButton::clicked, this, [this, button] { clickMoreButton(button); });
}

void FaceToolBar::buildPanels()
{
    const double W = kScreenWidth;
    // The holding view may not have its final size yet; the rectangle does.
    const double vw = rcSuperView.width();
    const double vh = rcSuperView.height();
    const QColor panel = SkinManage::dayColorOr(Qt::white, QStringLiteral("Function_BK_Color"));
    // Starts with its top on the holding view's bottom edge, out of sight until placeContainer
    // moves it up.
    viewContainer = Views::makeView(theSuperView, QRectF(0, vh, vw, kPanelHeight), panel);
    m_containerFrame = QRectF(0, vh, vw, kPanelHeight);

    scrollViewFacial = new ToolView(QRect(0, 0, int(vw), int(kPanelHeight)), viewContainer);
    scrollViewFacial->setTextView(textView);
    scrollViewFacial->viewAttach()->hide();
    scrollViewFacial->hide();

    btnSenderFacial = new Button(Button::Custom, viewContainer);
    Views::setFrame(btnSenderFacial, QRectF(0, 176, W, 40));
    Common::stylePrimaryBarButton(btnSenderFacial);
    QFont sendFont = btnSenderFacial->font();
    sendFont.setBold(true);
    sendFont.setPixelSize(15);
    btnSenderFacial->setFont(sendFont);
    btnSenderFacial->setTitle(QStringLiteral("发  送"));
    // The box starts empty; didChange enables the button as soon as there is text.
    btnSenderFacial->setEnabled(false);
    btnSenderFacial->hide();
    connect(btnSenderFacial, &QAbstractButton::clicked, this, &FaceToolBar::sendAction);

    scrollViewMore = new ScrollView(viewContainer);
    Views::setFrame(scrollViewMore, QRectF(0, 0, vw, kPanelHeight));
    Views::setBackgroundColor(scrollViewMore, panel);
    scrollViewMore->setPagingEnabled(true);
    // Half a point more than the screen's width, so that even a single page has a little to
    // scroll.
    scrollViewMore->setContentSize(QSizeF(W + 0.5, kPanelHeight));
    scrollViewMore->setScrollsToTop(false);
    const struct
    {
        double x;
        const char *image;
        const char *title;
        int tag;
    } items[] = {{16, "chat_pic", "照片", kPhotoTag}, {93, "chat_camera", "拍照", kCameraTag}};
    for (const auto &item : items) {
        auto *button = new Button(Button::Custom, scrollViewMore->contentView());
        Views::setFrame(button, QRectF(item.x, 16, 55, 55));
        button->setImage(SkinManage::imageNamed(QString::fromLatin1(item.image)));
        // The tag goes with the button to the delegate, which can tell photo from camera by it.
        Views::setTag(button, item.tag);
        connect(button, &QAbstractButton::clicked, this, [this, button] { clickMore(button); });
        auto *label = new QLabel(QString::fromUtf8(item.title), scrollViewMore->contentView());
        label->setTextFormat(Qt::PlainText);
        Views::setFrame(label, QRectF(item.x, 76, 55, 15));
        QFont labelFont(QStringLiteral("Helvetica"));
        labelFont.setPixelSize(12);
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: %1; background: %2;")
                                 .arg(SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")).name(),
                                      FixedColors::css(FixedColors::kClear)));
    }
    scrollViewMore->hide();
    // The panel was made after the bar and would otherwise lie above it where the two overlap.
    toolBar->raise();
}

void FaceToolBar::placeBar(const QRectF &frame, int ms)
{
    // Stored before the animation starts, and the contents are laid out at once for the final
    // height.
    m_barFrame = frame;
    animateFrame(toolBar, frame, ms);
    layoutBarContent();
}

void FaceToolBar::placeContainer(const QRectF &frame, int ms)
{
    m_containerFrame = frame;
    animateFrame(viewContainer, frame, ms);
    // An open panel (faces, more) is what Escape closes first, as the face
    // button does: the text stays in its box.
    Sheets::setOpen(viewContainer, frame.y() < rcSuperView.height(), [this] { dismissKeyBoard(); });
}

void FaceToolBar::layoutBarContent()
{
    // The buttons keep their distance to the bar's bottom; the text box
    // fills the height.
    const double h = m_barFrame.height();
    // A bar 60 high puts the buttons at 22, the record button at 18 and gives the text box a
    // height of 49, which with its top at 6 leaves 5 free below.
    const double W = kScreenWidth;
    Views::setFrame(btnAudio, QRectF(5, h - 38, 34, 34));
    Views::setFrame(btnFacial, QRectF(W - 125 + 49, h - 38, 34, 34));
    Views::setFrame(btnMore, QRectF(W - 125 + 88, h - 38, 34, 34));
    Views::setFrame(textView, QRectF(44, 6, W - 125, h - 11));
    Views::setFrame(btnRecord, QRectF(44, h - 42, W - 125, 40));
}

void FaceToolBar::changeChatViewHeight()
{
    // Sends the target edge, not the present one, so the list can start moving together with the
    // bar.
    if (delegateFaceToolBar)
        delegateFaceToolBar->toolBarYOffsetChange(float(m_barFrame.y()));
}

void FaceToolBar::keyboardWillShow(int keyboardHeight, int durationMs)
{
    const double vh = theSuperView ? theSuperView->height() : rcSuperView.height();
    const double h = m_barFrame.height();
    // The bar keeps its height and sits on the keyboard: in a view 568 high, a bar of 48 over a
    // keyboard of 216 gets its top at 304.
    placeBar(QRectF(0, vh - (h + keyboardHeight), rcSuperView.width(), h), durationMs);
    setFaceButtonPictures(false);
    // The keyboard takes over from the panels, so the next press on either button opens its panel
    // again.
    Views::setTag(btnFacial, 0);
    Views::setTag(btnMore, 0);
    keyboardIsShow = true;
    // Marks that something is up, without which dismissKeyBoard would not bring the bar down.
    bBottomShow = true;
    changeChatViewHeight();
}

void FaceToolBar::keyboardWillHide()
{
    keyboardIsShow = false;
    // A keyboard hidden by one of the bar's own buttons is making room for a panel or the record
    // button, and clickMoreButton places the bar itself. Only a keyboard that goes for another
    // reason takes the bar down with it.
    if (!bTouchFunctionButton) {
        bBottomShow = true;
        dismissKeyBoard();
    }
    changeChatViewHeight();
}

void FaceToolBar::dismissKeyBoard()
{
    // With nothing up, only the button pictures and tags below are reset. Otherwise the bar goes
    // to the bottom at its present height, since the text stays and may take several lines.
    if (bBottomShow) {
        const double h = m_barFrame.height();
        placeBar(QRectF(0, rcSuperView.height() - h, rcSuperView.width(), h), kMoveMs);
        placeContainer(QRectF(0, rcSuperView.height(), rcSuperView.width(), kPanelHeight), kMoveMs);
        // Clears the flag first, so the keyboard's hiding does not come back here.
        bBottomShow = false;
        if (textView->hasFocus())
            textView->clearFocus();
        if (KeyboardService::shared().isVisible())
            KeyboardService::shared().hide();
        changeChatViewHeight();
    }
    setFaceButtonPictures(false);
    // btnAudio keeps its tag and pictures, so a bar in voice mode stays in it.
    Views::setTag(btnFacial, 0);
    Views::setTag(btnMore, 0);
}

void FaceToolBar::setFaceButtonPictures(bool keyboard)
{
    // The keyboard picture stands for what the next press brings. Both the normal and the pressed
    // picture have to change together.
    btnFacial->setImage(SkinManage::imageNamed(keyboard ? QStringLiteral("chat_bottom_keyboard_nor")
                                                        : QStringLiteral("chat_bottom_smile_nor")));
    btnFacial->setImage(SkinManage::imageNamed(keyboard ? QStringLiteral("chat_bottom_keyboard_press")
                                                        : QStringLiteral("chat_bottom_smile_press")),
                        Button::Highlighted);
}

void FaceToolBar::setVoiceButtonPictures(bool keyboard)
{
    btnAudio->setImage(SkinManage::imageNamed(keyboard ? QStringLiteral("chat_bottom_keyboard_nor")
                                                       : QStringLiteral("chat_bottom_voice_nor")));
    btnAudio->setImage(SkinManage::imageNamed(keyboard ? QStringLiteral("chat_bottom_keyboard_press")
                                                       : QStringLiteral("chat_bottom_voice_press")),
                       Button::Highlighted);
}

void FaceToolBar::setVoiceMode(bool voice)
{
    textView->setVisible(!voice);
    btnRecord->setVisible(voice);
}

void FaceToolBar::clickMoreButton(Button *button)
{
    // The bar must not change its mode under a running recording.
    if (bRecording || !button)
        return;
    bBottomShow = true;
    const double h = m_barFrame.height();
    const QRectF hiddenPanel(0, rcSuperView.height(), rcSuperView.width(), kPanelHeight);
    const QRectF shownPanel(0, rcSuperView.height() - kPanelHeight, rcSuperView.width(), kPanelHeight);
    // True only for a bar of its basic height on the bottom edge. One made taller by several lines
    // of text does not count, and is handled by the branches that keep its height h.
    const bool atRest = m_barFrame.y() == rcSuperView.height() - kBarHeight && h == kBarHeight;
    // Voice mode is on and its button is pressed again: back to the text box, with the keyboard.
    if (button == btnAudio && Views::tag(btnAudio) == 1) {
        keyboardIsShow = true;
        setVoiceButtonPictures(false);
        Views::setTag(btnAudio, 0);
        // The box has to be visible before it is given the focus, which a hidden widget cannot
        // hold.
        setVoiceMode(false);
        textView->setFocus();
        KeyboardService::shared().show();
    } else if (button == btnAudio) {
        keyboardIsShow = false;
        // Set around the hiding so that keyboardWillHide does not run dismissKeyBoard, and cleared
        // right after, so that a later hiding by the user still does.
        bTouchFunctionButton = true;
        textView->clearFocus();
        if (KeyboardService::shared().isVisible())
            KeyboardService::shared().hide();
        bTouchFunctionButton = false;
        placeBar(QRectF(0, rcSuperView.height() - h, rcSuperView.width(), h), kMoveMs);
        placeContainer(hiddenPanel, kMoveMs);
        changeChatViewHeight();
    } else if (atRest && !keyboardIsShow) {
        placeBar(QRectF(0, rcSuperView.height() - kPanelHeight - kBarHeight, rcSuperView.width(), kBarHeight),
                 kMoveMs);
        placeContainer(shownPanel, kMoveMs);
        changeChatViewHeight();
    } else if (!keyboardIsShow && Views::tag(button) == 1) {
        // The button of the open panel was pressed again, which swaps the panel for the keyboard.
        // The bar is not moved here; keyboardWillShow does that once the keyboard's height is
        // known.
        placeContainer(hiddenPanel, kMoveMs);
        keyboardIsShow = true;
        textView->setFocus();
        KeyboardService::shared().show();
    } else {
        // The keyboard, the other panel or a taller bar is in place. The bar moves to the panel's
        // top edge, and the keyboard is hidden under the same guard as above.
        placeBar(QRectF(0, rcSuperView.height() - kPanelHeight - h, rcSuperView.width(), h), kMoveMs);
        placeContainer(shownPanel, kMoveMs);
        bTouchFunctionButton = true;
        textView->clearFocus();
        if (KeyboardService::shared().isVisible())
            KeyboardService::shared().hide();
        bTouchFunctionButton = false;
        changeChatViewHeight();
    }

    // From here on the contents follow the positions chosen above. keyboardIsShow is read as those
    // steps left it, including a change by keyboardWillHide while the keyboard was being hidden.
    // With the keyboard up no mode is active, so the three tags are cleared.
    if (keyboardIsShow) {
        Views::setTag(btnAudio, 0);
        Views::setTag(btnFacial, 0);
        Views::setTag(btnMore, 0);
    } else if (button == btnFacial) {
        setVoiceMode(false);
        scrollViewFacial->show();
        scrollViewFacial->setFacesShown(true);
        btnSenderFacial->show();
        scrollViewMore->hide();
        setVoiceButtonPictures(false);
        setFaceButtonPictures(true);
        Views::setTag(btnAudio, 0);
        Views::setTag(btnFacial, 1);
        Views::setTag(btnMore, 0);
    } else if (button == btnMore) {
        setVoiceMode(false);
        scrollViewFacial->hide();
        btnSenderFacial->hide();
        scrollViewMore->show();
        setVoiceButtonPictures(false);
        setFaceButtonPictures(false);
        Views::setTag(btnAudio, 0);
        Views::setTag(btnFacial, 0);
        Views::setTag(btnMore, 1);
    } else {
        // Left over is the voice button going into voice mode: the record button replaces the text
        // box and the panel's contents are hidden.
        setVoiceMode(true);
        scrollViewFacial->hide();
        btnSenderFacial->hide();
        scrollViewMore->hide();
        setVoiceButtonPictures(true);
        setFaceButtonPictures(false);
        Views::setTag(btnAudio, 1);
        Views::setTag(btnFacial, 0);
        Views::setTag(btnMore, 0);
    }
}

void FaceToolBar::clickMore(Button *button)
{
    if (delegateFaceToolBar)
        delegateFaceToolBar->clickMoreBtnAction(button);
}

void FaceToolBar::selectFace(Button *button)
{
    scrollViewFacial->selectFace(button);
}

void FaceToolBar::handOverText()
{
    // An empty box sends nothing. The delegate gets the box's own document, not a copy, and the
    // text is not cleared here.
    if (textView->textLength() > 0 && delegateFaceToolBar)
        delegateFaceToolBar->sendTextAction(textView->document());
}

void FaceToolBar::sendAction()
{
    handOverText();
}

bool FaceToolBar::shouldReturn(GrowingTextView *)
{
    // The return key takes the same way as the send button under the faces.
    handOverText();
    return true;
}

void FaceToolBar::willChangeHeight(GrowingTextView *, double height)
{
    // Negative when the text grows. From 34 to 52 it is -18: a bar at 520 with a height of 48 goes
    // to 502 with 66, so its bottom edge stays at 568 and a panel or keyboard below need not move.
    const double d = m_textHeight - height;
    m_textHeight = height;
    placeBar(QRectF(m_barFrame.x(), m_barFrame.y() + d, m_barFrame.width(), m_barFrame.height() - d), 100);
    // Rows must not hide under a taller bar.
    changeChatViewHeight();
}

void FaceToolBar::didChange(GrowingTextView *)
{
    // The text box has its delegate before buildPanels makes this button, so a change may be
    // reported while there is none yet.
    if (btnSenderFacial)
        btnSenderFacial->setEnabled(textView->textLength() > 0);
}

} // namespace kerav
