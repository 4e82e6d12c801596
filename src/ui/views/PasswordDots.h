#pragma once

class QLineEdit;

namespace kerav::PasswordDots {

// Hides the field's text as a password's: dots of one size on every
// screen, whatever the font of the form they stand in (its hint and its
// text shown in the clear keep the form's font).
void apply(QLineEdit *field);

} // namespace kerav::PasswordDots
