#pragma once

#include <QList>
#include <QPointF>

#include <functional>

class QLineEdit;
class QWidget;

namespace kerav {

class Button;

// The show-password button of the password screens.
class PasswordToggle
{
public:
    PasswordToggle() = delete;

    // An eye button centred on centre in parent; action runs on a tap.
    static Button *makeButton(QWidget *parent, const QPointF &centre, std::function<void()> action);
    // Flips the button's selected state; the fields show their text in
    // clear while it is selected and hide it otherwise.
    static void flip(Button *button, const QList<QLineEdit *> &fields);
};

} // namespace kerav
