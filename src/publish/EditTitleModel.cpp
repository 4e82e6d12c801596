/*
 * Holds the share title being edited; setText cuts the input before emitting changed, so listeners
 * read a title that already fits.
 */
#include "publish/EditTitleModel.h"

namespace kerav {

EditTitleModel::EditTitleModel(QObject *parent) : QObject(parent)
{}

QString EditTitleModel::cut(const QString &text)
{
    if (text.size() <= kMaxLength)
        return text;
    qsizetype end = kMaxLength;
    // A pair at indexes 39 and 40 would be split, so the cut moves back to 39 units. Index end
    // exists because the text is longer than the limit.
    if (text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}

bool EditTitleModel::acceptsTyped(const QString &replacement)
{
    return replacement != QStringLiteral("\n");
}

void EditTitleModel::setText(const QString &text)
{
    m_text = cut(text);
    emit changed();
}

QString EditTitleModel::counterText() const
{
    return QStringLiteral("%1/%2").arg(m_text.size()).arg(kMaxLength);
}

} // namespace kerav
