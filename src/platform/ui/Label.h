#pragma once

#include <QLabel>

namespace kerav {

// A label that ends a text too long for its one line with "…", as the
// phone's labels do by default. Wrapping, rich and multi-line texts show as
// a plain QLabel shows them. Text is plain unless rich text is asked for:
// names and titles from the server that look like markup show as written.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }
    explicit Label(const QString &text, QWidget *parent = nullptr) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
    }

    // The text as it is drawn at the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kerav
