// The parts of the screens' check that look at areas rather than at one
// widget's text: light areas of a night render, and text against the sides
// of its card or of the window.
#include "ScreenCheck.h"
#include "ScreenCheckWidgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "ui/web/ContentWebView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWidget>

#include <cmath>
#include <vector>

namespace kerav::screens {

namespace {

// A picture: its light pixels are the picture's, not the skin's.
bool isPicture(const QWidget *w)
{
    if (auto *view = qobject_cast<const ImageView *>(w))
        return !view->image().isNull();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return !label->pixmap().isNull();
    if (auto *button = qobject_cast<const Button *>(w))
        return !button->currentImage().isNull();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->icon().isNull();
    return false;
}

// The pictures inside a text editor's document (a body with photos), in
// window points.
QList<QRect> documentPictures(QWidget *window)
{
    QList<QRect> out;
    for (QTextEdit *edit : window->findChildren<QTextEdit *>()) {
        if (edit->isWindow() || !shown(edit))
            continue;
        const QTextDocument *doc = edit->document();
        QAbstractTextDocumentLayout *layout = doc->documentLayout();
        const QPoint origin =
            edit->viewport()->mapTo(window, QPoint(0, 0)) -
            QPoint(edit->horizontalScrollBar()->value(), edit->verticalScrollBar()->value());
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QRectF blockRect = layout->blockBoundingRect(block);
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                    continue;
                const QTextImageFormat image = fragment.charFormat().toImageFormat();
                const QTextLine line =
                    block.layout()->lineForTextPosition(fragment.position() - block.position());
                if (!line.isValid())
                    continue;
                const double x = line.cursorToX(fragment.position() - block.position());
                const double h = image.height() > 0 ? image.height() : line.height();
                const double w = image.width() > 0 ? image.width() : line.height();
                const QRectF r(blockRect.left() + x, blockRect.top() + line.y() + line.ascent() - h, w, h);
                out << r.toAlignedRect().translated(origin).adjusted(-1, -1, 1, 1);
            }
        }
    }
    return out;
}

// Light as a white or pale grey surface is: night text and the accent stay under it.
constexpr double kLight = 0.4;
// An area this many square points, filling half its box at least (a switch's
// track is about 1,400, its knob about 530; a glyph's strokes fill far less
// of their box).
constexpr int kMinArea = 600;
// A smaller bar counts when it fills its box nearly whole and is no hairline
// (a progress track of 61 x 8; a knob, round, fills 79% of its box).
constexpr int kMinBar = 200;
constexpr int kMinBarSide = 3;
// A stroke (an arc, a ring, a line drawn thick) counts at any fill of its box
// when it runs this long and is this thick on average: a glyph's strokes are
// shorter than its size, and a hairline or an underline is thinner.
constexpr int kMinStroke = 120;
constexpr int kMinStrokeLength = 40;
constexpr double kMinStrokeWidth = 2.5;

// The nearest ancestor under the window that paints a surface of its own.
const QWidget *cardOf(const QWidget *label, const QWidget *window)
{
    for (const QWidget *a = label->parentWidget(); a && a != window; a = a->parentWidget()) {
        if (qobject_cast<const QAbstractButton *>(a))
            return nullptr;
        const bool paints =
            a->autoFillBackground() || (a->testAttribute(Qt::WA_StyledBackground) &&
                                        a->styleSheet().contains(QLatin1String("background")));
        if (paints)
            return a;
    }
    return nullptr;
}

// The rows of a list drawn by an item view (a folder list, a picture grid):
// each shown row's place in the window and whether it shows a picture.
struct ItemRow
{
    QRect rect;
    bool picture;
};
QList<ItemRow> itemRows(QWidget *window)
{
    QList<ItemRow> out;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (view->isWindow() || !shown(view) || !view->model())
            continue;
        const QPoint origin = view->viewport()->mapTo(window, QPoint(0, 0));
        const QRect port = view->viewport()->rect();
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            const QRect r = view->visualRect(index) & port;
            if (r.isEmpty())
                continue;
            const QVariant decoration = index.data(Qt::DecorationRole);
            const bool picture = decoration.isValid() && !decoration.value<QIcon>().isNull();
            if (picture || !index.data(Qt::DisplayRole).toString().trimmed().isEmpty())
                out.append({r.translated(origin), picture});
        }
    }
    return out;
}

} // namespace

QList<Finding> lightAreas(QWidget *window, const QImage &render)
{
    const int w = window->width();
    const int h = window->height();
    const double dpr = render.devicePixelRatio();
    const QImage image = render.convertToFormat(QImage::Format_RGB32);
    std::vector<char> light(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const int py = qMin(image.height() - 1, int((y + 0.5) * dpr));
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(py));
        for (int x = 0; x < w; ++x)
            light[size_t(y) * w + x] =
                luminance(line[qMin(image.width() - 1, int((x + 0.5) * dpr))]) >= kLight;
    }
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (child->isWindow() || !isPicture(child) || !shown(child))
            continue;
        const QRect r = inWindow(child, window) & window->rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                light[size_t(y) * w + x] = 0;
    }
    for (const ItemRow &row : itemRows(window)) {
        if (!row.picture)
            continue;
        const QRect r = row.rect & window->rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                light[size_t(y) * w + x] = 0;
    }
    for (const QRect &picture : documentPictures(window)) {
        const QRect r = picture & window->rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                light[size_t(y) * w + x] = 0;
    }

    QList<Finding> out;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!light[size_t(start)])
            continue;
        light[size_t(start)] = 0;
        stack.assign(1, start);
        int count = 0;
        QRect box;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++count;
            const int x = at % w;
            const int y = at / w;
            box |= QRect(x, y, 1, 1);
            const int next[4] = {x > 0 ? at - 1 : -1, x + 1 < w ? at + 1 : -1, y > 0 ? at - w : -1,
                                 y + 1 < h ? at + w : -1};
            for (int n : next)
                if (n >= 0 && light[size_t(n)]) {
                    light[size_t(n)] = 0;
                    stack.push_back(n);
                }
        }
        const int boxArea = box.width() * box.height();
        const bool area = count >= kMinArea && count * 2 >= boxArea;
        const bool bar =
            count >= kMinBar && count * 10 >= boxArea * 9 && qMin(box.width(), box.height()) >= kMinBarSide;
        // Along a stroke its length is about its box's diagonal at most, and
        // its width what its pixels give over that length.
        const double length = std::hypot(box.width(), box.height());
        const bool stroke = count >= kMinStroke && qMax(box.width(), box.height()) >= kMinStrokeLength &&
                            count >= length * kMinStrokeWidth;
        if (area || bar || stroke)
            out.append({Finding::LightArea,
                        QStringLiteral("area %1,%2 %3x%4")
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height()),
                        QStringLiteral("%1 light square points").arg(count), box});
    }
    return out;
}

QList<Finding> blankWindow(QWidget *window, const QImage &render)
{
    // Between the status and top bars and a bottom bar's height.
    constexpr int kTop = 64;
    constexpr int kBottom = 50;
    const QRect below(0, kTop, window->width(), window->height() - kTop - kBottom);
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (child->isWindow() || !shown(child))
            continue;
        // What of it its parents let show.
        QRect r = inWindow(child, window);
        for (const QWidget *a = child->parentWidget(); a && a != window; a = a->parentWidget())
            r &= inWindow(a, window);
        if (r.isEmpty() || !below.contains(r.center()))
            continue;
        if (isPicture(child))
            return {};
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(child))
            text = label->text();
        else if (auto *button = qobject_cast<const Button *>(child))
            text = button->currentTitle();
        else if (auto *button = qobject_cast<const QAbstractButton *>(child))
            text = button->text();
        else if (child->inherits("QLineEdit") || child->inherits("QTextEdit") ||
                 child->inherits("QPlainTextEdit"))
            return {};
        if (!text.trimmed().isEmpty())
            return {};
    }
    // A list drawn by an item view shows its rows' texts and pictures.
    for (const ItemRow &row : itemRows(window))
        if (below.contains(row.rect.center()))
            return {};
    // Nothing to read or see; what is drawn by hand (a dial, a web page) still
    // shows as more than one colour.
    const double dpr = render.devicePixelRatio();
    const QImage image = render.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    int all = 0;
    for (int y = below.top(); y <= below.bottom(); y += 2) {
        const QRgb *line =
            reinterpret_cast<const QRgb *>(image.constScanLine(qMin(image.height() - 1, int(y * dpr))));
        for (int x = 0; x < below.width(); x += 2, ++all)
            ++counts[line[qMin(image.width() - 1, int(x * dpr))]];
    }
    int most = 0;
    QRgb colour = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            colour = it.key();
        }
    if (all == 0 || most * 10 < all * 9)
        return {};
    return {
        {Finding::Blank, QStringLiteral("window"),
         QStringLiteral("nothing between its bars: %1% %2").arg(most * 100 / all).arg(QColor(colour).name()),
         below}};
}

QList<Finding> cutAboveBand(QWidget *window, const QImage &render)
{
    // A band lower than this is a margin, not room left for a bar.
    constexpr int kMinBand = 20;
    QList<Finding> out;
    const double dpr = render.devicePixelRatio();
    const QImage image = render.convertToFormat(QImage::Format_RGB32);
    for (QWidget *frame : window->findChildren<QWidget *>()) {
        if (frame->isWindow() || !shown(frame))
            continue;
        // How far its content goes on below its foot.
        double more = 0;
        if (auto *table = qobject_cast<TableView *>(frame))
            more = table->contentHeight() - table->contentOffset() - table->height();
        else if (auto *scroll = qobject_cast<ScrollView *>(frame))
            more = scroll->contentSize().height() - scroll->contentOffset().y() - scroll->height();
        else if (auto *items = qobject_cast<QAbstractItemView *>(frame))
            more = items->verticalScrollBar()->maximum() - items->verticalScrollBar()->value();
        if (more < 1)
            continue;
        QRect r = inWindow(frame, window);
        for (const QWidget *a = frame->parentWidget(); a && a != window; a = a->parentWidget())
            r &= inWindow(a, window);
        r &= window->rect();
        // A list across most of the window, ending above its foot.
        if (r.isEmpty() || r.width() * 2 < window->width() || window->height() - 1 - r.bottom() < kMinBand)
            continue;
        const QRect band(r.left(), r.bottom() + 1, r.width(), window->height() - 1 - r.bottom());
        QHash<QRgb, int> counts;
        int all = 0;
        for (int y = band.top(); y <= band.bottom(); y += 2) {
            const QRgb *line =
                reinterpret_cast<const QRgb *>(image.constScanLine(qMin(image.height() - 1, int(y * dpr))));
            for (int x = band.left(); x <= band.right(); x += 2, ++all)
                ++counts[line[qMin(image.width() - 1, int(x * dpr))]];
        }
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            most = qMax(most, it.value());
        if (all == 0 || most * 100 < all * 99)
            continue;
        QString name =
            QString::fromLatin1(frame->metaObject()->className()).remove(QStringLiteral("kerav::"));
        if (!frame->objectName().isEmpty())
            name += QLatin1Char('#') + frame->objectName();
        out.append({Finding::CutAboveBand, name,
                    QStringLiteral("%1 more points of it below its foot, over an empty band %2 points high")
                        .arg(qRound(more))
                        .arg(band.height()),
                    r, false, name});
    }
    return out;
}

void checkEdges(QWidget *label, const QRect &text, QWidget *window, QList<Finding> &out)
{
    const QString what = [label] {
        QString t = qobject_cast<QLabel *>(label)->text().simplified();
        if (t.size() > 24)
            t = t.left(23) + QStringLiteral("…");
        return QStringLiteral("QLabel \"%1\"").arg(t);
    }();
    const QRect area = window->rect();
    // Text partly outside the window is another finding.
    if (text.left() >= 0 && text.right() < area.width() &&
        (text.left() < 2 || text.right() > area.width() - 3)) {
        out.append({Finding::Edge, what, QStringLiteral("its text touches the window's side"), text});
        return;
    }
    const QWidget *card = cardOf(label, window);
    if (!card)
        return;
    const QRect c = inWindow(card, window);
    // A full-width band or a badge has no side to keep clear of.
    if (c.width() >= area.width() - 1 || c.width() < 60)
        return;
    const int left = text.left() - c.left();
    const int right = c.right() - text.right();
    if ((left >= 0 && left < 3) || (right >= 0 && right < 3))
        out.append({Finding::Edge, what, QStringLiteral("its text touches its card's side"), text});
}

QList<Finding> blankBodies(QWidget *window, const QImage &render)
{
    QList<Finding> out;
    const double dpr = render.devicePixelRatio();
    const QImage image = render.convertToFormat(QImage::Format_RGB32);
    for (ContentWebView *web : window->findChildren<ContentWebView *>()) {
        if (!shown(web))
            continue;
        QRect r = inWindow(web, window);
        for (const QWidget *a = web->parentWidget(); a && a != window; a = a->parentWidget())
            r &= inWindow(a, window);
        r &= window->rect();
        if (r.width() < 100 || r.height() < 30)
            continue;
        QHash<QRgb, int> counts;
        int all = 0;
        for (int y = r.top(); y <= r.bottom(); y += 2) {
            const QRgb *line =
                reinterpret_cast<const QRgb *>(image.constScanLine(qMin(image.height() - 1, int(y * dpr))));
            for (int x = r.left(); x <= r.right(); x += 2, ++all)
                ++counts[line[qMin(image.width() - 1, int(x * dpr))]];
        }
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            most = qMax(most, it.value());
        if (all > 0 && most * 100 >= all * 99) {
            QString name =
                QString::fromLatin1(web->metaObject()->className()).remove(QStringLiteral("kerav::"));
            if (!web->objectName().isEmpty())
                name += QLatin1Char('#') + web->objectName();
            out.append({Finding::Blank, name,
                        QStringLiteral("its page shows nothing: a body blank under its title"),
                        inWindow(web, window), false, name});
        }
    }
    return out;
}

QString roomLeft(QWidget *w)
{
    auto *label = qobject_cast<QLabel *>(w);
    QWidget *parent = w->parentWidget();
    if (!label || !parent || parent->isWindow())
        return {};
    const QFontMetrics fm(label->font());
    const int em = QFontInfo(label->font()).pixelSize();
    const QRect l = w->geometry();
    if (auto *own = qobject_cast<const Label *>(label)) {
        // Cut at its width, or fitted to the lines its height holds.
        const bool cut = own->shownText() != label->text() && own->shownText().endsWith(QStringLiteral("…"));
        const bool fitted = label->wordWrap() && label->text().endsWith(QStringLiteral("…"));
        if (!cut && !fitted)
            return {};
    } else {
        // Cut by the code to the label's width: the text fills it.
        const QString text = label->text();
        if (!text.endsWith(QStringLiteral("…")) || label->wordWrap() ||
            fm.horizontalAdvance(text) < label->contentsRect().width() - em)
            return {};
    }
    // The nearest sibling that draws to the right in the label's band, and
    // below it in its column; else the parent's side and bottom.
    int right = parent->width() - 10;
    int below = parent->height() - 4;
    for (QObject *o : parent->children()) {
        auto *s = qobject_cast<QWidget *>(o);
        if (!s || s == w || !s->isVisible() || s->isWindow())
            continue;
        const QRect r = s->geometry();
        if (r.contains(l) || r.isEmpty())
            continue;
        if (r.top() < l.bottom() && r.bottom() > l.top() && r.left() >= l.right() - 2)
            right = qMin(right, r.left() - 6);
        if (r.left() < l.right() && r.right() > l.left() && r.top() >= l.bottom() - 2)
            below = qMin(below, r.top() - 4);
        // Anything beside or under the label in its row leaves it no room.
        if (r.intersects(l))
            return {};
    }
    const int roomRight = right - l.right();
    const int roomBelow = below - l.bottom();
    const bool oneLine = !label->wordWrap() || l.height() < fm.lineSpacing() * 2;
    if (roomRight >= qMax(24, em * 2))
        return QStringLiteral("cut with \"…\" and %1 points free beside it").arg(roomRight);
    if (oneLine && roomBelow >= fm.lineSpacing() * 3 / 2)
        return QStringLiteral("cut to one line with %1 points free below it").arg(roomBelow);
    return {};
}

} // namespace kerav::screens
