/*
 * Shows a modal-looking alert as a child laid over a host window, or as a window of its own when
 * there is no host. The constructor builds the labels and buttons, show() picks the host, sizes
 * the alert and lays the box out, and a button's click ends in dismissWithClickedButtonIndex(),
 * which tells the listeners and deletes the alert later. A shared list of weak pointers holds the
 * alerts on show, in the order shown; m_shown, m_presented and m_dismissed mark how far an alert
 * has come.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/DialogBox.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Views.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace kerav {

namespace {

AlertView::ColorResolver &colorResolver()
{
    static AlertView::ColorResolver resolver;
    return resolver;
}

QColor skinned(const char *key, const QColor &fallback)
{
    // A resolver that does not know the key may answer an invalid colour; the fallback then stands
    // in, as it does with no resolver set.
    const QColor c = colorResolver() ? colorResolver()(QString::fromLatin1(key)) : QColor();
    return c.isValid() ? c : fallback;
}

constexpr int kBoxWidth = 270;
constexpr double kBoxRadius = DialogBox::kCornerRadius;
constexpr int kButtonHeight = DialogBox::kButtonHeight;
constexpr int kInset = 16;

QList<QPointer<AlertView>> &registry()
{
    static QList<QPointer<AlertView>> list;
    return list;
}

// Alerts are passed over so that one alert does not become the host of another. Tool windows are
// skipped too, since Qt's Tool flag contains the Popup bits.
QWidget *defaultWindow()
{
    if (QWidget *w = QApplication::activeWindow(); w && !qobject_cast<AlertView *>(w))
        return w;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !qobject_cast<AlertView *>(w) && !w->windowFlags().testFlag(Qt::ToolTip) &&
            !w->windowFlags().testFlag(Qt::Popup))
            return w;
    }
    return nullptr;
}

} // namespace

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : QWidget(nullptr), m_title(title), m_message(message), m_delegate(delegate)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("alertBox"));
    // The alert paints the box's rounded ground (paintEvent) under it.
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Window, DialogBox::groundColor());
    pal.setColor(QPalette::WindowText, skinned("Menu_Title_Color", QColor(Qt::black)));
    m_box->setPalette(pal);

    m_titleLabel = new QLabel(title, m_box);
    m_titleLabel->setTextFormat(Qt::PlainText);
    QFont tf = m_titleLabel->font();
    tf.setPixelSize(17);
    tf.setBold(true);
    m_titleLabel->setFont(tf);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setVisible(!title.isEmpty());

    m_messageLabel = new QLabel(message, m_box);
    m_messageLabel->setTextFormat(Qt::PlainText);
    QFont mf = m_messageLabel->font();
    mf.setPixelSize(13);
    m_messageLabel->setFont(mf);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setVisible(!message.isEmpty());

    m_buttonRow = new QWidget(m_box);

    // Only a null title means no cancel button; an empty one that is not null still makes a
    // button. With a cancel button the other titles count from 1, without it from 0.
    if (!cancelButtonTitle.isNull()) {
        m_cancelIndex = 0;
        m_buttonTitles.push_back(cancelButtonTitle);
    }
    for (const QString &t : otherButtonTitles)
        m_buttonTitles.push_back(t);
    rebuildButtons();
    QWidget::hide();
}

// The index set for Escape comes first, then the first button titled "取消", then the cancel button.
// With "确定" and "取消" both given as other titles and no index set, the answer is 1.
int AlertView::escapeButtonIndex() const
{
    if (m_escapeIndex >= 0)
        return m_escapeIndex;
    const auto cancel = std::find(m_buttonTitles.begin(), m_buttonTitles.end(), QStringLiteral("取消"));
    if (cancel != m_buttonTitles.end())
        return int(cancel - m_buttonTitles.begin());
    return m_cancelIndex;
}

AlertView::~AlertView()
{
    registry().removeAll(QPointer<AlertView>(this));
    // Sweeps out the entries of alerts that have gone already.
    registry().removeAll(QPointer<AlertView>());
}

int AlertView::addButtonWithTitle(const QString &title)
{
    m_buttonTitles.push_back(title);
    rebuildButtons();
    if (m_shown)
        layoutBox();
    return int(m_buttonTitles.size()) - 1;
}

QString AlertView::buttonTitleAtIndex(int index) const
{
    if (index < 0 || index >= numberOfButtons())
        return {};
    return m_buttonTitles[size_t(index)];
}

QPushButton *AlertView::buttonAtIndex(int index) const
{
    if (index < 0 || index >= int(m_buttons.size()))
        return nullptr;
    return m_buttons[size_t(index)];
}

void AlertView::rebuildButtons()
{
    // Every button is made anew, so a pointer got from buttonAtIndex() does not outlast an added
    // button.
    for (QPushButton *b : m_buttons)
        delete b;
    m_buttons.clear();
    for (int i = 0; i < numberOfButtons(); ++i) {
        auto *b = new QPushButton(m_buttonTitles[size_t(i)], m_buttonRow);
        DialogBox::styleButton(b, i == m_cancelIndex);
        connect(b, &QPushButton::clicked, this, [this, i] { dismissWithClickedButtonIndex(i, true); });
        m_buttons.push_back(b);
    }
}

void AlertView::addSubview(QWidget *view)
{
    if (!view)
        return;
    // setParent() moves a widget to the new parent's origin and hides it, so the place is saved
    // first and the view shown again after.
    const QRect g = view->geometry();
    view->setParent(m_box);
    view->setGeometry(g);
    view->show();
    view->raise();
    m_extraViews.append(view);
}

QWidget *AlertView::viewWithTag(int tag) const
{
    if (tag == 0)
        return nullptr;
    return Views::viewWithTag(m_box, tag);
}

// Stacks title, message and buttons from the top and fits the box's height to them. A title 20
// high without a message puts the buttons at 20 + 20 + 4 + 16 = 60.
void AlertView::layoutBox()
{
    const int textWidth = kBoxWidth - 2 * kInset;
    // Without a title or a message (an action sheet) the buttons start at the top.
    const bool hasText = !m_title.isEmpty() || !m_message.isEmpty();
    int y = hasText ? 20 : 0;
    if (!m_title.isEmpty()) {
        const int h = m_titleLabel->heightForWidth(textWidth);
        m_titleLabel->setGeometry(kInset, y, textWidth, h);
        y += h + 4;
    }
    if (!m_message.isEmpty()) {
        // Blank lines leave room for added views, as on the phone.
        const int lines = int(m_message.count(QLatin1Char('\n'))) + 1;
        // A message of "a\n\n\n" counts as four lines and gets at least four line spacings.
        const int h = qMax(m_messageLabel->heightForWidth(textWidth),
                           lines * QFontMetrics(m_messageLabel->font()).lineSpacing());
        m_messageLabel->setGeometry(kInset, y, textWidth, h);
        y += h;
    }
    if (hasText)
        y += 16;

    // Two buttons sit side by side with the cancel button on the left; more
    // are stacked with the cancel button last.
    const int n = numberOfButtons();
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        if (i != m_cancelIndex)
            order.push_back(i);
    // With the cancel button at 0, two buttons are placed as 0, 1 and three as 1, 2, 0. The order
    // changes places only: a click still reports the button's own index.
    if (m_cancelIndex >= 0)
        order.insert(n == 2 ? order.begin() : order.end(), m_cancelIndex);
    const bool sideBySide = n == 2;
    const int rowHeight = n == 0 ? 0 : (sideBySide ? kButtonHeight : kButtonHeight * n);
    m_buttonRow->setGeometry(0, y, kBoxWidth, rowHeight);
    for (int k = 0; k < int(order.size()); ++k) {
        QPushButton *b = m_buttons[size_t(order[size_t(k)])];
        if (sideBySide)
            b->setGeometry(k * kBoxWidth / 2, 0, kBoxWidth / 2, kButtonHeight);
        else
            b->setGeometry(0, k * kButtonHeight, kBoxWidth, kButtonHeight);
    }
    const int boxHeight = y + rowHeight;
    const QPoint oldCenter = m_box->geometry().center();
    m_box->resize(kBoxWidth, boxHeight);
    // Centring uses the alert's own size, so show() must set that before it calls this.
    if (!m_presented)
        m_box->move((width() - kBoxWidth) / 2, (height() - boxHeight) / 2);
    else
        m_box->move(oldCenter - QPoint(kBoxWidth / 2, boxHeight / 2));
}

void AlertView::show(QWidget *window)
{
    // Dismissing does not clear m_shown, so an alert serves for one showing.
    if (m_shown)
        return;
    m_shown = true;
    // A window that is not visible is not used as host; the search for a default one takes over.
    QWidget *host = window && window->window()->isVisible() ? window->window() : defaultWindow();
    if (host) {
        // Noted before the alert takes the focus, for the dismissal to give back.
        m_focusBefore = host->focusWidget();
        setParent(host);
        setGeometry(host->rect());
        host->installEventFilter(this);
    } else {
        m_ownWindow = true;
        resize(320, 568);
    }
    registry().append(this);
    layoutBox();
    QWidget::show();
    setFocus(Qt::OtherFocusReason);
    standOnTop();
    // The delegate hears of the alert once it is laid out, from the event loop.
    QTimer::singleShot(0, this, [this] {
        // The alert may be dismissed before the event loop gets here; the delegate then hears
        // nothing of its presentation. With the alert as context, the call is dropped if the alert
        // has been deleted.
        if (m_dismissed)
            return;
        m_presented = true;
        if (m_delegate)
            m_delegate->didPresentAlertView(this);
    });
}

void AlertView::standOnTop()
{
    // The callback can come after the alert has been dismissed or deleted, hence the weak pointer
    // and the check.
    const QPointer<AlertView> self(this);
    TransitionHold::raiseOverlay(this, [self] {
        if (!self || !self->isVisibleAlert())
            return;
        // What the arriving screen focused meanwhile lies under the alert.
        const QWidget *focused = self->window()->focusWidget();
        if (focused != self && !self->isAncestorOf(focused))
            self->setFocus(Qt::OtherFocusReason);
    });
}

void AlertView::raiseOpen(QWidget *window)
{
    const QWidget *top = window->window();
    // A list of its own, so changes to the registry during the loop do not disturb it.
    const QList<AlertView *> open = visibleAlerts();
    for (AlertView *alert : open)
        if (alert->window() == top)
            alert->standOnTop();
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool)
{
    if (m_dismissed)
        return;
    // Set before anything is told, so a listener that dismisses the alert again returns at once
    // and the click is reported once.
    m_dismissed = true;
    // The keys go back where they were, the field's text as it was: passed
    // on by the hiding they would come as a tab's, which selects all of a
    // field (the next key replacing what was typed).
    QWidget *focused = window()->focusWidget();
    // The focus goes back only if the alert still has it and the earlier widget can take it in
    // this same window; focus that has moved elsewhere is left alone.
    if (m_focusBefore && m_focusBefore->window() == window() && m_focusBefore->isVisible() &&
        m_focusBefore->isEnabled() && (focused == this || isAncestorOf(focused)))
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    QWidget::hide();
    // Off the list before the signals go out, so a listener that asks for visibleAlerts() no
    // longer finds this one.
    registry().removeAll(QPointer<AlertView>(this));
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // A listener may delete the alert, so each later step checks that it is still there. The order
    // is the click signal, the delegate, then dismissed().
    QPointer<AlertView> self(this);
    emit clickedButtonAtIndex(buttonIndex);
    if (self && m_delegate)
        m_delegate->clickedButtonAtIndex(this, buttonIndex);
    if (self) {
        emit dismissed();
        deleteLater();
    }
}

void AlertView::setColorResolver(ColorResolver resolver)
{
    colorResolver() = std::move(resolver);
}

QColor AlertView::skinColor(const QString &key, const QColor &fallback)
{
    const QColor c = colorResolver() ? colorResolver()(key) : QColor();
    return c.isValid() ? c : fallback;
}

QList<AlertView *> AlertView::visibleAlerts()
{
    QList<AlertView *> out;
    for (const QPointer<AlertView> &a : registry())
        if (a && a->isVisibleAlert())
            out.append(a.data());
    return out;
}

bool AlertView::eventFilter(QObject *watched, QEvent *event)
{
    // The alert keeps covering its host as that is resized, and the box returns to the middle even
    // if it had been moved.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

void AlertView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), FixedColors::shade(102));
    // Rounded as the waiting overlay and the bubble tips.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_box->palette().color(QPalette::Window));
    // The box is a child and paints after its parent, so this ground ends up beneath the labels
    // and buttons.
    p.drawRoundedRect(QRectF(m_box->geometry()), kBoxRadius, kBoxRadius);
}

} // namespace kerav
