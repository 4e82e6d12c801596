// The parts of the screens' check that look at pictures and shapes: square
// corners, unpainted and distorted pictures, and elements touching.
#include "ScreenCheck.h"
#include "ScreenCheckWidgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace kerav::screens {

namespace {

// A picture view drawn alone on nothing: its corners show whether it is
// clipped round (transparent there) or square (its picture there).
enum class Corners { Square, Round, Other };
// The view is drawn at twice its size onto a clear image, and one pixel near each corner is read.
// Four opaque corners make it Square and four clear ones Round. A mixture, or a half-clear edge,
// is Other, which squareCorners counts on neither side. The buttons and field grounds below are
// judged the same way. The view must not be empty, or there would be no pixels to read.
Corners cornersOf(QWidget *view)
{
    QImage alone(view->size() * 2, QImage::Format_ARGB32_Premultiplied);
    // Set before drawing, so that the view's points spread over the whole doubled image. Without
    // it the view would fill only the top left quarter and three of the corners would read as
    // clear.
    alone.setDevicePixelRatio(2);
    alone.fill(Qt::transparent);
    // With no render flags, neither the window's background nor the view's children are drawn.
    // Either could put opaque pixels in a corner that the view itself leaves clear.
    view->render(&alone, QPoint(), QRegion(), QWidget::RenderFlags());
    // The samples lie one pixel in from each edge: a view 40 points wide gives an image of 80
    // pixels, read at 1 and 78.
    const int r = alone.width() - 2;
    const int b = alone.height() - 2;
    int opaque = 0;
    int clear = 0;
    for (const QPoint p : {QPoint(1, 1), QPoint(r, 1), QPoint(1, b), QPoint(r, b)}) {
        const int alpha = qAlpha(alone.pixel(p));
        // An alpha from 128 to 249 counts for neither side, so a single softened corner is enough
        // to give Other.
        opaque += alpha >= 250;
        clear += alpha < 128;
    }
    return opaque == 4 ? Corners::Square : clear == 4 ? Corners::Round : Corners::Other;
}

// The picture in small, to know one face shown twice.
QImage thumbnail(const QPixmap &picture)
{
    // Dropping alpha leaves colour alone to compare, and the fixed 12 by 12 size lets samePicture
    // walk two thumbnails pixel by pixel whatever size their sources had.
    return picture.toImage()
        .convertToFormat(QImage::Format_RGB32)
        .scaled(12, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Both images must have the same size, since b is read at a's coordinates.
bool samePicture(const QImage &a, const QImage &b)
{
    qint64 difference = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            difference += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    // Allows a mean difference of 8 levels per colour channel: for 12 by 12 thumbnails the sum may
    // reach 144 * 3 * 8 = 3456. That absorbs the traces of scaling one picture from two sizes.
    return difference <= qint64(a.width()) * a.height() * 3 * 8;
}

} // namespace

// Works in two passes, since a square picture is judged against the round ones wherever they stand
// in the widget tree. A window whose pictures are all square gives no finding: only the mixture
// counts.
QList<Finding> squareCorners(QWidget *window)
{
    // Square pictures of an avatar's or a thumbnail's size.
    constexpr int kMinSide = 16;
    constexpr int kMaxSide = 120;
    struct Picture
    {
        ImageView *view;
        QRect rect;
        Corners corners;
        QImage thumb;
    };
    QList<Picture> pictures;
    for (ImageView *view : window->findChildren<ImageView *>()) {
        if (view->isWindow() || !shown(view) || view->image().isNull() ||
            qAbs(view->width() - view->height()) > 1 || view->width() < kMinSide || view->width() > kMaxSide)
            continue;
        pictures.append({view, inWindow(view, window), cornersOf(view), thumbnail(view->image())});
    }
    QList<Finding> out;
    for (const Picture &square : std::as_const(pictures)) {
        if (square.corners != Corners::Square)
            continue;
        int round = 0;
        // The square picture needs no test against itself, because only Round ones are counted. A
        // round neighbour 42 points wide matches a square one of 40 by size; one of 80 matches
        // only if it shows the same picture.
        for (const Picture &other : std::as_const(pictures))
            if (other.corners == Corners::Round && (qAbs(other.rect.width() - square.rect.width()) <= 2 ||
                                                    samePicture(other.thumb, square.thumb)))
                ++round;
        if (round == 0)
            continue;
        const QString name = nameOf(square.view);
        out.append(
            {Finding::SquareCorner, name,
             QStringLiteral("square corners among %1 round picture(s) of its size or picture").arg(round),
             square.rect, false, name});
    }
    return out;
}

// The two renders show the same window over different grounds. A pixel that the window paints
// opaquely is equal in both, so one that differs lets the ground through. Both images must hold
// 32-bit pixels, as their lines are read as QRgb.
QList<Finding> unpaintedPictures(QWidget *window, const QImage &render, const QImage &otherGround)
{
    QList<Finding> out;
    // Renders of different sizes can't be compared pixel for pixel, so nothing is reported.
    if (render.size() != otherGround.size())
        return out;
    const double dpr = render.devicePixelRatio();
    for (ImageView *view : window->findChildren<ImageView *>()) {
        if (view->isWindow() || !shown(view))
            continue;
        const QRect r = inWindow(view, window);
        // The frame goes from points to the render's pixels and is cut to the image, which keeps
        // the raw line reads below in bounds. A view wholly outside leaves an empty rectangle, and
        // the loops don't run.
        const QRect px = QRect(QPoint(int(r.left() * dpr), int(r.top() * dpr)),
                               QSize(int(r.width() * dpr), int(r.height() * dpr))) &
                         render.rect();
        int unpainted = 0;
        for (int y = px.top(); y <= px.bottom(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(render.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(otherGround.constScanLine(y));
            for (int x = px.left(); x <= px.right(); ++x)
                unpainted += a[x] != b[x];
        }
        if (unpainted == 0)
            continue;
        const QString name = nameOf(view);
        out.append(
            {Finding::Unpainted, name,
             QStringLiteral("%1 pixel(s) of its frame painted by nothing (a rounded picture's corners show "
                            "whatever lay there)")
                 .arg(unpainted),
             r, false, name});
    }
    return out;
}

namespace {

// A picture view drawn under a sibling that stands inside it (a bubble under
// its text): a ground stretched to what it holds, not a picture.
bool isGround(const ImageView *view)
{
    const QWidget *parent = view->parentWidget();
    if (!parent)
        return false;
    const QObjectList &siblings = parent->children();
    // Qt keeps children in stacking order, so those after the view in the list are drawn over it.
    // Those before it lie beneath and can't be what it holds.
    for (qsizetype i = siblings.indexOf(const_cast<ImageView *>(view)) + 1; i < siblings.size(); ++i) {
        auto *over = qobject_cast<QWidget *>(siblings.at(i));
        if (!over || !over->isVisible() || over->isWindow())
            continue;
        // At least half of the sibling's area must lie within the view. A text of 180 by 40 wholly
        // inside a bubble counts; one that only overlaps the bubble's edge by a third doesn't.
        const QRect inside = over->geometry() & view->geometry();
        if (!inside.isEmpty() &&
            qint64(inside.width()) * inside.height() * 2 >= qint64(over->width()) * over->height())
            return true;
    }
    return false;
}

} // namespace

// Works out the size in points at which each picture is drawn, then tests its shape and its
// sharpness separately, so one picture can give two findings. The ratio is the render's pixels per
// point.
QList<Finding> distortedPictures(QWidget *window, double ratio)
{
    // A stretch under this is a soft edge, not a distortion one sees at a
    // glance; an upscale of this or more (a 1x bitmap doubled on a 2x
    // screen) shows its pixels; a picture of a pixel or two is a colour, not
    // a picture.
    constexpr double kAspectSlack = 1.25;
    // The small allowance keeps an exact doubling on the reported side when the division comes out
    // just under 2.
    constexpr double kScaleSlack = 2.0 - 1e-3;
    constexpr int kMinSide = 8;
    constexpr int kMinSource = 3;
    QList<Finding> out;
    for (ImageView *view : window->findChildren<ImageView *>()) {
        const QPixmap picture = view->image();
        if (view->isWindow() || !shown(view) || picture.isNull() || view->width() < kMinSide ||
            view->height() < kMinSide || picture.width() < kMinSource || picture.height() < kMinSource ||
            isGround(view))
            continue;
        const QSizeF source = QSizeF(picture.size());
        // From here source stays in the bitmap's pixels while drawn is in points. This starting
        // value is the picture's natural size, which Center keeps.
        QSizeF drawn = source / picture.devicePixelRatio();
        switch (view->contentMode()) {
        case ImageView::ScaleToFill:
            // The one mode that takes both sides from the view, and so the one that can change the
            // picture's proportions.
            drawn = QSizeF(view->size());
            break;
        case ImageView::ScaleAspectFit:
        case ImageView::ScaleAspectFill:
            drawn.scale(QSizeF(view->size()), view->contentMode() == ImageView::ScaleAspectFit
                                                  ? Qt::KeepAspectRatio
                                                  : Qt::KeepAspectRatioByExpanding);
            break;
        case ImageView::Center:
            break;
        }
        const QString name = nameOf(view);
        const QRect where = inWindow(view, window);
        // Compares width to height as drawn with the same in the source. A 100x50 picture filling
        // 80x80 points gives 1 / 2 = 0.5; the inverse, 2, is over the slack. Testing both values
        // catches a squeeze in either direction.
        const double stretch = (drawn.width() / drawn.height()) / (source.width() / source.height());
        if (qMax(stretch, 1 / stretch) > kAspectSlack)
            out.append({Finding::Aspect, name,
                        QStringLiteral("a %1x%2 picture drawn at %3x%4 points")
                            .arg(source.width())
                            .arg(source.height())
                            .arg(drawn.width(), 0, 'f', 1)
                            .arg(drawn.height(), 0, 'f', 1),
                        where, false, name});
        // Screen pixels per source pixel, on the worse axis. At ratio 2, a 40-pixel picture over
        // 40 points covers 80 pixels and gives 2, which is reported; an 80-pixel one gives 1.
        const double scale =
            qMax(drawn.width() * ratio / source.width(), drawn.height() * ratio / source.height());
        if (scale >= kScaleSlack)
            out.append({Finding::Upscaled, name,
                        QStringLiteral("a %1x%2 picture shown over %3x%4 pixels (%5 times its own)")
                            .arg(source.width())
                            .arg(source.height())
                            .arg(qRound(drawn.width() * ratio))
                            .arg(qRound(drawn.height() * ratio))
                            .arg(scale, 0, 'f', 1),
                        where, false, name});
    }
    return out;
}

namespace {

// The bounds of a picture's pixels that are not clear.
QRect inkOf(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // The bounds start inside out, so the first inked pixel sets all four. If none is found, right
    // stays at -1 and the result is an empty rectangle.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) >= 32) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// What a widget draws that stands beside others: a plain label's text, a
// picture view's picture, in its parent's coordinates; empty for others.
QRect drawnPart(QWidget *w)
{
    // Rich text is left out because font metrics would measure its markup as letters.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (!label->pixmap().isNull() || label->text().trimmed().isEmpty() ||
            label->textFormat() == Qt::RichText)
            return {};
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // The text is measured with the label's own alignment and wrapping, then cut to the
        // contents, so what overflows the label doesn't count as touching a neighbour.
        const QRect text =
            QFontMetrics(label->font()).boundingRect(label->contentsRect(), flags, label->text()) &
            label->contentsRect();
        return text.translated(label->pos());
    }
    if (auto *view = qobject_cast<ImageView *>(w)) {
        const QPixmap picture = view->image();
        if (picture.isNull())
            return {};
        QRectF r(QPointF(), QSizeF(view->size()));
        if (view->contentMode() == ImageView::ScaleAspectFit || view->contentMode() == ImageView::Center) {
            QSizeF size = picture.deviceIndependentSize();
            if (view->contentMode() == ImageView::ScaleAspectFit)
                size.scale(QSizeF(view->size()), Qt::KeepAspectRatio);
            // Half the spare room goes on each side, since both modes centre the picture. In the
            // other modes r stays the whole view.
            r = QRectF(QPointF(view->width() - size.width(), view->height() - size.height()) / 2, size);
        }
        // Its ink: an icon's clear margin is room, not picture.
        const QRect ink = inkOf(picture.toImage());
        if (ink.isEmpty())
            return {};
        // Maps the ink from bitmap pixels to points. For a 40-pixel picture drawn over 20 points
        // the factor is 0.5, so ink from pixel 10 and 20 wide starts at point 5 and is 10 wide.
        const double sx = r.width() / picture.width();
        const double sy = r.height() / picture.height();
        const QRectF drawn(r.x() + ink.x() * sx, r.y() + ink.y() * sy, ink.width() * sx, ink.height() * sy);
        // Rounds outward to whole points, moves into the parent's coordinates and cuts off what
        // the view's frame would hide.
        return drawn.toAlignedRect().translated(view->pos()) & view->geometry();
    }
    return {};
}

} // namespace

QList<Finding> squareButtons(QWidget *window)
{
    QList<Finding> out;
    for (Button *button : window->findChildren<Button *>()) {
        // Only a titled button whose fill, in its present state, is at least half opaque counts as
        // filled.
        if (button->isWindow() || !shown(button) || button->currentTitle().isEmpty() ||
            !button->backgroundColor(button->state()).isValid() ||
            button->backgroundColor(button->state()).alpha() < 128 || button->width() < 40 ||
            button->height() < 24)
            continue;
        const QRect r = inWindow(button, window);
        // A bar's button across the window, or along its foot.
        if (r.width() >= window->width() - 1 || r.bottom() >= window->height() - 1)
            continue;
        // Tested last, as it has to draw the button.
        if (cornersOf(button) != Corners::Square)
            continue;
        out.append({Finding::SquareCorner,
                    QStringLiteral("%1 \"%2\"").arg(nameOf(button), button->currentTitle()),
                    QStringLiteral("a filled button with square corners: the app rounds its filled buttons"),
                    r, false, nameOf(button)});
    }
    return out;
}

// Takes the full-width buttons that squareButtons passes over and asks the opposite of them: four
// opaque corners pass, anything else is reported.
QList<Finding> roundedBars(QWidget *window)
{
    QList<Finding> out;
    for (Button *button : window->findChildren<Button *>()) {
        if (button->isWindow() || !shown(button) || !button->backgroundColor(button->state()).isValid() ||
            button->backgroundColor(button->state()).alpha() < 128 || button->height() < 24)
            continue;
        const QRect r = inWindow(button, window);
        // QRect's right edge is inclusive, so in a window 320 wide a full bar runs from 0 to 319.
        // Bars scrolled wholly out of the window are skipped.
        if (r.left() > 0 || r.right() < window->width() - 1 || !r.intersects(window->rect()))
            continue;
        if (cornersOf(button) == Corners::Square)
            continue;
        out.append({Finding::RoundBar,
                    QStringLiteral("%1 \"%2\"").arg(nameOf(button), button->currentTitle()),
                    QStringLiteral("a bar across the window with rounded corners: its ends are the window's "
                                   "sides"),
                    r, false, nameOf(button)});
    }
    return out;
}

QList<Finding> squareFields(QWidget *window)
{
    QList<Finding> out;
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        if (field->isWindow() || !shown(field) || !field->parentWidget())
            continue;
        // Its ground: a picture view beside it that holds its frame.
        for (ImageView *ground :
             field->parentWidget()->findChildren<ImageView *>(Qt::FindDirectChildrenOnly)) {
            // The ground may fall short of the field by a point on each side and may exceed it by
            // up to 24 in width and height. For a field of 200 by 30, a picture of 220 by 44 is
            // its ground; a larger backdrop is not.
            if (!ground->isVisible() || ground->image().isNull() ||
                !ground->geometry().adjusted(-1, -1, 1, 1).contains(field->geometry()) ||
                ground->width() > field->width() + 24 || ground->height() > field->height() + 24)
                continue;
            if (cornersOf(ground) != Corners::Square)
                continue;
            out.append({Finding::SquareCorner, nameOf(field),
                        QStringLiteral("its ground %1 has square corners: the app rounds its fields")
                            .arg(nameOf(ground)),
                        inWindow(field, window), false, nameOf(field)});
        }
    }
    return out;
}

// Judged from the style sheet's text and not from a drawing, so only a border set on the widget
// itself is seen. Buttons are left to the checks above.
QList<Finding> squareCards(QWidget *window)
{
    QList<Finding> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString sheet = w->styleSheet();
        if (w->isWindow() || !shown(w) || qobject_cast<QAbstractButton *>(w) ||
            !sheet.contains(QLatin1String("border:")) || sheet.contains(QLatin1String("border: none")) ||
            sheet.contains(QLatin1String("border-radius")) || w->width() < 100 || w->height() < 40)
            continue;
        // Reaching either side of the window is enough to be passed over.
        const QRect r = inWindow(w, window);
        // A row across the window is no card.
        if (r.left() <= 0 || r.right() >= window->width() - 1)
            continue;
        out.append({Finding::SquareCorner, nameOf(w),
                    QStringLiteral("a bordered card with square corners: the app rounds its cards"), r, false,
                    nameOf(w)});
    }
    return out;
}

// Compares what siblings draw, not their frames, so a label's empty room or an icon's clear margin
// counts as distance. All parts of one parent share its coordinates and can be compared directly.
QList<Finding> touchingElements(QWidget *window)
{
    QList<Finding> out;
    for (QWidget *parent : window->findChildren<QWidget *>()) {
        if (!shown(parent))
            continue;
        QList<QPair<QWidget *, QRect>> parts;
        for (QObject *child : parent->children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (!w || w->isWindow() || !w->isVisible())
                continue;
            if (const QRect part = drawnPart(w); !part.isEmpty())
                parts.append({w, part});
        }
        // Each pair is tried in both orders, because the test below only asks whether b stands to
        // the right of a.
        for (qsizetype i = 0; i < parts.size(); ++i)
            for (qsizetype j = 0; j < parts.size(); ++j) {
                const QRect a = parts.at(i).second;
                const QRect b = parts.at(j).second;
                // b to the right of a, on the same line, with under a point
                // between (or overlapping a little).
                const int gap = b.left() - (a.right() + 1);
                // Negative for parts on different lines, which the half-height test then drops.
                // Rows 0 to 19 and 8 to 23 give 11, and 22 is at least the smaller height of 16,
                // so they share a line.
                const int overlap = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
                if (i == j || gap > 0 || gap < -2 || overlap * 2 < qMin(a.height(), b.height()))
                    continue;
                QWidget *left = parts.at(i).first;
                QWidget *right = parts.at(j).first;
                out.append({Finding::Touching, nameOf(left),
                            QStringLiteral("touches %1 (%2 points between)").arg(nameOf(right)).arg(gap),
                            QRect(left->mapTo(window, QPoint(0, 0)), left->size()), false, nameOf(left)});
            }
    }
    return out;
}

} // namespace kerav::screens
