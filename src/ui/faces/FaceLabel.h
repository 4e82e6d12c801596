#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace kerav {

// A label that shows a text with every known face code ("[微笑]") replaced by
// the face's picture, wraps it character by character, and can colour the
// reply prefix of comment rows. It also measures the size a text will take.
//
// Callers measure a new text first (calculateTextHeight, which rebuilds the
// piece list) and then set it; setText() splits the text only when the list
// is empty, so drawing uses the pieces the measurement built.
class FaceLabel : public QLabel
{
    Q_OBJECT
public:
    // One face picture placed by the last drawing, in label coordinates.
    struct PlacedFace
    {
        int faceIndex = -1;
        QString image;
        QRectF frame;
    };

    explicit FaceLabel(QWidget *parent = nullptr);
    FaceLabel(const QRectF &frame, const QFont &font, QWidget *parent = nullptr);

    // The process-wide measuring label; every call sets its font.
    static FaceLabel *getFaceLabelInstanceWithFont(const QFont &font);

    // Sets up a label made without a font.
    void initLabelWithFont(const QFont &font);

    void setReplyNameColor(const QColor &color, qsizetype location, qsizetype length);
    QColor colorReplyName() const { return m_colorReplyName; }
    // Further runs of the text drawn in a colour of their own (the names a
    // comment mentions), as (start, length) in the text set; none clears.
    void setHighlights(const QColor &color, const QList<QPair<qsizetype, qsizetype>> &ranges);

    bool bShowGIF = false;

    // A row measures and shows at most this many characters of a text, then
    // "…": a message of megabytes would take the main thread for minutes.
    static constexpr qsizetype kMaxShownLength = 5000;
    // The text as measured and shown: whole, or cut at the bound with "…".
    static QString shownText(const QString &text);

    QSizeF calculateTextHeight(const QString &text, const QSizeF &bound);
    void setText(const QString &text);

    // Appends the plain and bracketed runs of the text to aryTextFace.
    void getImageRange(const QString &text);
    static int checkFaceExist(const QString &piece);

    QStringList aryTextFace;
    // The faces of the last drawing (rebuilt on every drawing).
    QList<PlacedFace> aryGifImage;

    // One character drawn by the face layout, with the colour it took.
    struct DrawnCharacter
    {
        QString text;
        QColor color;
        QRectF frame;
    };
    QList<DrawnCharacter> drawnCharacters() const { return m_drawn; }

    // Lines drawn, cut off without an ellipsis; 0 is no limit.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines)
    {
        m_numberOfLines = lines;
        update();
    }

    // Whether the label draws as a plain label (no faces in its pieces).
    bool isPlainText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initData(const QFont &font);
    void applyPlainText(const QString &text);
    void paintPlainText(QPainter &painter);

    QList<DrawnCharacter> m_drawn;
    int m_numberOfLines = 0;
    QColor m_colorReplyName;
    qsizetype m_replyLocation = 0;
    qsizetype m_replyLength = 0;
    bool m_replyColouring = false;
    QColor m_highlightColor;
    QList<QPair<qsizetype, qsizetype>> m_highlights;
};

} // namespace kerav
