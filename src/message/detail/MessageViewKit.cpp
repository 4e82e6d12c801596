/*
 * Makes the labels, separator lines and buttons of the message views and measures their text, with
 * colours taken from the skin where it has them. The functions keep no state, so they can be
 * called in any order.
 */
#include "message/detail/MessageViewKit.h"

#include "core/CommonText.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Views.h"
#include "ui/views/CommonViews.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>

namespace kerav::MessageViewKit {

QColor skin(const char *key, const QColor &fallback)
{
    const QColor color = SkinManage::colorNamed(QString::fromLatin1(key));
    return color.isValid() ? color : fallback;
}

QFont systemFont(double size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Qt takes only pixel sizes above 0, so the size is cut to a whole number and held at 1 or
    // more: 17.8 gives 17 and 0.4 gives 1.
    font.setPixelSize(qMax(1, int(size)));
    return font;
}

QFont helvetica(double size, bool bold)
{
    QFont font = Common::fontWithName(QStringLiteral("Helvetica"), size);
    font.setBold(bold);
    return font;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    // A QLabel draws its text in the WindowText role.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QLabel *label(QWidget *parent, const QFont &font, const QColor &color, bool wrap)
{
    auto *l = new QLabel(parent);
    // Message text with tags in it is shown as typed, not laid out as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    setTextColor(l, color);
    return l;
}

double textHeight(const QString &text, const QFont &font, double width)
{
    if (text.isEmpty())
        return 0;
    // The height of 100000 is practically no limit, so only the width makes the text wrap.
    return Common::getStringSize(text, font, QSizeF(width, 100000), LineBreakMode::ByCharWrapping).height();
}

double textWidth(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

QWidget *line(QWidget *parent)
{
    // The frame starts empty; the caller has to set one before the line shows.
    return Views::makeView(parent, QRectF(), skin("Wire_Frame_Color", QColor(220, 220, 220)));
}

Button *skinButton(QWidget *parent, const QString &title, const QFont &font)
{
    auto *button = new Button(Button::Custom, parent);
    button->setTitle(title);
    button->setFont(font);
    Common::stylePrimaryButton(button);
    return button;
}

} // namespace kerav::MessageViewKit
