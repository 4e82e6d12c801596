/*
 * Shows the top item's left button or a back button, its title and its right button on a painted
 * ground. setItems() stores the items and calls rebuild(), which lets go of the old views, makes
 * or borrows new ones, places them with relayout() and shows them. Tint and title colour changes
 * rebuild too, while background, bar tint and shadow line only repaint. Views the bar makes are
 * deleted when released; custom views and title views are lent by their items and normally handed
 * back. A bar that was explicitly hidden puts its rebuild off until setVisible(true).
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PlatformColors.h"

#include <QLabel>
#include <QPainter>

namespace kerav {

namespace {
// A pixmap needs the application object, so the default is built on first use and not during
// static initialisation.
QPixmap &defaultBackground()
{
    static QPixmap image;
    return image;
}
bool g_defaultShadow = true;
constexpr int kSideMargin = 8;
constexpr QSize kChevronSize(13, 22);
constexpr int kChevronInset = 2;
// Where the chevron's picture stands on a bar: its stroke 10.5 points in.
constexpr int kChevronLeft = kSideMargin + kChevronInset;
constexpr double kFloatingRadius = 3;

// The back chevron, drawn so that it needs no picture.
QPixmap chevron(const QColor &color)
{
    // 26 by 44 pixels at a ratio of 2 are painted in points, 13 by 22. The chevron's rectangle
    // leaves 2 points free on each side.
    QPixmap pix(kChevronSize * 2);
    pix.setDevicePixelRatio(2);
    pix.fill(FixedColors::kClear);
    QPainter p(&pix);
    ImageRegistry::paintBackChevron(p, QRectF(2, 2, 9, 18), color);
    return pix;
}
} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), m_background(defaultBackground()), m_barTint(PlatformColors::kBarGround),
      m_shadow(g_defaultShadow), m_tint(PlatformColors::kTint), m_titleColor(PlatformColors::kText)
{
    resize(320, kHeight);
}

Button *NavigationBar::makeBackButton(const QColor &tint, QWidget *parent, const QRectF &frame)
{
    auto *back = new Button(Button::System, parent);
    back->setTintColor(tint);
    back->setImage(chevron(PlatformColors::kText));
    back->setAccessibleName(QStringLiteral("返回"));
    // Without a frame the button is only sized, yet x counts as 8, because relayout() puts it at
    // the side margin later.
    const QRectF place = frame.isEmpty() ? QRectF(kSideMargin, 0, 44, 44) : frame;
    if (frame.isEmpty())
        back->resize(44, 44);
    else
        back->setGeometry(place.toRect());
    // Near the bar's edge, not in the middle of the button.
    const int left = qMax(0, kChevronLeft - place.toRect().x());
    // Padding on both sides holds the chevron 10 points from the bar's edge. At x 8 and width 44
    // that is 2 on the left and 29 on the right; at x 0 it is 10 and 21. A button further in than
    // 10 gets no left padding.
    back->setImageEdgeInsets(
        QMargins(left, 0, qMax(0, place.toRect().width() - left - kChevronSize.width()), 0));
    return back;
}

// The frame is used as given; unlike makeBackButton(), nothing stands in for an empty one.
Button *NavigationBar::makeFloatingBackButton(QWidget *parent, const QRectF &frame)
{
    auto *back = new Button(Button::Custom, parent);
    back->setTitle(QStringLiteral("返回"));
    back->setTitleColor(FixedColors::kOnFill);
    back->setTitleColor(FixedColors::kOnFill.darker(130), Button::Highlighted);
    back->setImage(chevron(FixedColors::kOnFill));
    // 3 points between the chevron and the title.
    back->setImageEdgeInsets(QMargins(0, 0, 6, 0));
    back->setTitleEdgeInsets(QMargins(6, 0, 0, 0));
    back->setAccessibleName(QStringLiteral("返回"));
    QFont font = back->font();
    font.setPixelSize(15);
    back->setFont(font);
    back->setBackgroundColor(FixedColors::shade(153));
    back->setCornerRadius(kFloatingRadius);
    back->setGeometry(frame.toRect());
    return back;
}

// Each bar copies the default when it is constructed, so a change reaches only bars made later.
void NavigationBar::setDefaultBackgroundImage(const QPixmap &image)
{
    defaultBackground() = image;
}

void NavigationBar::setDefaultShowsShadowLine(bool shows)
{
    g_defaultShadow = shows;
}

// A null image brings the bar tint back as the ground.
void NavigationBar::setBackgroundImage(const QPixmap &image)
{
    m_background = image;
    update();
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

void NavigationBar::setShowsShadowLine(bool shows)
{
    m_shadow = shows;
    update();
}

// A colour set again as it is changes nothing: the bar is not rebuilt.
void NavigationBar::setTintColor(const QColor &color)
{
    if (color == m_tint)
        return;
    m_tint = color;
    rebuild();
}

void NavigationBar::setDisabledTintColor(const QColor &color)
{
    if (color == m_disabledTint)
        return;
    m_disabledTint = color;
    rebuild();
}

// A button in the bar's tint takes the bar's disabled colour; one in a tint of
// its own stands on a ground of its own and keeps its tint faded.
void NavigationBar::takeDisabledTint(QWidget *view) const
{
    auto *button = qobject_cast<Button *>(view);
    if (!button || button->buttonType() != Button::System)
        return;
    // Compared as rgba values, because QColor's own comparison also tells apart equal colours held
    // in different colour models.
    const bool barTint = button->tintColor().isValid() && button->tintColor().rgba() == m_tint.rgba();
    // An invalid colour clears what an earlier rebuild may have set on a custom button that has
    // since changed its tint.
    button->setDisabledTintColor(barTint ? m_disabledTint : QColor());
}

void NavigationBar::setTitleTextColor(const QColor &color)
{
    // The fallback is settled before the comparison, so passing an invalid colour twice does not
    // rebuild twice.
    const QColor titleColor = color.isValid() ? color : PlatformColors::kText;
    if (titleColor == m_titleColor)
        return;
    m_titleColor = titleColor;
    rebuild();
}

// Listens to the top item only; a change in the back item shows at the next rebuild. Disconnecting
// first also keeps a top item that is set again from being connected twice.
void NavigationBar::setItems(NavigationItem *top, NavigationItem *back)
{
    if (m_top)
        disconnect(m_top, nullptr, this, nullptr);
    m_top = top;
    m_back = back;
    if (top)
        connect(top, &NavigationItem::changed, this, &NavigationBar::rebuild);
    rebuild();
}

// The item must be the one the view came from: a custom view is handed back only while that item
// still names it. Dropping the parent keeps a returned view from being deleted along with the bar.
void NavigationBar::releaseView(QPointer<QWidget> &view, const QPointer<BarButtonItem> &item)
{
    if (!view)
        return;
    view->hide();
    // Views the bar made are its own; custom views go back to their item
    // (and die with the bar's hold when the item is gone).
    if (view->property("kerav_bar_owned").toBool() || !item || item->customView() != view)
        delete view.data();
    else
        view->setParent(nullptr);
    view.clear();
}

QWidget *NavigationBar::viewFor(BarButtonItem *item)
{
    if (!item)
        return nullptr;
    // A custom view is borrowed as it is: the item's title, image, style and enabled state are not
    // applied to it.
    if (QWidget *custom = item->customView()) {
        custom->setParent(this);
        custom->setProperty("kerav_bar_owned", false);
        takeDisabledTint(custom);
        return custom;
    }
    auto *button = new Button(Button::System, this);
    button->setProperty("kerav_bar_owned", true);
    QFont f = button->font();
    f.setPixelSize(16);
    if (item->style() == BarButtonItem::Done)
        f.setBold(true);
    button->setFont(f);
    button->setTintColor(item->tintColor().isValid() ? item->tintColor() : m_tint);
    if (!item->image().isNull())
        button->setImage(item->image());
    else
        button->setTitle(item->title());
    button->setEnabled(item->isEnabled());
    // Must follow setTintColor(), since it compares the button's tint with the bar's.
    takeDisabledTint(button);
    const QSize hint = button->sizeHint();
    // Measured after font, image and title are set. A hint of 30 gives a width of 44, one of 70
    // stays 70.
    button->resize(qMax(44, hint.width()), 44);
    // The button can outlive its item until the next rebuild; a click then does nothing.
    QPointer<BarButtonItem> guard = item;
    connect(button, &QAbstractButton::clicked, this, [guard] {
        if (guard)
            guard->trigger();
    });
    return button;
}

void NavigationBar::rebuild()
{
    // The views are released while the old items are still known, because releaseView() needs them
    // to decide between deleting and handing back.
    releaseView(m_leftView, m_leftItem);
    releaseView(m_rightView, m_rightItem);
    m_leftItem.clear();
    m_rightItem.clear();
    if (m_titleWidget) {
        m_titleWidget->hide();
        // An item's title view goes back to its item (shown again when the
        // item is on top again), unless the item has gone or replaced it.
        if (m_titleOwned || !m_titleItem || m_titleItem->titleView() != m_titleWidget)
            delete m_titleWidget.data();
        else
            m_titleWidget->setParent(nullptr);
        m_titleWidget.clear();
    }
    m_titleItem.clear();
    // A bar hidden by its screen makes its views once it shows again.
    m_stale = m_top && testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden);
    // The bar is left without views here; if it is only hidden, m_stale makes setVisible() come
    // back to this method.
    if (!m_top || m_stale) {
        update();
        return;
    }
    // A left item takes the place of the back button, even when there is a back item.
    if (BarButtonItem *left = m_top->leftBarButtonItem()) {
        m_leftItem = left;
        m_leftView = viewFor(left);
    } else if (m_back && !m_top->hidesBackButton()) {
        auto *back = makeBackButton(m_tint, this);
        back->setProperty("kerav_bar_owned", true);
        // A back item that names its title keeps it beside the chevron.
        if (BarButtonItem *named = m_back->backBarButtonItem(); named && !named->title().isEmpty()) {
            QFont f = back->font();
            f.setPixelSize(16);
            back->setFont(f);
            back->setTitle(named->title());
            back->setTitleEdgeInsets(QMargins(6, 0, 0, 0));
            // The padding from makeBackButton() was worked out for a button 44 wide with no title,
            // so it is dropped here.
            back->setImageEdgeInsets(QMargins());
            back->resize(qMax(44, back->sizeHint().width() + 6), 44);
        }
        connect(back, &QAbstractButton::clicked, this, &NavigationBar::backRequested);
        m_leftView = back;
    }
    if (BarButtonItem *right = m_top->rightBarButtonItem()) {
        m_rightItem = right;
        m_rightView = viewFor(right);
    }

    if (QWidget *tv = m_top->titleView()) {
        tv->setParent(this);
        m_titleWidget = tv;
        // Remembered so that the next rebuild, when m_top may be another item, can tell whether
        // this view still belongs to its item.
        m_titleItem = m_top;
        m_titleOwned = false;
    } else {
        auto *label = new QLabel(m_top->title(), this);
        label->setTextFormat(Qt::PlainText);
        QFont f = label->font();
        f.setPixelSize(17);
        f.setBold(true);
        label->setFont(f);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, m_titleColor);
        label->setPalette(pal);
        label->setAlignment(Qt::AlignCenter);
        m_titleWidget = label;
        m_titleOwned = true;
    }
    relayout();
    // Children added to a bar already on screen start hidden, and returned views were hidden on
    // release, so each is shown explicitly, after it has its place.
    for (QWidget *w : {m_leftView.data(), m_rightView.data(), m_titleWidget.data()})
        if (w)
            w->show();
    update();
}

// Only places the present views, so it can run on each resize. The side views go first, as their
// edges decide the room left for the title.
void NavigationBar::relayout()
{
    const int top = kStatusBarHeight;
    const int barH = kHeight - kStatusBarHeight;
    int leftEdge = kSideMargin;
    int rightEdge = width() - kSideMargin;
    if (m_leftView) {
        QSize s = m_leftView->size();
        if (s.isEmpty())
            s = m_leftView->sizeHint();
        m_leftView->setGeometry(kSideMargin, top + (barH - s.height()) / 2, s.width(), s.height());
        // QRect::right() is the last column inside the rectangle, hence the 1: a button 44 wide at
        // x 8 ends at 52.
        leftEdge = m_leftView->geometry().right() + 1;
    }
    if (m_rightView) {
        QSize s = m_rightView->size();
        if (s.isEmpty())
            s = m_rightView->sizeHint();
        m_rightView->setGeometry(width() - kSideMargin - s.width(), top + (barH - s.height()) / 2, s.width(),
                                 s.height());
        rightEdge = m_rightView->x();
    }
    if (m_titleWidget) {
        // Centred on the bar, as wide as the items on both sides allow.
        const int side = qMax(leftEdge, width() - rightEdge) + 4;
        // The wider side counts for both, which keeps the title centred. With a width of 320, a
        // left edge of 52 and no right view, side is 56 and the title gets at most 208.
        const int maxW = qMax(0, width() - 2 * side);
        // The bar's own label takes all the room there is; a title view keeps its size, cut down
        // to that room.
        QSize s = m_titleOwned ? QSize(maxW, barH) : m_titleWidget->size();
        if (s.isEmpty())
            s = m_titleWidget->sizeHint();
        s.setWidth(qMin(s.width(), maxW));
        s.setHeight(qMin(s.height(), barH));
        m_titleWidget->setGeometry((width() - s.width()) / 2, top + (barH - s.height()) / 2, s.width(),
                                   s.height());
        // Elided from the item's title and not from the label's text, so that a bar made wider
        // again regains the characters cut before. A label lent as a title view keeps its own
        // text.
        if (auto *label = qobject_cast<QLabel *>(m_titleWidget.data()); label && m_titleOwned)
            label->setText(label->fontMetrics().elidedText(m_top ? m_top->title() : QString(), Qt::ElideRight,
                                                           s.width()));
    }
}

void NavigationBar::resizeEvent(QResizeEvent *)
{
    relayout();
}

void NavigationBar::setVisible(bool visible)
{
    // Must come first: rebuild() checks the hidden state and would put the work off again if the
    // bar still counted as hidden.
    QWidget::setVisible(visible);
    if (visible && m_stale)
        rebuild();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_background.isNull())
        p.drawPixmap(rect(), m_background);
    else
        p.fillRect(rect(), m_barTint);
    // Half a point along the bottom edge, painted over the ground: on a bar 64 points high, from
    // 63.5 to 64.
    if (m_shadow)
        p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), FixedColors::shade(76));
}

} // namespace kerav
