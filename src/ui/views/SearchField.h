#pragma once

#include <QColor>
#include <QLineEdit>

#include <functional>

namespace kerav {

// A search field whose placeholder stands clear of the cursor: while the
// empty field has focus the placeholder is drawn just after the cursor
// instead of under it.
class SearchField : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchField(QWidget *parent = nullptr);

    // Gives any field Qt's clear button with the app's clear picture, the
    // one every search field shows.
    static void showClearButton(QLineEdit *field);
    // Words in the field are a filter over its screen: while there are
    // any, the window's Escape clears them and takes the focus off the field
    // (then runs `cleared`) before it leaves the screen.
    static void clearedByEscape(QLineEdit *field, std::function<void()> cleared = {});

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool hintMoved() const;
    // Hides or shows the placeholder QLineEdit draws itself.
    void setOwnHintHidden(bool hidden);

    QColor m_hintColor;
};

} // namespace kerav
