/*
 * Builds the header as a plain widget with one label and hands it back without a parent, so the
 * caller has to place it and take ownership.
 */
#include "people/chooser/SectionHeaderView.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Views.h"

#include <QLabel>

namespace kerav {

QWidget *SectionHeaderView::make(const QString &letter)
{
    auto *header = new QWidget;
    Views::setBackgroundColor(header, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    auto *label = new QLabel(letter, header);
    // A QLabel otherwise guesses the format, and text resembling markup would be rendered as such.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    label->setPalette(palette);
    Views::setFrame(label, QRectF(12, 0, kScreenWidth - 12, kHeight));
    return header;
}

} // namespace kerav
