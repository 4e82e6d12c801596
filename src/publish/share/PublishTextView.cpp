#include "publish/share/PublishTextView.h"

#include "core/skin/SkinManage.h"
#include "publish/share/BodyDocument.h"

#include <QKeyEvent>
#include <QPalette>
#include <QTextDocument>

namespace kerav {

PublishTextView::PublishTextView(QWidget *parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The placeholder and the text read at one size.
    const QFont font = BodyDocument::textFont();
    setFont(font);
    document()->setDefaultFont(font);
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
