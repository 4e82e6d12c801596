/*
 * Adds a clear button inside a line edit and keeps it placed and shown by filtering the field's
 * events. setBlueClearView() makes the button and a helper, both children of the field, so they
 * are destroyed with it. From then on the helper follows focus and resize events, and a click goes
 * to clear().
 */
#include "ui/views/TextFieldClearButton.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kerav {

TextFieldClearButton::TextFieldClearButton(QLineEdit *field, Button *button)
    : QObject(field), m_field(field), m_button(button)
{}

Button *TextFieldClearButton::setBlueClearView(QLineEdit *field)
{
    if (!field)
        return nullptr;
    auto *button = new Button(Button::Custom, field);
    button->setObjectName(QStringLiteral("textfield_clear"));
    button->setImage(ImageRegistry::image(QStringLiteral("textfield_clear")));
    button->resize(30, 15);
    button->setCursor(Qt::ArrowCursor);
    auto *helper = new TextFieldClearButton(field, button);
    connect(button, &QAbstractButton::clicked, helper, &TextFieldClearButton::clear);
    field->installEventFilter(helper);
    QMargins margins = field->textMargins();
    // Keeps typed text from running under the 30-wide button; a larger margin stays, so 8 becomes
    // 30 but 40 is kept.
    margins.setRight(std::max(margins.right(), 30));
    field->setTextMargins(margins);
    // The filter only hears of later resizes and focus changes, so the first position and
    // visibility are set here.
    helper->place();
    button->setVisible(field->hasFocus());
    return button;
}

void TextFieldClearButton::place()
{
    if (!m_field || !m_button)
        return;
    // Flush right and centred in height: in a field of 200 x 35 the button goes to 170, 10.
    m_button->move(m_field->width() - m_button->width(), (m_field->height() - m_button->height()) / 2);
}

void TextFieldClearButton::clear()
{
    if (!m_field)
        return;
    // Sets the text without telling the field's listeners about an edit.
    const QSignalBlocker blocker(m_field);
    m_field->setText(QString());
}

bool TextFieldClearButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && m_button) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_button->show();
            break;
        case QEvent::FocusOut:
            m_button->hide();
            break;
        case QEvent::Resize:
            place();
            break;
        default:
            break;
        }
    }
    // The filter only watches: the event is passed on, so the field still handles its own focus
    // and resize.
    return QObject::eventFilter(watched, event);
}

} // namespace kerav
