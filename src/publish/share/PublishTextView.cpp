#include "publish/share/PublishTextView.h"

#include "core/skin/SkinManage.h"
#include "publish/share/BodyDocument.h"

#include <QKeyEvent>
#include <QPalette>
#include <QSyntaxHighlighter>
#include <QTextDocument>

namespace kerav {

namespace {

// Shows emoji in the colour emoji font, as the face keyboard's pictures are
// drawn: the text's own font has them only as outlines. Only the drawing
// changes; the text stays as typed.
class EmojiHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        QTextCharFormat emoji;
        emoji.setFontFamilies({QStringLiteral("Noto Color Emoji")});
        int start = -1;
        for (int i = 0; i < text.size();) {
            const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                   ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                   : text.at(i).unicode();
            const int length = c > 0xffff ? 2 : 1;
            // A picture sign, and what joins or shapes it (a joiner, the
            // emoji style selector, a keycap).
            const bool joins = start >= 0 && (c == 0x200d || c == 0xfe0f || c == 0x20e3);
            if ((c >= 0x1f000 && c <= 0x1faff) || joins) {
                if (start < 0)
                    start = i;
            } else if (start >= 0) {
                setFormat(start, i - start, emoji);
                start = -1;
            }
            i += length;
        }
        if (start >= 0)
            setFormat(start, int(text.size()) - start, emoji);
    }
};

} // namespace

PublishTextView::PublishTextView(QWidget *parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The placeholder and the text read at one size.
    const QFont font = BodyDocument::textFont();
    setFont(font);
    document()->setDefaultFont(font);
    new EmojiHighlighter(document());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void PublishTextView::setColors(const QString &textKey, const QString &placeholderKey,
                                const QString &backgroundKey)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, SkinManage::colorNamed(textKey));
    palette.setColor(QPalette::PlaceholderText, SkinManage::colorNamed(placeholderKey));
    palette.setColor(QPalette::Base, SkinManage::colorNamed(backgroundKey));
    // The side insets (viewport margins) take the field's colour too.
    palette.setColor(QPalette::Window, SkinManage::colorNamed(backgroundKey));
    setPalette(palette);
    setAutoFillBackground(true);
}

double PublishTextView::fittingHeight() const
{
    return document()->size().height() + contentsMargins().top() + contentsMargins().bottom();
}

void PublishTextView::keyPressEvent(QKeyEvent *event)
{
    if (m_refusesReturn && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

} // namespace kerav
