/*
 * Works out the height a text box needs within its line limits and holds what the user enters to a
 * maximum length. Each change of the text runs refreshHeight, which measures and tells the
 * delegate; the resizing itself is left to the owner. Typed keys, input-method commits and pasted
 * text come in by separate routes, and each asks accepts before the text is touched.
 */
#include "ui/views/GrowingTextView.h"

#include "platform/NotificationCenter.h"
#include "ui/UiNotices.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>
#include <memory>

namespace kerav {

GrowingTextView::GrowingTextView(QWidget *parent) : QTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(4);
    connect(this, &QTextEdit::textChanged, this, [this] { refreshHeight(); });
}

void GrowingTextView::setMinNumberOfLines(int lines)
{
    // Both setters keep 1 <= minimum <= maximum, which std::clamp in measuredHeight relies on.
    // With limits of 1 and 3, a minimum of 5 lifts the maximum to 5 as well. Neither measures
    // again; that waits for the next refreshHeight.
    m_minLines = std::max(1, lines);
    m_maxLines = std::max(m_maxLines, m_minLines);
}

void GrowingTextView::setMaxNumberOfLines(int lines)
{
    m_maxLines = std::max(lines, m_minLines);
}

int GrowingTextView::textLength() const
{
    // An empty document still counts one character, its closing paragraph separator.
    return document()->characterCount() - 1;
}

double GrowingTextView::lineHeight() const
{
    return std::ceil(QFontMetricsF(font()).lineSpacing());
}

double GrowingTextView::chromeHeight() const
{
    return 2 * document()->documentMargin() + 2 * frameWidth();
}

double GrowingTextView::measuredHeight() const
{
    // The document's own layout knows the pictures; its height at the
    // viewport's width is what the text needs.
    // A copy laid out at the box's width: the box's own layout may not have
    // run yet (a hidden box lays out late).
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setDefaultFont(font());
    copy->setTextWidth(std::max(1, viewport()->width()));
    const double textHeight = copy->size().height();
    const double low = m_minLines * lineHeight() + chromeHeight();
    const double high = m_maxLines * lineHeight() + chromeHeight();
    // The document's size already holds its margin, so only the frame is added to it, while the
    // limits add both. With 18-point lines, a margin of 4 and a frame of 1, one to three lines
    // give 28 to 64; a four-line text needs 82 and gets 64.
    return std::clamp(std::ceil(textHeight + 2 * frameWidth()), low, high);
}

void GrowingTextView::refreshHeight()
{
    const double height = measuredHeight();
    // Zero means not measured yet: the first height is taken without willChangeHeight, though
    // didChange still follows.
    if (m_height == 0)
        m_height = height;
    if (height != m_height) {
        // m_height is stored after this call, so the delegate must not call refreshHeight from
        // willChangeHeight: it would find the same difference again and recurse.
        if (m_delegate)
            m_delegate->willChangeHeight(this, height);
        m_height = height;
    }
    if (m_delegate)
        m_delegate->didChange(this);
}

bool GrowingTextView::accepts(int added, int removed) const
{
    // The selection is replaced, so it frees room: a full text of 1000 with 5 selected takes 5 new
    // characters but not 6.
    return textLength() - removed + added <= kMaxLength;
}

void GrowingTextView::keyPressEvent(QKeyEvent *event)
{
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The delegate is asked before the length is checked, so a full text can still be sent or
        // closed with Return.
        if (m_delegate && m_delegate->shouldReturn(this))
            return;
        if (!accepts(1, selected))
            return;
        QTextEdit::keyPressEvent(event);
        return;
    }
    if ((event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && textLength() == 0)
        return;
    // The base class brings a paste to insertFromMimeData, where the length of the pasted text is
    // checked.
    if (event->matches(QKeySequence::Paste)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    // Only printable text is checked, so cursor keys and Backspace still work in a full box.
    if (!text.isEmpty() && text.at(0).isPrint() && !accepts(int(text.size()), selected))
        return;
    QTextEdit::keyPressEvent(event);
}

void GrowingTextView::inputMethodEvent(QInputMethodEvent *event)
{
    const QTextCursor cursor = textCursor();
    const int selected = cursor.selectionEnd() - cursor.selectionStart();
    // Only committed text counts; text still being composed passes, and is refused at its commit
    // if it does not fit.
    if (!event->commitString().isEmpty() && !accepts(int(event->commitString().size()), selected)) {
        event->ignore();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

bool GrowingTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText() || source->hasImage();
}

void GrowingTextView::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText() && !source->text().isEmpty()) {
        const QTextCursor cursor = textCursor();
        const int selected = cursor.selectionEnd() - cursor.selectionStart();
        // A text too long is refused whole, not cut to fit.
        if (!accepts(int(source->text().size()), selected))
            return;
        insertPlainText(source->text());
        return;
    }
    // Reached only when there is no text or it is empty, so text wins over a picture when both are
    // offered.
    if (source->hasImage())
        NotificationCenter::defaultCenter().postNotification(
            UiNotices::kPaste, QVariant::fromValue(static_cast<QObject *>(this)));
}

} // namespace kerav
