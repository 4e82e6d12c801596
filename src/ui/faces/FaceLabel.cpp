/*
 * Shows text in which bracketed codes stand for small face pictures. The text is shortened, split
 * into pieces at the brackets and kept in aryTextFace; measuring and painting both read those
 * pieces. A single piece without brackets is painted by QTextLayout, and the rest goes through one
 * layout walk that the measuring pass runs with an empty callback and the painting pass with a
 * drawing one, so that both break lines by the same rules. Order matters: setText reuses pieces
 * that a measurement left behind.
 */
#include "ui/faces/FaceLabel.h"

#include "core/CommonText.h"
#include "core/skin/SkinManage.h"
#include "ui/faces/FaceTable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <functional>

namespace kerav {

namespace {

bool isBracketed(const QString &piece)
{
    return piece.startsWith(QLatin1Char('[')) && piece.endsWith(QLatin1Char(']'));
}

// Index of the face the piece stands for, or -1 for plain text.
int faceIndexOf(const QString &piece)
{
    // A bracketed piece for which the table gives a negative index is laid out character by
    // character, brackets included.
    return isBracketed(piece) ? FaceTable::checkFaceExist(piece) : -1;
}

// One step of the face layout.
struct Placement
{
    bool face = false;
    int faceIndex = -1;
    QString text;
    QRectF rect;
    int piece = 0;
    qsizetype charIndex = 0;
};

struct LayoutResult
{
    double maxWidth = 0;
    double height = 0;
};

// Walks the pieces as the label places them. `place` answers false to stop
// (a line limit reached); lines count from 1.
LayoutResult runFaceLayout(const QStringList &pieces, const QFont &font, double width, int lineLimit,
                           const std::function<void(const Placement &)> &place)
{
    const QFontMetricsF metrics(font);
    const double L = metrics.height();
    // A face is 4 taller than a line and starts 2 above it: with L = 16 it is 20 high and reaches
    // 2 into the lines above and below.
    const double faceSide = L + 4;
    double x = 0;
    double y = 0;
    double maxX = 0;
    int lines = 1;
    bool stopped = false;

    auto newLine = [&]() {
        // At the limit x and y stay as they are, so the result covers just the lines that were
        // placed. With a limit of 2, the first break is made and the second one stops the walk.
        if (lineLimit > 0 && lines >= lineLimit) {
            stopped = true;
            return;
        }
        maxX = std::max(maxX, x);
        y += L;
        x = 0;
        ++lines;
    };

    for (int p = 0; p < pieces.size() && !stopped; ++p) {
        const QString &piece = pieces.at(p);
        const int face = faceIndexOf(piece);
        if (face >= 0) {
            // With width 100, x = 90 and a side of 20 the face would end at 110 and wraps. The x >
            // 0 test places a face wider than the label at the line's start, where a break would
            // only add an empty line.
            if (x + faceSide > width && x > 0)
                newLine();
            if (stopped)
                break;
            Placement placement;
            placement.face = true;
            placement.faceIndex = face;
            placement.piece = p;
            placement.rect = QRectF(x, y - 2, faceSide, faceSide);
            place(placement);
            x += faceSide;
            continue;
        }
        // One user-perceived character at a time so pairs and marks stay whole.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, piece);
        qsizetype start = 0;
        while (!stopped) {
            const qsizetype end = finder.toNextBoundary();
            if (end < 0)
                break;
            const QString ch = piece.mid(start, end - start);
            const qsizetype index = start;
            start = end;
            // A line break gives no placement, but start has already moved past it, so later
            // offsets still match the piece.
            if (ch == QLatin1String("\n")) {
                newLine();
                continue;
            }
            const double w = metrics.horizontalAdvance(ch);
            if (x + w > width && x > 0)
                newLine();
            if (stopped)
                break;
            Placement placement;
            placement.text = ch;
            placement.piece = p;
            placement.charIndex = index;
            placement.rect = QRectF(x, y, w, L);
            place(placement);
            x += w;
        }
    }
    // newLine records only the lines it ends, so the last one is added here. Three lines of 16
    // give y = 32 and a height of 48.
    maxX = std::max(maxX, x);
    return {maxX, L + y};
}

} // namespace

FaceLabel::FaceLabel(QWidget *parent) : QLabel(parent)
{
    initData(font());
}

FaceLabel::FaceLabel(const QRectF &frame, const QFont &font, QWidget *parent) : QLabel(parent)
{
    setGeometry(frame.toRect());
    initData(font);
}

FaceLabel *FaceLabel::getFaceLabelInstanceWithFont(const QFont &font)
{
    // Lives for the whole run; never shown.
    static FaceLabel *shared = [] {
        auto *label = new FaceLabel;
        label->bShowGIF = true;
        return label;
    }();
    // One label serves all callers and keeps the last font set, so a caller should measure right
    // away and not count on the font later.
    shared->setFont(font);
    return shared;
}

void FaceLabel::initLabelWithFont(const QFont &font)
{
    initData(font);
}

void FaceLabel::initData(const QFont &font)
{
    aryTextFace.clear();
    aryGifImage.clear();
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextFormat(Qt::PlainText);
    setFont(font);
}

void FaceLabel::setReplyNameColor(const QColor &color, qsizetype location, qsizetype length)
{
    // Nothing is repainted here, and a text without faces takes up the colour in setText, so this
    // has to be called first.
    m_colorReplyName = color;
    m_replyLocation = location;
    m_replyLength = length;
}

void FaceLabel::setHighlights(const QColor &color, const QList<QPair<qsizetype, qsizetype>> &ranges)
{
    m_highlightColor = color;
    m_highlights = ranges;
    update();
}

int FaceLabel::checkFaceExist(const QString &piece)
{
    return FaceTable::checkFaceExist(piece);
}

// Appends to aryTextFace, which has to be empty beforehand. The pieces joined together give the
// text again, which the offsets in paintEvent rely on; an empty text adds none.
void FaceLabel::getImageRange(const QString &text)
{
    // Positions in the one text: copying the rest after every code made a
    // long text quadratic.
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open);
        if (close < 0) {
            aryTextFace.append(text.mid(from));
            return;
        }
        // The last "[" before the "]" opens the code: "a[b[c]d" splits into "a[b", "[c]" and "d".
        const qsizetype start = text.lastIndexOf(QLatin1Char('['), close);
        if (start > from)
            aryTextFace.append(text.mid(from, start - from));
        aryTextFace.append(text.mid(start, close - start + 1));
        from = close + 1;
    }
}

QString FaceLabel::shownText(const QString &text)
{
    if (text.size() <= kMaxShownLength)
        return text;
    qsizetype cut = kMaxShownLength;
    // A cut after a high surrogate would leave half a character, so that unit goes as well.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

bool FaceLabel::isPlainText() const
{
    return aryTextFace.size() == 1 && !isBracketed(aryTextFace.first());
}

QSizeF FaceLabel::calculateTextHeight(const QString &full, const QSizeF &bound)
{
    const QString text = shownText(full);
    aryTextFace.clear();
    getImageRange(text);
    const double L = QFontMetricsF(font()).height();
    if (aryTextFace.isEmpty())
        return QSizeF(0, L);
    if (isPlainText())
        return Common::getStringSize(text, font(), bound, LineBreakMode::ByCharWrapping);
    // A limit of 0 measures all lines, even when painting stops at m_numberOfLines.
    const LayoutResult result =
        runFaceLayout(aryTextFace, font(), bound.width(), 0, [](const Placement &) {});
    return QSizeF(result.maxWidth, result.height);
}

void FaceLabel::setText(const QString &full)
{
    const QString text = shownText(full);
    // Pieces already there are kept, so they must come from measuring this same text.
    if (aryTextFace.isEmpty())
        getImageRange(text);
    applyPlainText(text);
    update();
}

void FaceLabel::applyPlainText(const QString &text)
{
    // "回复" in the skin's reply colour and the name in the reply colour, when
    // the text has no faces and is not one bracketed piece.
    m_replyColouring = aryTextFace.size() == 1 && m_colorReplyName.isValid() && !isBracketed(text);
    setTextFormat(Qt::PlainText);
    QLabel::setText(text);
}

void FaceLabel::paintPlainText(QPainter &painter)
{
    // Drawn as measured: wrapped anywhere, in the label's font, up to the
    // line limit without an ellipsis.
    QString text = QLabel::text();
    // QTextLayout breaks at the line separator but not at "\n". The swap is one unit for one, so
    // the colour ranges still fit.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font(), this);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> ranges;
    if (m_highlightColor.isValid()) {
        QTextCharFormat highlight;
        highlight.setForeground(m_highlightColor);
        for (const auto &[start, length] : m_highlights)
            ranges.append({int(start), int(length), highlight});
    }
    if (m_replyColouring) {
        const QColor skin = SkinManage::colorNamed(QStringLiteral("Comment_Reply_Color"));
        if (skin.isValid()) {
            QTextCharFormat prefix;
            prefix.setForeground(skin);
            ranges.append({0, 2, prefix});
        }
        QTextCharFormat name;
        name.setForeground(m_colorReplyName);
        ranges.append({int(m_replyLocation), int(m_replyLength), name});
    }
    layout.setFormats(ranges);
    const QRectF area = contentsRect();
    double height = 0;
    int lines = 0;
    layout.beginLayout();
    while (m_numberOfLines == 0 || lines < m_numberOfLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        ++lines;
    }
    layout.endLayout();
    // A text 40 high in an area of 100 starts at 30 when centred; otherwise it starts at the top.
    const double top = alignment() & Qt::AlignVCenter ? (area.height() - height) / 2 : 0;
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, area.topLeft() + QPointF(0, top));
}

void FaceLabel::paintEvent(QPaintEvent *)
{
    // Both lists describe the latest paint only; plain text leaves them empty.
    aryGifImage.clear();
    m_drawn.clear();
    if (aryTextFace.isEmpty())
        return;
    QPainter painter(this);
    if (isPlainText()) {
        paintPlainText(painter);
        return;
    }
    painter.setFont(font());
    const QColor textColor = palette().color(QPalette::WindowText);
    const QColor prefixColor = SkinManage::colorNamed(QStringLiteral("Comment_Reply_Color"));
    const qsizetype replyEnd = m_replyLocation + m_replyLength;
    const bool replyColouring = m_colorReplyName.isValid();
    // Where each piece starts in the text, for the highlighted runs.
    QList<qsizetype> pieceStart;
    qsizetype offset = 0;
    // Pieces "hi", "[x]" and "yo" start at 0, 2 and 5, so index 1 in the last is unit 6 of the
    // text.
    for (const QString &piece : std::as_const(aryTextFace)) {
        pieceStart.append(offset);
        offset += piece.size();
    }
    auto highlighted = [&](const Placement &p) {
        if (!m_highlightColor.isValid())
            return false;
        const qsizetype at = pieceStart.at(p.piece) + p.charIndex;
        for (const auto &[start, length] : m_highlights)
            if (at >= start && at < start + length)
                return true;
        return false;
    };

    runFaceLayout(aryTextFace, font(), width(), m_numberOfLines, [&](const Placement &p) {
        if (p.face) {
            const QString image =
                FaceTable::aryFace().at(p.faceIndex).toMap().value(QStringLiteral("image")).toString();
            const QPixmap pixmap = FaceTable::faceImage(image);
            if (!pixmap.isNull())
                painter.drawPixmap(p.rect, pixmap, pixmap.rect());
            // Recorded even when its picture is missing; the face then keeps its empty space.
            aryGifImage.append({p.faceIndex, image, p.rect});
            return;
        }
        QColor color = textColor;
        // Only the first piece takes the reply colours. With location 2 and length 3, units 0 and
        // 1 get the prefix colour, 2 to 4 the name's, and the rest the text colour.
        if (replyColouring && p.piece == 0) {
            if (p.charIndex < 2)
                color = prefixColor;
            else if (p.charIndex < replyEnd)
                color = m_colorReplyName;
        }
        // Tested last, so a highlight wins over the reply colours.
        if (highlighted(p))
            color = m_highlightColor;
        painter.setPen(color.isValid() ? color : textColor);
        painter.drawText(p.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, p.text);
        m_drawn.append({p.text, painter.pen().color(), p.rect});
    });
}

} // namespace kerav
