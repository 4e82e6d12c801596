/*
 * Styles labels and buttons for the activity screens and measures wrapped text. The label builders
 * go through style, which changes copies of the widget's font and palette and sets them back, so
 * the other properties stay.
 */
#include "activity/ActivityViews.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "ui/views/CommonViews.h"

#include <QFontMetricsF>

namespace kerav::ActivityViews {

void style(QLabel *label, int size, bool bold, const QColor &color)
{
    QFont font = label->font();
    // size must be above zero; Qt refuses other pixel sizes with a warning.
    font.setPixelSize(size);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel *wrappingLabel(QWidget *parent, int size, bool bold, const QColor &color)
{
    QLabel *lbl = label(parent, size, bold, color);
    lbl->setWordWrap(true);
    return lbl;
}

double textHeight(const QLabel *label, double width)
{
    // The width decides the line breaks; 100000 is just a height too large to matter.
    return QFontMetricsF(label->font())
        .boundingRect(QRectF(0, 0, width, 100000), Qt::TextWordWrap, label->text())
        .height();
}

Button *signupButton(QWidget *parent, const QString &objectName)
{
    auto *button = new Button(Button::Custom, parent);
    button->setObjectName(objectName);
    // Comes first, so that the font and highlighted title colour set below have the last word.
    Common::stylePrimaryButton(button);
    QFont font = button->font();
    font.setPixelSize(23);
    font.setBold(true);
    button->setFont(font);
    button->setTitleColor(Common::pressedTitleOnFill(), Button::Highlighted);
    return button;
}

} // namespace kerav::ActivityViews
