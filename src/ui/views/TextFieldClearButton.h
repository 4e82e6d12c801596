#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace kerav {

class Button;

// The custom clear button of a text field: a 30 x 15 picture at the right
// end, shown only while the field is being edited; a tap empties the text
// (the field's own handlers are not asked).
class TextFieldClearButton : public QObject
{
    Q_OBJECT
public:
    // Gives the field the button; the field owns it.
    static Button *setBlueClearView(QLineEdit *field);

    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextFieldClearButton(QLineEdit *field, Button *button);
    void place();

    QPointer<QLineEdit> m_field;
    QPointer<Button> m_button;
};

} // namespace kerav
