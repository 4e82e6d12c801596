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
    explicit Label(QWidget *parent = nullptr) : QLabel(parent) { init(); }
    explicit Label(const QString &text, QWidget *parent = nullptr) : QLabel(parent)
    {
        init();
        setText(text);
    }

    // The text as it is drawn at the label's present width.
    QString shownText() const;
    // The width a label's text takes on one line, rounded up.
    static double lineWidth(const QLabel *label);

    // The text as a wrapping label of that width and font shows it in at
    // most the given lines: the last line ends in "…" when more would follow.
    static QString fitLines(const QString &text, const QFont &font, int width, int lines);
    // Shows the text wrapped in as many lines as the label's present height
    // holds, the last ending in "…" when more would follow.
    void setFittingText(const QString &text);
    // The width at which wrapped text leaves no character alone on its last
    // line (a last "看", or "作。" with its stop): one narrower by the
    // character before, so that two go down together; the width itself when
    // there is no such line or narrower would take one more line. A wrapping
    // label draws its plain text at this width.
    static int orphanFreeWidth(const QString &text, const QFont &font, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void init()
    {
        setTextFormat(Qt::PlainText);
        // Inside a button a label would take the button's text colour; it
        // draws in its own window text colour wherever it sits.
        setForegroundRole(QPalette::WindowText);
    }
};

} // namespace kerav
