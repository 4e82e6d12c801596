#include "ui/views/PasswordDots.h"

#include <QLineEdit>

namespace kerav::PasswordDots {

namespace {
// The dots are the font's, drawn at a size that reads on every form.
constexpr int kDotsPixelSize = 12;
} // namespace

void apply(QLineEdit *field)
{
    if (!field)
        return;
    field->setEchoMode(QLineEdit::Password);
    const QFont form = field->font();
    QFont dots = form;
    dots.setPixelSize(kDotsPixelSize);
    const auto follow = [field, form, dots] {
        const bool hidden = field->echoMode() == QLineEdit::Password && !field->text().isEmpty();
        field->setFont(hidden ? dots : form);
    };
    QObject::connect(field, &QLineEdit::textChanged, field, follow);
    follow();
}

} // namespace kerav::PasswordDots
