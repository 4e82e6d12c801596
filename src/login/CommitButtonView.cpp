/*
 * Lays a bar with up to two text buttons along the bottom edge of its parent and shifts it as the
 * keyboard comes and goes. Keyboard events store an offset in m_bottom and resizes of the parent
 * arrive through the event filter; both end in layoutBar(), which works out the frames anew from
 * the parent's size and that offset. Taps on either button go to the one block, which tells them
 * apart by the button it is handed.
 */
#include "login/CommitButtonView.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Views.h"
#include "ui/views/CommonViews.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace kerav {

namespace {

// The bar's top line.
QColor lineColor()
{
    return SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color"));
}
constexpr double kButtonTop = 7.5;
constexpr double kButtonInset = 10;
constexpr double kButtonHeight = 30;

} // namespace

CommitButtonView::CommitButtonView(const QString &leftTitle, const QString &rightTitle, ButtonBlock action,
                                   QWidget *parent)
    : QWidget(parent), strLeftTitle(leftTitle), strRightTitle(rightTitle), buttonBlock(std::move(action))
{
    // The test is for null, not for empty: an empty title that is not null still makes a button.
    if (!strLeftTitle.isNull()) {
        btnLeft = makeButton(strLeftTitle, 0);
        btnLeft->setTitleColor(SkinManage::accentColor());
    }
    if (!strRightTitle.isNull()) {
        btnRight = makeButton(strRightTitle, 1);
        Common::stylePrimaryButton(btnRight);
        setRightButtonEnable(false);
    }

    auto &keyboard = KeyboardService::shared();
    const auto follow = [this](const KeyboardService::Event &event) {
        // The offset is negative because y grows downwards: a keyboard 300 high gives -300 and
        // lifts the bar by that much.
        setBottomConstraint(-event.frameEnd.height());
    };
    connect(&keyboard, &KeyboardService::keyboardWillShow, this, follow);
    connect(&keyboard, &KeyboardService::keyboardWillChangeFrame, this, follow);
    connect(&keyboard, &KeyboardService::keyboardWillHide, this,
            [this](const KeyboardService::Event &) { setBottomConstraint(0); });

    // A child is not told when its parent changes size, so the bar watches the parent's events
    // itself.
    if (parent)
        parent->installEventFilter(this);
    layoutBar();
}

Button *CommitButtonView::makeButton(const QString &title, int tag)
{
    auto *button = new Button(Button::Custom, this);
    // A full-width space on each side pads the title; as the width is measured with them, they
    // also widen the area that takes the tap.
    const QString padded = QStringLiteral("\u3000%1\u3000").arg(title);
    button->setTitle(padded);
    QFont font = button->font();
    font.setPixelSize(14);
    button->setFont(font);
    Views::setTag(button, tag);
    // Measured once, with the font just set. layoutBar() keeps this width and only moves the
    // button, so the x of 0 below is provisional.
    const double width = QFontMetrics(font).horizontalAdvance(padded);
    Views::setFrame(button, QRectF(0, kButtonTop, width, kButtonHeight));
    connect(button, &Button::clicked, this, [this, button] {
        if (buttonBlock)
            buttonBlock(button);
    });
    return button;
}

void CommitButtonView::setRightButtonEnable(bool enable)
{
    if (!btnRight)
        return;
    btnRight->setEnabled(enable);
}

void CommitButtonView::setBottomConstraint(double bottom)
{
    m_bottom = bottom;
    layoutBar();
}

void CommitButtonView::layoutBar()
{
    QWidget *owner = parentWidget();
    if (!owner)
        return;
    const double width = owner->width();
    // In a parent 667 high with a 300-high keyboard the top lands at 667 - 44.5 - 300 = 322.5;
    // without the keyboard at 622.5.
    Views::setFrame(this, QRectF(0, owner->height() - kHeight + m_bottom, width, kHeight));
    if (btnLeft) {
        const QRectF f = Views::frame(btnLeft);
        Views::setFrame(btnLeft, QRectF(kButtonInset, kButtonTop, f.width(), kButtonHeight));
    }
    if (btnRight) {
        const QRectF f = Views::frame(btnRight);
        // Placed from the right edge by its own width: in a bar 375 wide, a button of 80 starts at
        // 375 - 10 - 80 = 285.
        Views::setFrame(btnRight,
                        QRectF(width - kButtonInset - f.width(), kButtonTop, f.width(), kButtonHeight));
    }
    raise();
}

bool CommitButtonView::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed, not consumed, so the parent still handles it.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        layoutBar();
    return QWidget::eventFilter(watched, event);
}

void CommitButtonView::paintEvent(QPaintEvent *)
{
    // No background: what lies behind shows through; only the top line.
    QPainter painter(this);
    painter.fillRect(rect(), SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    painter.fillRect(QRectF(0, 0, width(), 0.5), lineColor());
}

} // namespace kerav
