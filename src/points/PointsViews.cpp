#include "points/PointsViews.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"

namespace kerav::PointsViews {

Label *label(QWidget *parent, int size, bool medium, const QColor &color, Qt::Alignment alignment)
{
    auto *lbl = new Label(parent);
    QFont font = lbl->font();
    font.setPixelSize(size);
    font.setBold(medium);
    lbl->setFont(font);
    setTextColor(lbl, color);
    lbl->setAlignment(alignment);
    return lbl;
}

void setTextColor(QWidget *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QString twoColours(const QString &text, int split, const QColor &first, const QColor &rest)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>")
        .arg(first.name(), text.left(split).toHtmlEscaped(), rest.name(), text.mid(split).toHtmlEscaped());
}

} // namespace kerav::PointsViews
