/*
 * Keeps titles, colours, pictures and backgrounds per state and paints the button from them. The
 * setters fill hash tables keyed by state bits and ask for a repaint; state() works out the
 * current bits and lookup() picks the entry that suits them, falling back to the normal one.
 * paintEvent() lays the parts down from back to front: ground colour, background picture, press
 * shade, picture, title, border.
 */
#include "platform/ui/Button.h"

#include "platform/ui/FixedColors.h"
#include "platform/ui/PlatformColors.h"
#include "platform/ui/SecondPress.h"

#include <QPainter>
#include <QPainterPath>

namespace kerav {

namespace {

// Tests for null, not for empty: a title set to an empty but non-null string counts as set, so
// that state shows no text instead of falling back to the normal title.
bool emptyString(const QString &s)
{
    return s.isNull();
}
bool emptyColor(const QColor &c)
{
    return !c.isValid();
}
bool emptyPixmap(const QPixmap &p)
{
    return p.isNull();
}

// Pixels divided by the device pixel ratio: 40 x 40 pixels at ratio 2 count as 20 x 20.
QSizeF pointSize(const QPixmap &p)
{
    return QSizeF(p.size()) / p.devicePixelRatio();
}

// Draws a picture stretched into target, keeping the end caps unscaled.
void drawStretched(QPainter &p, const QRectF &target, const QPixmap &pix, QPoint caps)
{
    const QSizeF size = pointSize(pix);
    const double dpr = pix.devicePixelRatio();
    // A cap takes at most half of the picture, so that opposite caps never share pixels.
    const double l = qMin<double>(caps.x(), size.width() / 2);
    const double t = qMin<double>(caps.y(), size.height() / 2);
    if (l <= 0 && t <= 0) {
        p.drawPixmap(target, pix, QRectF(QPointF(0, 0), QSizeF(pix.size())));
        return;
    }
    // Right and bottom caps mirror the left and top ones, less one point.
    const double r = l > 0 ? qMax(0.0, size.width() - l - 1) : 0;
    const double b = t > 0 ? qMax(0.0, size.height() - t - 1) : 0;
    // Cut lines in the picture (s) and in the target (d). A picture 21 wide with a left cap of 10
    // has a right cap of 10 and cuts at 0, 10, 11 and 21; in a target 100 wide they land at 0, 10,
    // 90 and 100, so the one middle column is stretched to 80.
    const double xs[4] = {0, l, size.width() - r, size.width()};
    const double ys[4] = {0, t, size.height() - b, size.height()};
    const double xd[4] = {target.left(), target.left() + l, target.right() - r, target.right()};
    const double yd[4] = {target.top(), target.top() + t, target.bottom() - b, target.bottom()};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The source rectangle is in pixels, hence the ratio; the target stays in points.
            const QRectF src(xs[i] * dpr, ys[j] * dpr, (xs[i + 1] - xs[i]) * dpr, (ys[j + 1] - ys[j]) * dpr);
            const QRectF dst(xd[i], yd[j], xd[i + 1] - xd[i], yd[j + 1] - yd[j]);
            // With only a left cap the top and bottom rows have no height and drop out here. So
            // does the middle when the target is narrower than both caps together.
            if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0)
                p.drawPixmap(dst, pix, src);
        }
    }
}

QPixmap tinted(const QPixmap &pix, const QColor &color)
{
    QPixmap out(pix.size());
    out.setDevicePixelRatio(pix.devicePixelRatio());
    out.fill(FixedColors::kClear);
    QPainter p(&out);
    p.drawPixmap(0, 0, pix);
    // SourceIn lays the colour down only as strongly as the pixels beneath are opaque, so the
    // picture's shape stays and its own colours go.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRect(QPoint(0, 0), pix.size()), color);
    return out;
}

} // namespace

Button::Button(Type type, QWidget *parent) : QAbstractButton(parent), m_type(type)
{
    // A click leaves the keyboard focus where it was, for example in a text field.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    SecondPress::install();
    if (type == System)
        m_tint = PlatformColors::kTint;
    QFont f = font();
    f.setPixelSize(15);
    setFont(f);
}

void Button::setTitle(const QString &title, int state)
{
    m_titles[state] = title.isNull() ? QString() : title;
    // The base class gets the normal title only; painting and measuring read m_titles.
    if (state == Normal)
        setText(title);
    updateGeometry();
    update();
}

QString Button::title(int state) const
{
    return m_titles.value(state);
}

void Button::setTitleColor(const QColor &color, int state)
{
    m_titleColors[state] = color;
    update();
}

QColor Button::titleColor(int state) const
{
    return m_titleColors.value(state);
}

void Button::setImage(const QPixmap &image, int state)
{
    m_images[state] = image;
    updateGeometry();
    update();
}

QPixmap Button::image(int state) const
{
    return m_images.value(state);
}

void Button::setBackgroundImage(const QPixmap &image, int state, int leftCap, int topCap)
{
    m_backgrounds[state] = image;
    // Stored under the same state as the picture, because paintEvent() looks the caps up by that
    // state.
    m_backgroundCaps[state] = QPoint(leftCap, topCap);
    update();
}

QPixmap Button::backgroundImage(int state) const
{
    return m_backgrounds.value(state);
}

void Button::setBackgroundColor(const QColor &color, int state)
{
    m_backgroundColors[state] = color;
    update();
}

QColor Button::backgroundColor(int state) const
{
    return m_backgroundColors.value(state);
}

void Button::setBorder(double width, const QColor &color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void Button::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

// The bits add up: a pressed, selected button gives 1 | 4 = 5.
int Button::state() const
{
    int s = Normal;
    if (!isEnabled())
        s |= Disabled;
    if (isDown())
        s |= Highlighted;
    if (m_selected)
        s |= Selected;
    return s;
}

template <typename T> T Button::lookup(const QHash<int, T> &table, bool (*empty)(const T &)) const
{
    // State 5 (pressed and selected) tries 5, 4, 5, 4, 0, so an entry for Selected is used while
    // one for Highlighted alone is not. State 3 (pressed and disabled) tries 3, 2, 1, 0, 0. An
    // entry that is present but empty is passed over like a missing one.
    const int s = state();
    // Most specific first, the normal state last.
    const int order[] = {s, s & ~Highlighted, s & ~Disabled, s & Selected, Normal};
    for (int key : order) {
        auto it = table.constFind(key);
        if (it != table.constEnd() && !empty(*it))
            return *it;
    }
    // Nothing set, not even for the normal state: callers get a null string, an invalid colour or
    // a null picture and must test for it.
    return T();
}

QString Button::currentTitle() const
{
    return lookup(m_titles, emptyString);
}
QColor Button::currentTitleColor() const
{
    QColor c = lookup(m_titleColors, emptyColor);
    if (!c.isValid())
        c = m_type == System ? m_tint : FixedColors::kOnFill;
    if (m_type == System && isDown())
        c.setAlphaF(c.alphaF() * 0.3);
    // A disabled system button takes its disabled tint, else its tint faded.
    if (m_type == System && !isEnabled() && !m_titleColors.contains(Disabled)) {
        // Returned as it is, without fading. It also replaces a title colour that lookup() found
        // for the normal state, as does the faded tint below.
        if (m_disabledTint.isValid())
            return m_disabledTint;
        c = m_tint.isValid() ? m_tint : PlatformColors::kDisabled;
        c.setAlphaF(c.alphaF() * 0.45);
    }
    return c;
}
QPixmap Button::currentImage() const
{
    return lookup(m_images, emptyPixmap);
}

// Tinting keeps the size and pixel ratio, so sizeHint() can measure the plain currentImage() and
// skip this work.
QPixmap Button::drawnImage() const
{
    QPixmap img = currentImage();
    if (img.isNull() || m_type != System || !m_tint.isValid())
        return img;
    QColor c = isEnabled() ? m_tint : PlatformColors::kDisabled;
    if (isDown())
        c.setAlphaF(0.3);
    return tinted(img, c);
}

QSize Button::sizeHint() const
{
    const QSizeF img = pointSize(currentImage());
    const int textW = fontMetrics().horizontalAdvance(currentTitle());
    // Picture and title side by side plus 8 points: 20 and 50 give a width of 78. Insets and
    // border are not counted.
    return QSize(int(img.width()) + textW + 8, qMax(int(img.height()), fontMetrics().height()) + 8);
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();

    QPainterPath clip;
    clip.addRoundedRect(r, m_cornerRadius, m_cornerRadius);
    if (m_cornerRadius > 0)
        p.setClipPath(clip);

    const QColor bg = lookup(m_backgroundColors, emptyColor);
    if (bg.isValid())
        p.fillRect(r, bg);
    const QPixmap bgImage = lookup(m_backgrounds, emptyPixmap);
    if (!bgImage.isNull()) {
        QPoint caps;
        // lookup() answers only the picture, so its state is found again through the cache key. A
        // picture shared by several states should have the same caps in each, since the last match
        // in hash order decides.
        for (auto it = m_backgrounds.constBegin(); it != m_backgrounds.constEnd(); ++it)
            if (it->cacheKey() == bgImage.cacheKey())
                caps = m_backgroundCaps.value(it.key());
        drawStretched(p, r, bgImage, caps);
    }
    // The shade marks a press only on a custom button that has no background picture and no
    // highlighted colour, picture or title colour to show it.
    if (m_type == Custom && isDown() && bgImage.isNull() && !m_backgroundColors.contains(Highlighted) &&
        !m_images.contains(Highlighted) && !m_titleColors.contains(Highlighted))
        p.fillRect(r, FixedColors::shade(30));

    const QPixmap img = drawnImage();
    const QString text = currentTitle();
    QSizeF imgSize = pointSize(img);
    const double textW = text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text);
    const double textH = fontMetrics().height();

    // Image and title side by side, centred together; each inset shifts its
    // own part (as half of the difference between opposite insets).
    const QRectF imgArea = r.marginsRemoved(QMarginsF(m_imageInsets));
    // Filling applies to untitled buttons only. A 40 x 20 picture in a 30 x 30 area becomes 60 x
    // 30 when filling and 30 x 15 when fitting; one that already fits is not enlarged. The 1 x 1
    // minimum keeps the scaling valid when the insets leave no area.
    const bool fill = m_imageFill && text.isEmpty() && !imgSize.isEmpty();
    if (fill)
        imgSize.scale(imgArea.size().expandedTo(QSizeF(1, 1)), Qt::KeepAspectRatioByExpanding);
    else if (imgSize.width() > imgArea.width() || imgSize.height() > imgArea.height())
        imgSize.scale(imgArea.size().expandedTo(QSizeF(1, 1)), Qt::KeepAspectRatio);
    // In a button 100 wide, a picture of 20 and a title of 50 make 70: the picture starts at 15
    // and the title at 35.
    const double total = imgSize.width() + textW;
    // What does not fit starts at the left edge, its title cut with "…".
    const double x0 = r.left() + qMax(0.0, (r.width() - total) / 2);
    if (!img.isNull()) {
        QRectF ir;
        if (text.isEmpty())
            ir = QRectF(imgArea.center().x() - imgSize.width() / 2,
                        imgArea.center().y() - imgSize.height() / 2, imgSize.width(), imgSize.height());
        else
            ir = QRectF(x0 + (m_imageInsets.left() - m_imageInsets.right()) / 2.0,
                        r.center().y() - imgSize.height() / 2 +
                            (m_imageInsets.top() - m_imageInsets.bottom()) / 2.0,
                        imgSize.width(), imgSize.height());
        // Confines the clip to the picture. Intersecting keeps the rounded corners in force while
        // it is drawn.
        p.save();
        if (fill)
            p.setClipRect(imgArea, Qt::IntersectClip);
        p.drawPixmap(ir, img, QRectF(QPointF(0, 0), QSizeF(img.size())));
        p.restore();
    }
    if (!text.isEmpty()) {
        QRectF tr(x0 + imgSize.width(), r.center().y() - textH / 2, textW, textH);
        tr.translate((m_titleInsets.left() - m_titleInsets.right()) / 2.0,
                     (m_titleInsets.top() - m_titleInsets.bottom()) / 2.0);
        // Insets or a long text can push the title past the button's edges; it is cut back to
        // them, and the elision below works with the width that remains.
        tr.setLeft(qMax(tr.left(), r.left()));
        tr.setRight(qMin(tr.right(), r.right()));
        p.setPen(currentTitleColor());
        p.setFont(font());
        p.drawText(tr, Qt::AlignCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(text, Qt::ElideRight, int(tr.width()) + 1));
    }

    if (m_borderWidth > 0 && m_borderColor.isValid() && m_borderColor.alpha() > 0) {
        p.setClipping(false);
        p.setPen(QPen(m_borderColor, m_borderWidth));
        p.setBrush(Qt::NoBrush);
        // The pen is centred on its path, so the outline moves in by half its width: a border of 2
        // is inset by 1 and lies wholly inside the button.
        const double h = m_borderWidth / 2;
        p.drawRoundedRect(r.adjusted(h, h, -h, -h), m_cornerRadius, m_cornerRadius);
    }
}

} // namespace kerav
