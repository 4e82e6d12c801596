/*
 * Builds labels, a day header and two-coloured rich text; dayHeader() makes its text through
 * label(), which colours it through setTextColor().
 */
#include "points/PointsViews.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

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
    // The label's own palette is taken and one role changed, so its other colours stay.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QWidget *dayHeader(double width, const QString &title)
{
    auto *header = Views::makeView(nullptr, QRectF(0, 0, width, 36),
                                   SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    Label *text = label(header, 12, false, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    Views::setTag(text, 1000);
    Views::setFrame(text, QRectF(12, 0, width - 24, 36));
    text->setText(title);
    return header;
}

QString twoColours(const QString &text, int split, const QColor &first, const QColor &rest)
{
    // One arg() call with four strings fills the places in a single pass, so a "%1" inside the
    // text stays as it is. Escaping after the split keeps an entity from being cut in two.
    return QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">%4</span>")
        .arg(first.name(), text.left(split).toHtmlEscaped(), rest.name(), text.mid(split).toHtmlEscaped());
}

} // namespace kerav::PointsViews
