// The parts of the screens' check that look for one control drawn in two
// ways, and for framing: page dots, a field's icons and ground, a card's
// corners, a picture cut under the bar, titles unevenly apart, an icon left
// in its day colour at night.
#include "ScreenCheck.h"
#include "ScreenCheckWidgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "ui/views/ImagePageControl.h"

#include <QAction>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace kerav::screens {

namespace {

// The size Qt draws a field's action icon at, in points.
constexpr int kFieldIcon = 16;

QImage small(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_ARGB32)
        .scaled(12, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Whether two pictures look alike in small, clear pixels counted as such.
bool alike(const QImage &a, const QImage &b)
{
    const QImage p = small(a);
    const QImage q = small(b);
    qint64 difference = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const QRgb c = p.pixel(x, y);
            const QRgb d = q.pixel(x, y);
            difference += qAbs(qRed(c) - qRed(d)) + qAbs(qGreen(c) - qGreen(d)) + qAbs(qBlue(c) - qBlue(d)) +
                          qAbs(qAlpha(c) - qAlpha(d));
        }
    return difference <= qint64(p.width()) * p.height() * 4 * 12;
}

int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

QRgb pixelAt(const QImage &render, QPointF point)
{
    const QPoint p = (point * render.devicePixelRatio()).toPoint();
    return render.rect().contains(p) ? render.pixel(p) : QRgb(0);
}

} // namespace

QList<Finding> hiddenPageDots(QWidget *window)
{
    QList<Finding> out;
    for (ImagePageControl *dots : window->findChildren<ImagePageControl *>()) {
        QWidget *parent = dots->parentWidget();
        if (!parent || dots->isVisible() || !shown(parent) || dots->numberOfPages() < 2)
            continue;
        for (ScrollView *pages : parent->findChildren<ScrollView *>(Qt::FindDirectChildrenOnly)) {
            if (!pages->isVisible() || !pages->isPagingEnabled() ||
                pages->contentSize().width() < pages->width() * 1.5)
                continue;
            out.append({Finding::PageDots, nameOf(pages),
                        QStringLiteral("%1 pages side by side, their dots (%2) hidden")
                            .arg(dots->numberOfPages())
                            .arg(nameOf(dots)),
                        inWindow(pages, window), false, nameOf(pages)});
        }
    }
    return out;
}

QList<Finding> foreignClearButtons(QWidget *window)
{
    QList<Finding> out;
    const QImage own = ImageRegistry::image(QStringLiteral("search_clear")).toImage();
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        if (field->isWindow() || !shown(field))
            continue;
        auto *clear = field->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"),
                                                  Qt::FindDirectChildrenOnly);
        if (!clear || clear->icon().isNull())
            continue;
        const QImage drawn = clear->icon().pixmap(QSize(kFieldIcon, kFieldIcon) * 2).toImage();
        if (alike(drawn, own))
            continue;
        out.append({Finding::TwoLooks, nameOf(field),
                    QStringLiteral("its clear button in Qt's own picture, not the app's clear glyph"),
                    inWindow(field, window), false, nameOf(field)});
    }
    return out;
}

QList<Finding> upscaledFieldIcons(QWidget *window, double ratio)
{
    QList<Finding> out;
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        if (field->isWindow() || !shown(field))
            continue;
        for (QAction *action : field->actions()) {
            if (action->icon().isNull())
                continue;
            // What the field asks of the icon: its points at its window's
            // own ratio, drawn over the render's.
            const QPixmap given =
                action->icon().pixmap(QSize(kFieldIcon, kFieldIcon), field->devicePixelRatioF());
            const double scale = kFieldIcon * ratio / qMax(1, given.width());
            if (scale < 1.5)
                continue;
            out.append(
                {Finding::Upscaled, nameOf(field),
                 QStringLiteral("its action icon: a %1-pixel picture shown over %2 pixels (%3 times its own)")
                     .arg(given.width())
                     .arg(qRound(kFieldIcon * ratio))
                     .arg(scale, 0, 'f', 1),
                 inWindow(field, window), false, nameOf(field)});
        }
    }
    return out;
}

QList<Finding> squareFills(QWidget *window, const QImage &render)
{
    QList<Finding> out;
    for (QWidget *card : window->findChildren<QWidget *>()) {
        const QString sheet = card->styleSheet();
        if (card->isWindow() || !shown(card) || !sheet.contains(QLatin1String("border-radius")) ||
            !sheet.contains(QLatin1String("border:")) || card->width() < 60 || card->height() < 40)
            continue;
        const QRect r = inWindow(card, window);
        if (r.left() < 2 || r.top() < 2 || !window->rect().contains(r))
            continue;
        // A point inside each corner, past its border, lies outside a
        // rounded card: its ground shows there, not the card's fill.
        const QRgb fill = pixelAt(render, QPointF(r.center().x(), r.top() + 2.5));
        int square = 0;
        for (const QPointF corner : {QPointF(r.left() + 1, r.top() + 1), QPointF(r.right(), r.top() + 1),
                                     QPointF(r.left() + 1, r.bottom()), QPointF(r.right(), r.bottom())}) {
            const QPointF outside(corner.x() < r.center().x() ? r.left() - 1.5 : r.right() + 2.5, corner.y());
            const QRgb ground = pixelAt(render, outside);
            const QRgb drawn = pixelAt(render, corner);
            if (distance(fill, ground) >= 24 && distance(drawn, fill) < 8 && distance(drawn, ground) >= 24)
                ++square;
        }
        if (square == 0)
            continue;
        out.append(
            {Finding::SquareCorner, nameOf(card),
             QStringLiteral("a rounded card filled square at %1 corner(s) by what lies on it").arg(square), r,
             false, nameOf(card)});
    }
    return out;
}

QList<Finding> cutPictures(QWidget *window)
{
    QList<Finding> out;
    for (ImageView *picture : window->findChildren<ImageView *>()) {
        if (picture->isWindow() || !shown(picture) || picture->image().isNull() || picture->height() < 16 ||
            picture->width() < 16)
            continue;
        // The nearest scrolling view it lies in.
        ScrollView *page = nullptr;
        for (QWidget *a = picture->parentWidget(); a && !page; a = a->parentWidget())
            page = qobject_cast<ScrollView *>(a);
        if (!page)
            continue;
        const QRect r(picture->mapTo(page, QPoint(0, 0)), picture->size());
        // Cut by the view's top to under a third of it: a sliver.
        const int showing = r.bottom() + 1;
        if (r.top() >= 0 || showing <= 0 || showing * 3 >= r.height())
            continue;
        out.append({Finding::CutPicture, nameOf(picture),
                    QStringLiteral("%1 of its %2 points show under the top of %3")
                        .arg(showing)
                        .arg(r.height())
                        .arg(nameOf(page)),
                    inWindow(picture, window), false, nameOf(picture)});
    }
    return out;
}

QList<Finding> unevenGaps(QWidget *window)
{
    // Titles of one row further apart than this differ at a glance.
    constexpr double kSlack = 3;
    QList<Finding> out;
    for (QWidget *parent : window->findChildren<QWidget *>()) {
        if (!shown(parent))
            continue;
        // Text cells of one control: buttons with a title and no picture,
        // side by side on one line, each where the one before ends.
        QList<Button *> cells;
        // A filled or framed cell is seen whole, its title as it falls.
        for (Button *b : parent->findChildren<Button *>(Qt::FindDirectChildrenOnly))
            if (b->isVisible() && !b->currentTitle().isEmpty() && b->currentImage().isNull() &&
                !b->backgroundColor(b->state()).isValid() && b->backgroundImage(b->state()).isNull() &&
                b->styleSheet().isEmpty())
                cells << b;
        std::sort(cells.begin(), cells.end(), [](Button *a, Button *b) { return a->x() < b->x(); });
        QList<Button *> row;
        // Rules between the cells frame each: a segmented box, whose cells
        // are seen whole.
        const auto ruled = [parent](const QList<Button *> &cells) {
            const QRect span = cells.first()->geometry().united(cells.last()->geometry());
            for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (w->isVisible() && w->width() <= 1 && w->geometry().intersects(span))
                    return true;
            return false;
        };
        const auto judge = [&] {
            if (row.size() >= 3 && !ruled(row)) {
                double least = 1e9;
                double most = -1e9;
                for (qsizetype i = 1; i < row.size(); ++i) {
                    const auto text = [](Button *b) {
                        const double w = QFontMetrics(b->font()).horizontalAdvance(b->currentTitle());
                        return qMakePair(b->x() + (b->width() - w) / 2, b->x() + (b->width() + w) / 2);
                    };
                    const double gap = text(row.at(i)).first - text(row.at(i - 1)).second;
                    least = qMin(least, gap);
                    most = qMax(most, gap);
                }
                if (most - least > kSlack)
                    out.append({Finding::UnevenGaps, nameOf(parent),
                                QStringLiteral("the titles of its %1 cells stand %2 to %3 points apart")
                                    .arg(row.size())
                                    .arg(least, 0, 'f', 1)
                                    .arg(most, 0, 'f', 1),
                                inWindow(parent, window), false, nameOf(parent)});
            }
            row.clear();
        };
        for (Button *b : std::as_const(cells)) {
            if (!row.isEmpty() &&
                (qAbs(b->y() - row.last()->y()) > 1 || qAbs(b->height() - row.last()->height()) > 1 ||
                 qAbs(b->x() - (row.last()->x() + row.last()->width())) > 2))
                judge();
            row << b;
        }
        judge();
    }
    return out;
}

QList<Finding> unskinnedIcons(QWidget *window, const QImage &render)
{
    // Icons (a tab's, a bar's) in one colour; larger pictures are photos.
    constexpr int kMaxSide = 48;
    QList<Finding> out;
    for (Button *button : window->findChildren<Button *>()) {
        const QPixmap icon = button->currentImage();
        if (button->isWindow() || !shown(button) || icon.isNull() || !button->isEnabled() ||
            icon.deviceIndependentSize().width() > kMaxSide ||
            icon.deviceIndependentSize().height() > kMaxSide)
            continue;
        const QRect r = inWindow(button, window);
        if (!window->rect().contains(r))
            continue;
        // The icon's ink: the mean of its opaque pixels, if they are one colour.
        const QImage ink = icon.toImage().convertToFormat(QImage::Format_ARGB32);
        qint64 red = 0;
        qint64 green = 0;
        qint64 blue = 0;
        qint64 count = 0;
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (const QRgb p = ink.pixel(x, y); qAlpha(p) >= 250) {
                    red += qRed(p);
                    green += qGreen(p);
                    blue += qBlue(p);
                    ++count;
                }
        if (count < 8)
            continue;
        // A system button draws its picture in its tint.
        const bool tinted = button->buttonType() == Button::System && button->tintColor().isValid();
        const QRgb mean = tinted ? button->tintColor().rgb()
                                 : qRgb(int(red / count), int(green / count), int(blue / count));
        bool oneColour = true;
        for (int y = 0; y < ink.height() && oneColour && !tinted; ++y)
            for (int x = 0; x < ink.width() && oneColour; ++x)
                if (const QRgb p = ink.pixel(x, y); qAlpha(p) >= 250)
                    oneColour = distance(p, mean) < 24;
        if (!oneColour)
            continue;
        // On a night ground: over a photo a light icon is no skin's.
        const QRgb ground = pixelAt(render, QPointF(r.left() + 1.5, r.top() + 1.5));
        if (luminance(ground) > 0.1)
            continue;
        const double ratio = contrastRatio(mean, ground);
        if (ratio >= 3.0)
            continue;
        out.append({Finding::UnskinnedIcon, nameOf(button),
                    QStringLiteral("its icon in #%1 on #%2, %3:1 (needs 3:1)")
                        .arg(QString::number(mean & 0xffffff, 16).rightJustified(6, QLatin1Char('0')),
                             QString::number(ground & 0xffffff, 16).rightJustified(6, QLatin1Char('0')))
                        .arg(ratio, 0, 'f', 2),
                    r, false, nameOf(button)});
    }
    return out;
}

} // namespace kerav::screens
