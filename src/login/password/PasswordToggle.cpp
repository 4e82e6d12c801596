/*
 * Makes the eye button and switches password fields between hidden and clear text; the button's
 * selected state is the one record of which applies.
 */
#include "login/password/PasswordToggle.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/Views.h"

#include <QLineEdit>

namespace kerav {

Button *PasswordToggle::makeButton(QWidget *parent, const QPointF &centre, std::function<void()> action)
{
    auto *button = new Button(Button::Custom, parent);
    button->setImage(ImageRegistry::image(QStringLiteral("pwd_hidden")));
    button->setImage(ImageRegistry::image(QStringLiteral("pwd_shown")), Button::Selected);
    // The centre becomes a 30 by 30 frame: (100, 50) gives a top left corner of (85, 35).
    Views::setFrame(button, QRectF(centre.x() - 15, centre.y() - 15, 30, 30));
    QObject::connect(button, &Button::clicked, button, [action] {
        if (action)
            action();
    });
    return button;
}

void PasswordToggle::flip(Button *button, const QList<QLineEdit *> &fields)
{
    button->setSelected(!button->isSelected());
    for (QLineEdit *field : fields) {
        field->setEchoMode(button->isSelected() ? QLineEdit::Normal : QLineEdit::Password);
        // Drawn again with the text it holds.
        const QString text = field->text();
        // The blocker keeps textChanged handlers from seeing the single space that is set for a
        // moment to force the redraw.
        const QSignalBlocker block(field);
        field->setText(QStringLiteral(" "));
        field->setText(text);
    }
}

} // namespace kerav
