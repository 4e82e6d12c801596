#include "ScreenCheck.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/WebViewLoading.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace kerav::screens {

namespace {

double channel(int c)
{
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// Hidden by an ancestor's opacity effect (a button fading in stays at 0).
bool faded(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *e = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect()))
            if (e->isEnabled() && e->opacity() < 0.05)
                return true;
    return false;
}

// Scrolling views clip their content on purpose.
bool isScrollFrame(const QWidget *w)
{
    return w->inherits("kerav::ScrollView") || w->inherits("kerav::TableView") ||
           w->inherits("QAbstractScrollArea") || w->inherits("kerav::PickerView");
}

// What of w the window shows: its rectangle cut by every ancestor's.
QRect shownRect(const QWidget *w, const QWidget *window)
{
    QRect r = inWindow(w, window);
    for (const QWidget *a = w->parentWidget(); a; a = a->parentWidget()) {
        r &= inWindow(a, window);
        if (a == window)
            break;
    }
    return r;
}

// A widget that draws nothing of its own: a plain container, or a bare
// button laid over others as a tap area.
bool drawsNothing(const QWidget *w)
{
    if (auto *button = qobject_cast<const Button *>(w)) {
        const int state = button->state();
        return button->currentTitle().isEmpty() && button->currentImage().isNull() &&
               button->backgroundImage(state).isNull() && button->backgroundImage().isNull() &&
               !button->backgroundColor(state).isValid() && !button->backgroundColor().isValid() &&
               !w->autoFillBackground();
    }
    if (auto *button = qobject_cast<const QPushButton *>(w))
        return button->text().isEmpty() && button->icon().isNull() &&
               w->styleSheet().contains(QLatin1String("background: transparent"));
    return std::strcmp(w->metaObject()->className(), "QWidget") == 0 && !w->autoFillBackground() &&
           !w->testAttribute(Qt::WA_StyledBackground) && w->styleSheet().isEmpty();
}

// The topmost widget drawing at p (window coordinates) under root.
QWidget *drawnAt(QWidget *root, const QWidget *window, QPoint p)
{
    const QObjectList &kids = root->children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto *child = qobject_cast<QWidget *>(*it);
        if (!child || child->isWindow() || !child->isVisible() || faded(child) ||
            !inWindow(child, window).contains(p))
            continue;
        if (QWidget *hit = drawnAt(child, window, p))
            return hit;
        if (!drawsNothing(child))
            return child;
    }
    return nullptr;
}

// An empty input showing its hint.
bool showsPlaceholder(const QWidget *w)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text().isEmpty() && !edit->placeholderText().isEmpty();
    if (auto *edit = qobject_cast<const QTextEdit *>(w))
        return edit->document()->isEmpty() && !edit->placeholderText().isEmpty();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(w))
        return edit->document()->isEmpty() && !edit->placeholderText().isEmpty();
    return false;
}

QString textOf(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<const Button *>(w))
        return button->currentTitle();
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    if (auto *edit = qobject_cast<const QTextEdit *>(w); edit && showsPlaceholder(w))
        return edit->placeholderText();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(w); edit && showsPlaceholder(w))
        return edit->placeholderText();
    return {};
}

QString widgetName(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className()).remove(QStringLiteral("kerav::"));
    if (!w->objectName().isEmpty())
        name += QLatin1Char('#') + w->objectName();
    return name;
}

QString describe(const QWidget *w)
{
    QString text = textOf(w).simplified();
    if (text.size() > 24)
        text = text.left(23) + QStringLiteral("…");
    const QString name = widgetName(w);
    return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text);
}

bool plainText(const QLabel *label)
{
    if (label->textFormat() == Qt::RichText)
        return false;
    return label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text());
}

// A label of rich text: its spans may each have a colour of their own.
bool richLabel(const QWidget *w)
{
    auto *label = qobject_cast<const QLabel *>(w);
    return label && !label->text().isEmpty() && label->pixmap().isNull() && !plainText(label);
}

// Where the text of w is drawn, in w's coordinates.
QRect textArea(const QWidget *w)
{
    if (auto *button = qobject_cast<const Button *>(w)) {
        const QPixmap img = button->currentImage();
        const double imgW = img.isNull() ? 0 : img.width() / img.devicePixelRatio();
        const QFontMetrics fm(button->font());
        const double textW = qMin<double>(fm.horizontalAdvance(button->currentTitle()), w->width());
        const double x0 = (w->width() - imgW - textW) / 2 + imgW;
        const QMargins in = button->titleEdgeInsets();
        QRectF r(x0, (w->height() - fm.height()) / 2.0, textW, fm.height());
        r.translate((in.left() - in.right()) / 2.0, (in.top() - in.bottom()) / 2.0);
        return r.toAlignedRect() & w->rect();
    }
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (!plainText(label))
            return label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return QFontMetrics(label->font()).boundingRect(label->contentsRect(), flags, label->text()) &
               label->contentsRect();
    }
    return w->rect();
}

// The most common colour of the area and the one that stands out most from
// it in at least a few pixels (a glyph's solid core).
struct Measure
{
    double ratio = 21;
    QRgb background = 0;
    QRgb text = 0;
};

Measure measuredContrast(const QImage &image, const QRect &area)
{
    const double dpr = image.devicePixelRatio();
    const QRect px = QRect(QPoint(int(area.left() * dpr), int(area.top() * dpr)),
                           QSize(int(area.width() * dpr), int(area.height() * dpr))) &
                     image.rect();
    if (px.isEmpty())
        return {};
    QHash<QRgb, int> counts;
    for (int y = px.top(); y <= px.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = px.left(); x <= px.right(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    Measure best{1, background, background};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() >= 3)
            if (const double r = contrastRatio(background, it.key()); r > best.ratio)
                best = {r, background, it.key()};
    return best;
}

// The day skin's theme colour (239, 111, 88) with white or near-white (not
// the page's grey, with which it falls to 2.6:1).
bool themeOnWhite(QRgb a, QRgb b)
{
    return (a & 0xffffffu) == 0xef6f58u && qRed(b) >= 0xf7 && qGreen(b) >= 0xf7 && qBlue(b) >= 0xf7;
}

// Large text as WCAG has it: 18 points (24 pixels), or 14 points (18.66
// pixels) when bold (a weight of 700 or more); bold text under that size
// takes the floor of any small text.
bool largeFont(const QFont &font, int dpi)
{
    const QFontInfo info(font);
    const double pixels = font.pixelSize() > 0 ? info.pixelSize() : info.pointSizeF() * dpi / 72.0;
    return pixels >= 24 || (info.weight() >= QFont::Bold && pixels >= 18.66);
}

bool largeText(const QWidget *w)
{
    return largeFont(w->font(), w->logicalDpiY());
}

// Whether the widget stands in a top bar: a navigation bar, or a strip across
// the window at its top of the bar's height.
bool inTopBar(const QWidget *w, const QWidget *window)
{
    for (const QWidget *a = w->parentWidget(); a && a != window; a = a->parentWidget()) {
        if (a->inherits("kerav::NavigationBar"))
            return true;
        const QRect r = inWindow(a, window);
        if (r.top() == 0 && r.left() <= 0 && r.width() >= window->width() && r.height() == 64)
            return true;
    }
    return false;
}

// In a top bar, or in the band of its height where a screen lays its bar's
// buttons out itself (a picker's).
bool inTopBand(const QWidget *w, const QWidget *window)
{
    const QRect r = inWindow(w, window);
    return inTopBar(w, window) || (r.top() >= 0 && r.bottom() < 64);
}

// The skin's colours of a bar's title and buttons.
bool isBarColour(QRgb c)
{
    for (const char *key :
         {"Nav_Bar_Title_Color", "Nav_Btn_Tint_Color", "Nav_Btn_Color", "Nav_Btn_label_Color"}) {
        const QColor bar = skin(key);
        if (bar.isValid() && std::abs(bar.red() - qRed(c)) <= 10 && std::abs(bar.green() - qGreen(c)) <= 10 &&
            std::abs(bar.blue() - qBlue(c)) <= 10)
            return true;
    }
    return false;
}

// A disabled button with a fill (a primary button's) drawn exactly as it is
// when enabled.
bool disabledLooksEnabled(Button *button)
{
    if (button->isEnabled() || button->currentTitle().isEmpty() ||
        (!button->backgroundColor().isValid() && button->backgroundImage().isNull()))
        return false;
    const QImage disabled = button->grab().toImage();
    button->setEnabled(true);
    const QImage enabled = button->grab().toImage();
    button->setEnabled(false);
    return disabled == enabled;
}

// Whether the label's text runs past its rectangle without ending in "…".
bool textCut(const QLabel *label)
{
    const QString text = label->text();
    if (text.endsWith(QStringLiteral("…")) || !plainText(label))
        return false;
    const QRect r = label->contentsRect();
    const QFontMetrics fm(label->font());
    const int em = QFontInfo(label->font()).pixelSize();
    if (label->wordWrap()) {
        const QRect need = fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap, text);
        return need.height() - em * 0.55 > r.height() + 1;
    }
    if (auto *own = qobject_cast<const Label *>(label); own && !text.contains(QLatin1Char('\n')))
        return own->shownText() != text && !own->shownText().endsWith(QStringLiteral("…"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, fm.horizontalAdvance(line));
    return width > r.width() + 1 || lines.size() * fm.height() - em * 0.55 > r.height() + 1;
}

// The width a button's title is drawn in, as Button lays out its picture
// and title, against the title's own; zero when it fits.
std::pair<int, int> cutTitle(const QWidget *w)
{
    const QString title = textOf(w);
    if (title.isEmpty())
        return {0, 0};
    const QFontMetrics fm(w->font());
    const double need = fm.horizontalAdvance(title);
    double given = w->width();
    if (auto *button = qobject_cast<const Button *>(w)) {
        const QPixmap img = button->currentImage();
        QSizeF imgSize = img.isNull() ? QSizeF() : img.deviceIndependentSize();
        const QRectF imgArea = QRectF(w->rect()).marginsRemoved(QMarginsF(button->imageEdgeInsets()));
        if (imgSize.width() > imgArea.width() || imgSize.height() > imgArea.height())
            imgSize.scale(imgArea.size().expandedTo(QSizeF(1, 1)), Qt::KeepAspectRatio);
        const double x0 = qMax(0.0, (w->width() - imgSize.width() - need) / 2);
        const QMargins in = button->titleEdgeInsets();
        const double left = qMax(0.0, x0 + imgSize.width() + (in.left() - in.right()) / 2.0);
        const double right =
            qMin<double>(w->width(), x0 + imgSize.width() + need + (in.left() - in.right()) / 2.0);
        given = right - left;
    } else if (auto *button = qobject_cast<const QPushButton *>(w)) {
        given = w->width() - (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    } else {
        return {0, 0};
    }
    return given + 1 < need ? std::pair{int(std::ceil(need)), int(given)} : std::pair{0, 0};
}

bool isTextWidget(const QWidget *w)
{
    if (textOf(w).trimmed().isEmpty())
        return false;
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->pixmap().isNull();
    return true;
}

// A layer over the whole window (an alert's dimming, the waiting overlay).
bool isModalLayer(const QWidget *cover, const QWidget *under, const QWidget *window)
{
    for (const QWidget *a = cover; a && a != window; a = a->parentWidget()) {
        if (a->isAncestorOf(under))
            return false;
        const QRect r = inWindow(a, window);
        if (r.width() >= window->width() && r.height() >= window->height() * 0.8)
            return true;
    }
    return false;
}

void checkWidgetLooks(QWidget *w, QWidget *window, const QImage &render, bool night, QList<Finding> &out);

// The widget's findings, each naming it.
void checkWidget(QWidget *w, QWidget *window, const QImage &render, bool night, QList<Finding> &out)
{
    const qsizetype before = out.size();
    checkWidgetLooks(w, window, render, night, out);
    for (qsizetype i = before; i < out.size(); ++i)
        out[i].widget = widgetName(w);
}

void checkWidgetLooks(QWidget *w, QWidget *window, const QImage &render, bool night, QList<Finding> &out)
{
    const QRect full = inWindow(w, window);
    const QRect shown = shownRect(w, window);
    if (shown.isEmpty())
        return;
    const bool leaf = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
    const bool text = isTextWidget(w);

    // Cut by a parent that does not scroll, or by the window.
    if (leaf || text) {
        QRect r = full;
        for (QWidget *a = w->parentWidget(); a; a = a->parentWidget()) {
            if (isScrollFrame(a) || (a->parentWidget() && isScrollFrame(a->parentWidget())))
                break;
            const QRect ar = inWindow(a, window);
            if (!ar.adjusted(-1, -1, 1, 1).contains(r)) {
                const bool byWindow = !window->rect().adjusted(-1, -1, 1, 1).contains(r);
                out.append({byWindow ? Finding::Outside : Finding::Clipped, describe(w),
                            QStringLiteral("%1,%2 %3x%4 cut by %5")
                                .arg(full.x())
                                .arg(full.y())
                                .arg(full.width())
                                .arg(full.height())
                                .arg(byWindow ? QStringLiteral("the window") : describe(a)),
                            full});
                break;
            }
            r &= ar;
            if (a == window)
                break;
        }
    }
    // A picture that never came: the placeholder stands where the data names one.
    if (const QVariant missed = w->property(ImageLoader::kMissedPictureProperty); missed.isValid())
        out.append({Finding::Placeholder, describe(w),
                    QStringLiteral("no picture from %1").arg(missed.toString()), full});
    if (!text)
        return;

    const QRect textRect = QRect(textArea(w).topLeft() + full.topLeft(), textArea(w).size());
    const QRect area = textRect & shown;
    if (area.isEmpty())
        return;
    // Under another widget that draws; what a modal layer dims is not looked at.
    if (QWidget *top = drawnAt(window, window, area.center());
        top && top != w && !w->isAncestorOf(top) && !top->isAncestorOf(w)) {
        if (!isModalLayer(top, w, window))
            out.append({Finding::Covered, describe(w), QStringLiteral("under %1").arg(describe(top)), full});
        return;
    }

    if (const auto [need, given] = cutTitle(w); need > 0)
        out.append({Finding::Clipped, describe(w),
                    QStringLiteral("its title needs %1 points and has %2: drawn cut with \"…\"")
                        .arg(need)
                        .arg(given),
                    full});
    if (auto *label = qobject_cast<QLabel *>(w); label && textCut(label))
        out.append({Finding::Clipped, describe(w),
                    QStringLiteral("text does not fit %1x%2 and has no \"…\"")
                        .arg(label->contentsRect().width())
                        .arg(label->contentsRect().height()),
                    full});
    // A scrolling frame that shows the text's lines but not its first or last
    // glyph (a title run sideways, a row slid under an edge).
    if (area.top() <= textRect.top() && area.bottom() >= textRect.bottom() &&
        area.width() * 10 >= textRect.width() * 3) {
        const bool first = area.left() > textRect.left() + 1;
        const bool last = area.right() < textRect.right() - 1;
        if (first || last)
            out.append({Finding::Clipped, describe(w),
                        QStringLiteral("its %1 glyph is cut by the frame")
                            .arg(first ? QStringLiteral("first") : QStringLiteral("last")),
                        full});
    }
    if (auto *label = qobject_cast<QLabel *>(w); label && plainText(label))
        checkEdges(w, textRect, window, out);

    // Text scrolled or slid mostly out of sight is not measured.
    if (qint64(area.width()) * area.height() * 10 < qint64(textRect.width()) * textRect.height() * 7)
        return;
    if (auto *label = qobject_cast<QLabel *>(w); label && plainText(label))
        if (const QString room = roomLeft(w); !room.isEmpty())
            out.append({Finding::ElidedWithRoom, describe(w), room, full});
    if (auto *button = qobject_cast<Button *>(w); button && disabledLooksEnabled(button))
        out.append({Finding::DisabledLook, describe(w),
                    QStringLiteral("disabled, and drawn exactly as it is enabled"), full});
    // A disabled control is to look disabled: 3:1 is asked of it. A hint is
    // text to read before typing: at night it takes the floor of any text
    // (night text reaches WCAG AA, which makes no exception for hints); by
    // day the skin's hint grey keeps 3:1.
    const bool hintByDay = showsPlaceholder(w) && !night;
    const double floor = hintByDay || largeText(w) || !w->isEnabled() ? 3.0 : 4.5;
    Measure m = measuredContrast(render, area);
    // A hint is measured in its own colour over the field: the text cursor of
    // a focused field would stand out more than the hint itself.
    if (showsPlaceholder(w)) {
        const QColor hint = w->palette().color(QPalette::PlaceholderText);
        // A field that draws its hint itself (beside the cursor) hides its own.
        if (hint.alpha() == 0)
            return;
        const double a = hint.alphaF();
        const QColor under(m.background);
        const QColor drawn = QColor::fromRgbF(hint.redF() * a + under.redF() * (1 - a),
                                              hint.greenF() * a + under.greenF() * (1 - a),
                                              hint.blueF() * a + under.blueF() * (1 - a));
        m.text = drawn.rgb();
        m.ratio = contrastRatio(m.background, m.text);
    }
    // A bar's title and buttons take the skin's bar colours (a disabled one
    // is drawn in the skin's disabled colour, or faded).
    if (w->isEnabled() && !qobject_cast<QLineEdit *>(w) && m.ratio >= 1.5 && inTopBar(w, window) &&
        !isBarColour(m.text))
        out.append(
            {Finding::BarColour, describe(w),
             QStringLiteral("%1 on the bar, none of the skin's bar colours").arg(QColor(m.text).name()),
             full});
    // A rich label's spans are judged each in its own colour (paintedText).
    if (m.ratio < floor && !richLabel(w)) {
        const QString detail = QStringLiteral("%1:1 (needs %2:1), %3 on %4")
                                   .arg(std::floor(m.ratio * 100) / 100, 0, 'f', 2)
                                   .arg(floor, 0, 'f', 1)
                                   .arg(QColor(m.text).name(), QColor(m.background).name());
        Finding finding{Finding::Contrast, describe(w), detail, full};
        finding.themeOnWhite = themeOnWhite(m.text, m.background) || themeOnWhite(m.background, m.text);
        finding.text = m.text;
        finding.background = m.background;
        finding.inTopBar = inTopBand(w, window);
        out.append(finding);
    }
}

// Records the text a widget paints itself: each run's text, where it lies in
// the widget, its font and the colour it is painted in. Nothing is drawn.
class TextRecorder : public QPaintDevice
{
public:
    struct Run
    {
        QString text;
        QRectF rect;
        QFont font;
        QColor colour;
    };

    explicit TextRecorder(const QWidget *w) : m_widget(w), m_engine(this) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<Run> runs;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_widget->width();
        case PdmHeight:
            return m_widget->height();
        case PdmWidthMM:
            return m_widget->widthMM();
        case PdmHeightMM:
            return m_widget->heightMM();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_widget->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_widget->logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder *device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            if (item.text().trimmed().isEmpty())
                return;
            QColor colour = painter()->pen().color();
            colour.setAlphaF(colour.alphaF() * painter()->opacity());
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            m_device->runs.append(
                {item.text(), painter()->combinedTransform().mapRect(box), item.font(), colour});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        TextRecorder *m_device;
    };

    const QWidget *m_widget;
    mutable Engine m_engine;
};

// A widget of the app's own that paints text itself: not a label, button or
// field, whose text is judged as theirs, nor a scrolling list or page; and a
// label of rich text, whose every span is judged in its own colour.
bool paintsOwnText(const QWidget *w)
{
    if (richLabel(w))
        return true;
    return QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1String("kerav::")) &&
           !qobject_cast<const QLabel *>(w) && !qobject_cast<const QAbstractButton *>(w) &&
           !qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QAbstractScrollArea *>(w) &&
           !qobject_cast<const ContentWebView *>(w) && !w->inherits("kerav::ImageView");
}

// Text that widgets paint themselves, judged as a label's: against the
// pixels under it, in the colour it is painted in, one finding a widget and
// colour (its faintest run of it).
QList<Finding> paintedText(QWidget *window, const QImage &render)
{
    QList<Finding> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisible() || faded(w) || !paintsOwnText(w))
            continue;
        const QRect shown = shownRect(w, window);
        if (shown.isEmpty())
            continue;
        TextRecorder recorder(w);
        w->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
        const QPoint origin = inWindow(w, window).topLeft();
        // The faintest run of each colour: a span of another colour (a rich
        // label's) is judged apart, so that one accepted is no cover for it.
        QMap<QRgb, Finding> worst;
        for (const TextRecorder::Run &run : std::as_const(recorder.runs)) {
            const QRect full = run.rect.toAlignedRect().translated(origin);
            const QRect area = full & shown;
            if (area.isEmpty() ||
                qint64(area.width()) * area.height() * 10 < qint64(full.width()) * full.height() * 7)
                continue;
            // Under another widget: what covers it is judged as itself.
            if (QWidget *top = drawnAt(window, window, area.center());
                top && top != w && !w->isAncestorOf(top) && !top->isAncestorOf(w))
                continue;
            const QRgb background = measuredContrast(render, area).background;
            const QColor under(background);
            const double a = run.colour.alphaF();
            const QRgb text = QColor::fromRgbF(run.colour.redF() * a + under.redF() * (1 - a),
                                               run.colour.greenF() * a + under.greenF() * (1 - a),
                                               run.colour.blueF() * a + under.blueF() * (1 - a))
                                  .rgb();
            const double ratio = contrastRatio(text, background);
            const double floor = largeFont(run.font, w->logicalDpiY()) || !w->isEnabled() ? 3.0 : 4.5;
            if (ratio >= floor ||
                (worst.contains(text) &&
                 contrastRatio(worst.value(text).text, worst.value(text).background) <= ratio))
                continue;
            QString shownText = run.text.simplified();
            if (shownText.size() > 24)
                shownText = shownText.left(23) + QStringLiteral("…");
            Finding finding{Finding::Contrast, QStringLiteral("%1 \"%2\"").arg(widgetName(w), shownText),
                            QStringLiteral("%1:1 (needs %2:1), %3 on %4, painted by the widget")
                                .arg(std::floor(ratio * 100) / 100, 0, 'f', 2)
                                .arg(floor, 0, 'f', 1)
                                .arg(QColor(text).name(), QColor(background).name()),
                            full};
            finding.themeOnWhite = themeOnWhite(text, background) || themeOnWhite(background, text);
            finding.widget = widgetName(w);
            finding.text = text;
            finding.background = background;
            finding.inTopBar = inTopBand(w, window);
            worst.insert(text, finding);
        }
        out.append(worst.values());
    }
    return out;
}
} // namespace

double luminance(QRgb c)
{
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

QRect inWindow(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QString kindName(Finding::Kind kind)
{
    switch (kind) {
    case Finding::Contrast:
        return QStringLiteral("contrast");
    case Finding::Clipped:
        return QStringLiteral("clipped");
    case Finding::Outside:
        return QStringLiteral("outside");
    case Finding::Covered:
        return QStringLiteral("covered");
    case Finding::WhiteNight:
        return QStringLiteral("white-night");
    case Finding::LightArea:
        return QStringLiteral("light-area");
    case Finding::Edge:
        return QStringLiteral("edge");
    case Finding::Placeholder:
        return QStringLiteral("placeholder");
    case Finding::Markup:
        return QStringLiteral("markup");
    case Finding::Loading:
        return QStringLiteral("loading");
    case Finding::Spinner:
        return QStringLiteral("spinner");
    case Finding::Blank:
        return QStringLiteral("blank");
    case Finding::BarColour:
        return QStringLiteral("bar-colour");
    case Finding::ElidedWithRoom:
        return QStringLiteral("elided-with-room");
    case Finding::DisabledLook:
        return QStringLiteral("disabled-look");
    case Finding::CutAboveBand:
        return QStringLiteral("cut-above-band");
    case Finding::SquareCorner:
        return QStringLiteral("square-corner");
    case Finding::Unpainted:
        return QStringLiteral("unpainted");
    case Finding::Aspect:
        return QStringLiteral("aspect");
    case Finding::Upscaled:
        return QStringLiteral("upscaled");
    case Finding::Touching:
        return QStringLiteral("touching");
    case Finding::RoundBar:
        return QStringLiteral("round-bar");
    case Finding::PageDots:
        return QStringLiteral("page-dots");
    case Finding::TwoLooks:
        return QStringLiteral("two-looks");
    case Finding::CutPicture:
        return QStringLiteral("cut-picture");
    case Finding::UnevenGaps:
        return QStringLiteral("uneven-gaps");
    case Finding::UnskinnedIcon:
        return QStringLiteral("unskinned-icon");
    }
    return {};
}

double contrastRatio(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QList<Finding> checkWindow(QWidget *window, const QImage &render, bool night, const QImage &otherGround)
{
    QList<Finding> out;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w->isWindow() || !w->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w);
            label && label->textFormat() == Qt::AutoText && !label->text().isEmpty())
            out.append(
                {Finding::Markup, describe(w), QStringLiteral("automatic format"), inWindow(w, window)});
        if (faded(w))
            continue;
        checkWidget(w, window, render, night, out);
        const qsizetype before = out.size();
        // What is still on its way is not drawn yet.
        if (auto *web = qobject_cast<ContentWebView *>(w); web && WebViewLoading::isLoading(web))
            out.append({Finding::Loading, describe(w), QStringLiteral("its page is still loading"),
                        inWindow(w, window)});
        if (auto *spinner = qobject_cast<ActivityIndicatorView *>(w); spinner && spinner->isAnimating())
            out.append({Finding::Spinner, describe(w), QStringLiteral("turning where content should be"),
                        inWindow(w, window)});
        for (qsizetype i = before; i < out.size(); ++i)
            out[i].widget = widgetName(w);
    }
    out.append(paintedText(window, render));
    out.append(squareCorners(window));
    if (!otherGround.isNull())
        out.append(unpaintedPictures(window, render, otherGround));
    out.append(distortedPictures(window, render.devicePixelRatio()));
    out.append(squareButtons(window));
    out.append(squareCards(window));
    out.append(touchingElements(window));
    out.append(roundedBars(window));
    out.append(hiddenPageDots(window));
    out.append(foreignClearButtons(window));
    out.append(upscaledFieldIcons(window, render.devicePixelRatio()));
    out.append(squareFields(window));
    out.append(squareFills(window, render));
    out.append(cutPictures(window));
    out.append(unevenGaps(window));
    if (night)
        out.append(unskinnedIcons(window, render));
    if (const int pictures = ImageLoader::shared().transferCount(); pictures > 0)
        out.append({Finding::Loading, QStringLiteral("window"),
                    QStringLiteral("%1 picture(s) still on their way").arg(pictures), window->rect()});
    out.append(blankWindow(window, render));
    out.append(blankBodies(window, render));
    out.append(cutAboveBand(window, render));

    if (night) {
        qint64 white = 0;
        qint64 all = 0;
        const QImage image = render.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); y += 2) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); x += 2, ++all)
                if (qRed(line[x]) >= 225 && qGreen(line[x]) >= 225 && qBlue(line[x]) >= 225)
                    ++white;
        }
        if (all > 0 && white * 2 > all)
            out.append({Finding::WhiteNight, QStringLiteral("window"),
                        QStringLiteral("%1% near-white").arg(white * 100 / all), window->rect()});
        out.append(lightAreas(window, render));
    }
    // A widget wholly off the window (below a page's end) is not seen: what
    // it looks like is judged once it is scrolled in. Cut or lying outside
    // is what the outside rule says of it.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [window](const Finding &f) {
                                 return !f.widget.isEmpty() && f.kind != Finding::Outside &&
                                        !f.where.intersects(window->rect());
                             }),
              out.end());
    return out;
}

} // namespace kerav::screens
