/*
 * Lays out a comment row and keeps it above the keyboard. originalFrame is the resting place and
 * m_translationY the shift; the frame shown is the sum of the two. Keyboard events change only the
 * shift, through moveBy, while a growing text field changes the resting frame in willChangeHeight.
 * The send button and the return key both end in sendBtnPress, which hands the text to the
 * delegate. The face button switches between keyboard and panel in clickToolViewBtn.
 */
#include "share/detail/YFInputBar.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/faces/ToolView.h"
#include "ui/views/ImagePageControl.h"

#include <QPropertyAnimation>

namespace kerav {

YFInputBar::YFInputBar(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    const double w = kScreenWidth;
    // Only y and height are taken from the caller; the row spans the screen's width.
    setFrame(QRectF(0, frame.y(), w, frame.height()));
    const double h = frame.height();

    inputTextFieldBgView = new ImageView(SkinManage::imageNamed(QStringLiteral("inputTextFieldBg")), this);
    // The same place placeForHeight works out later, h - 5 less the height of 10, so the line does
    // not jump when the field first grows.
    Views::setFrame(inputTextFieldBgView, QRectF(10, h - 15, w - 65, 10));
    // The picture is the underline itself, drawn across the middle.
    inputTextFieldBgView->setContentMode(ImageView::Center);
    inputTextFieldBgView->lower();
    Views::makeView(this, QRectF(0, 0, w, 0.5), SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));

    // Called to create the two views now: placeForHeight and shouldReturn use m_sendBtn directly,
    // without the getter that makes it.
    textField();
    sendBtn();
    btnFace = new Button(this);
    btnFace->setImage(SkinManage::imageNamed(QStringLiteral("chat_bottom_smile_nor")));
    Views::setFrame(btnFace, QRectF(w - 110, 5, 70, 34));
    connect(btnFace, &QAbstractButton::clicked, this, [this] { clickToolViewBtn(btnFace); });

    toolView = new ToolView(QRect(0, int(kRowHeight), int(w), 169), this);

    KeyboardService &keyboard = KeyboardService::shared();
    connect(&keyboard, &KeyboardService::keyboardWillShow, this,
            [this](const KeyboardService::Event &event) { keyboardComes(event.frameEnd); });
    // A keyboard that changes its height while up sends the bar through the same calculation
    // again.
    connect(&keyboard, &KeyboardService::keyboardWillChangeFrame, this,
            [this](const KeyboardService::Event &event) { keyboardComes(event.frameEnd); });
    connect(&keyboard, &KeyboardService::keyboardWillHide, this,
            [this](const KeyboardService::Event &) { keyboardGoes(); });
}

YFInputBar::~YFInputBar() = default;

// Made on first use and returned as it is afterwards, so the other methods call this rather than
// read the member.
GrowingTextView *YFInputBar::textField()
{
    if (!m_textField) {
        m_textField = new GrowingTextView(this);
        Views::setTag(m_textField, 10000);
        // Tall enough for its first line; it grows from there.
        Views::setFrame(m_textField, QRectF(16, 6, kScreenWidth - 68, 32));
        m_textField->setMinNumberOfLines(1);
        m_textField->setMaxNumberOfLines(3);
        m_textField->setFont(Common::fontWithName(QStringLiteral("Helvetica"), 15));
        m_textField->setPlaceholderText(QStringLiteral("评论"));
        // Clear, so that the underline picture lying behind the field shows through.
        m_textField->setStyleSheet(QStringLiteral("QTextEdit { background: %1; border: none; }")
                                       .arg(FixedColors::css(FixedColors::kClear)));
        m_textField->setDelegate(this);
        QPalette pal = m_textField->palette();
        pal.setColor(QPalette::Text, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
        m_textField->setPalette(pal);
    }
    return m_textField;
}

Button *YFInputBar::sendBtn()
{
    if (!m_sendBtn) {
        m_sendBtn = new Button(this);
        Views::setTag(m_sendBtn, 10001);
        m_sendBtn->setImage(SkinManage::imageNamed(QStringLiteral("send_btn")));
        Views::setFrame(m_sendBtn, QRectF(kScreenWidth - 50, 0, 51, 44));
        connect(m_sendBtn, &QAbstractButton::clicked, this, [this] { sendBtnPress(m_sendBtn); });
    }
    return m_sendBtn;
}

// Sets a new resting place and drops the keyboard's shift. willChangeHeight therefore writes
// originalFrame itself.
void YFInputBar::setFrame(const QRectF &frame)
{
    originalFrame = frame;
    m_translationY = 0;
    Views::setFrame(this, frame);
}

void YFInputBar::setOriginalFrame(const QRectF &frame)
{
    setFrame(QRectF(0, frame.y(), kScreenWidth, frame.height()));
}

// Falls back to the screen's height while the bar is its own window.
double YFInputBar::windowHeight() const
{
    return window() && window() != this ? window()->height() : kScreenHeight;
}

// The shift is measured from originalFrame and not from where the bar stands, so repeated calls
// replace each other instead of adding up. m_translationY holds the final value at once, even
// while the animation still runs. A hidden bar is placed directly.
void YFInputBar::moveBy(double translationY, bool animated)
{
    m_translationY = translationY;
    const QRectF target = originalFrame.translated(0, translationY);
    if (!animated || !isVisible()) {
        Views::setFrame(this, target);
        return;
    }
    // No start value is set, so the move begins at the present geometry.
    auto *move = new QPropertyAnimation(this, "geometry", this);
    move->setDuration(kMoveMs);
    move->setEndValue(target.toRect());
    move->start(QAbstractAnimation::DeleteWhenStopped);
}

// Puts the bar's bottom on the keyboard's top edge. In a window 800 high with a keyboard of 300, a
// bar resting with its bottom at 800 moves by 800 - 300 - 800 = -300. A bar whose resting bottom
// is at 460 already clears the keyboard's top at 500, and nothing happens.
void YFInputBar::keyboardComes(const QRect &keyboard)
{
    const double bottom = originalFrame.bottom();
    const double bottomInWindow =
        parentWidget() ? parentWidget()->mapTo(window(), QPointF(0, bottom)).y() : bottom;
    if (bottomInWindow <= keyboard.top())
        return;
    // The first rise is animated; a bar already away from its place follows further changes
    // directly.
    const bool shifted = Views::frame(this).y() != originalFrame.y();
    moveBy(windowHeight() - keyboard.height() - bottomInWindow, !shifted);
}

void YFInputBar::keyboardGoes()
{
    moveBy(0, true);
}

// The bar grows upwards with its bottom edge fixed. When the field goes from 32 to 50, a bar at y
// 700 and 44 high moves to y 682 and becomes 62 high; both end at 744. A shrinking field gives a
// negative grow and reverses this. The keyboard's shift is added back, so the bar stays above it.
void YFInputBar::willChangeHeight(GrowingTextView *view, double height)
{
    const QRectF field = Views::frame(view);
    const double grow = height - field.height();
    Views::setFrame(view, QRectF(field.x(), field.y(), field.width(), height));
    originalFrame = QRectF(originalFrame.x(), originalFrame.y() - grow, originalFrame.width(),
                           originalFrame.height() + grow);
    Views::setFrame(this, originalFrame.translated(0, m_translationY));
    placeForHeight();
}

// Keeps the underline and the send button 5 above the bottom edge: at a height of 62 the underline
// goes to y 47 and the button, 44 high, to y 13.
void YFInputBar::placeForHeight()
{
    const double h = originalFrame.height();
    const QRectF underline = Views::frame(inputTextFieldBgView);
    Views::setFrame(inputTextFieldBgView,
                    QRectF(underline.x(), h - 5 - underline.height(), underline.width(), underline.height()));
    const QRectF send = Views::frame(m_sendBtn);
    Views::setFrame(m_sendBtn, QRectF(send.x(), h - 5 - send.height(), send.width(), send.height()));
}

bool YFInputBar::shouldReturn(GrowingTextView *)
{
    sendBtnPress(m_sendBtn);
    return true;
}

void YFInputBar::sendBtnPress(Button *sender)
{
    // Taken as typed: text of spaces alone is not empty and is sent.
    const QString text = textField()->toPlainText();
    if (text.isEmpty()) {
        Common::tipAlert(QStringLiteral("内容不能为空"));
        return;
    }
    if (delegate)
        delegate->inputBar(this, sender, text);
    if (clearInputWhenSend)
        textField()->clear();
    if (resignFirstResponderWhenSend)
        resignFirstResponder();
}

void YFInputBar::resignFirstResponder()
{
    textField()->clearFocus();
    KeyboardService::shared().hide();
}

// Goes to the panel when the keyboard is up, when the panel stands at the screen's bottom, or when
// the pressed button's own panel is hidden; otherwise the field gets the focus and the keyboard
// returns. The hidden states are read first because the last lines change them.
void YFInputBar::clickToolViewBtn(Button *sender)
{
    const bool facesHidden = toolView->scrollViewFacial()->isHidden();
    const bool attachHidden = toolView->viewAttach()->isHidden();
    const bool toPanel = keyboardIsShow || toolView->y() == int(kScreenHeight) ||
                         (sender == btnAttach && btnAttach && attachHidden) ||
                         (sender == btnFace && facesHidden);
    if (toPanel) {
        resignFirstResponder();
    } else {
        textField()->setFocus();
        KeyboardService::shared().show();
    }
    // btnAttach may be null, and without the first test a null sender would match it.
    const bool attach = sender && sender == btnAttach;
    toolView->viewAttach()->setVisible(attach);
    toolView->setFacesShown(!attach);
}

} // namespace kerav
