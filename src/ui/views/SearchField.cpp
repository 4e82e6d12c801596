/*
 * Draws a line edit whose placeholder moves beside the cursor on focus, and adds a clear picture
 * and Escape handling to plain line edits as well. Focus-in saves the placeholder colour in
 * m_hintColor and makes Qt's own hint clear; paintEvent() then draws the hint itself in the saved
 * colour, and focus-out puts the colour back. A valid m_hintColor therefore also means that Qt's
 * hint is hidden. The two static helpers work on the field they are given and keep their state in
 * objects and connections tied to it.
 */
#include "ui/views/SearchField.h"

#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/Sheets.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPointer>

namespace kerav {

namespace {
// Pixels between the middle of the cursor and the start of the hint.
constexpr int kHintGap = 3;

// The clear button's picture: Qt's own is a small one stretched to the 16
// points the field draws it at; ours is the app's clear glyph drawn at them.
QIcon clearIcon()
{
    return ImageRegistry::icon(ImageRegistry::image(QStringLiteral("search_clear")));
}

// Gives the field's clear action our picture once Qt has made it (on
// setClearButtonEnabled, which adds its button as a child).
class ClearIconSetter : public QObject
{
public:
    explicit ClearIconSetter(QLineEdit *field) : QObject(field)
    {
        setObjectName(QStringLiteral("kerav_clear_icon"));
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            // The action is found by the object name Qt gives it inside QLineEdit, so it has to be
            // looked up again as children arrive; until it is there the lookup gives null and
            // nothing happens.
            auto *action = watched->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"),
                                                         Qt::FindDirectChildrenOnly);
            // Later children find the same action again; m_done keeps it from being given its icon
            // twice. The pointer goes null if Qt deletes the action, so a new one gets the picture
            // too.
            if (action && action != m_done) {
                m_done = action;
                action->setIcon(clearIcon());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QAction> m_done;
};

} // namespace

SearchField::SearchField(QWidget *parent) : QLineEdit(parent)
{
    // The skin's text and hint colours until the screen sets its own: the
    // platform's would be dark on the night bars.
    QPalette pal = palette();
    const QColor text = SkinManage::colorNamed(QStringLiteral("Menu_Title_Color"));
    const QColor hint = SkinManage::colorNamed(QStringLiteral("NoSearch_Text_Color"));
    if (text.isValid())
        pal.setColor(QPalette::Text, text);
    if (hint.isValid())
        pal.setColor(QPalette::PlaceholderText, hint);
    setPalette(pal);
    // The hint drawn here depends on whether the text is empty, so a change of text repaints the
    // whole field.
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
    new ClearIconSetter(this);
}

void SearchField::showClearButton(QLineEdit *field)
{
    // The setter's object name marks a field that has one already, so repeated calls add no second
    // filter. It must be in place before the button is enabled, since it acts on the child that
    // enabling adds.
    if (!field->findChild<QObject *>(QStringLiteral("kerav_clear_icon"), Qt::FindDirectChildrenOnly))
        new ClearIconSetter(field);
    field->setClearButtonEnabled(true);
}

void SearchField::clearedByEscape(QLineEdit *field, std::function<void()> cleared)
{
    // With the field as context, the connection ends with it. On Escape, clear() emits textChanged
    // with an empty text, so setOpen() is called with false before the focus goes and `cleared`
    // runs.
    connect(field, &QLineEdit::textChanged, field, [field, cleared](const QString &text) {
        Sheets::setOpen(field, !text.isEmpty(), [field, cleared] {
            field->clear();
            field->clearFocus();
            if (cleared)
                cleared();
        });
    });
}

bool SearchField::hintMoved() const
{
    return hasFocus() && text().isEmpty() && !placeholderText().isEmpty();
}

void SearchField::setOwnHintHidden(bool hidden)
{
    QPalette pal = palette();
    if (hidden) {
        // Saved before it is overwritten: this is the only copy of the colour to restore.
        m_hintColor = pal.color(QPalette::PlaceholderText);
        pal.setColor(QPalette::PlaceholderText, FixedColors::kClear);
    } else if (m_hintColor.isValid()) {
        pal.setColor(QPalette::PlaceholderText, m_hintColor);
        m_hintColor = QColor();
    }
    setPalette(pal);
}

void SearchField::focusInEvent(QFocusEvent *event)
{
    // A second focus-in without a focus-out between would otherwise save the clear colour as the
    // hint's own, and the hint would stay invisible.
    if (!m_hintColor.isValid())
        setOwnHintHidden(true);
    QLineEdit::focusInEvent(event);
}

void SearchField::focusOutEvent(QFocusEvent *event)
{
    setOwnHintHidden(false);
    QLineEdit::focusOutEvent(event);
}

void SearchField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!hintMoved() || !m_hintColor.isValid())
        return;
    QPainter painter(this);
    painter.setPen(m_hintColor);
    painter.setFont(font());
    const QRect cursor = cursorRect();
    // Runs from just right of the cursor to the field's right edge: with the cursor's centre at 10
    // in a field 200 wide, it starts at 13 and is 187 wide.
    const QRect area(cursor.center().x() + kHintGap, cursor.top(), width() - cursor.center().x() - kHintGap,
                     cursor.height());
    const QString hint = fontMetrics().elidedText(placeholderText(), Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, hint);
}

} // namespace kerav
