/*
 * Builds labels and separator lines coloured by skin keys, and supplies a width to lay them out
 * in. Colours are looked up once, at the call.
 */
#include "share/search/SearchViews.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

namespace kerav {

QLabel *SearchViews::label(QWidget *parent, int pixelSize, const QString &colorKey)
{
    auto *label = new Label(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    setTextColor(label, SkinManage::colorNamed(colorKey));
    return label;
}

void SearchViews::setTextColor(QLabel *label, const QColor &color)
{
    // Works on a copy of the label's palette, so the other colour roles stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QWidget *SearchViews::line(QWidget *parent, const QRectF &frame)
{
    auto *line = new QWidget(parent);
    // A plain child widget paints no background of its own, so without this the line would not
    // show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    line->setPalette(palette);
    Views::setFrame(line, frame);
    return line;
}

double SearchViews::screenWidth(const QWidget *fallback)
{
    // With kScreenWidth at 0, a fallback 375 wide gives 375, and no fallback gives 320.
    return kScreenWidth > 0 ? kScreenWidth : (fallback ? fallback->width() : 320);
}

} // namespace kerav
