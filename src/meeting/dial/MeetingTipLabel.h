#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QWidget>

namespace kerav {

// One centred line of plain text with runs in a second font. The text is
// never read as markup: a booker's name is shown as typed.
class MeetingTipLabel : public QWidget
{
    Q_OBJECT
public:
    explicit MeetingTipLabel(QWidget *parent = nullptr);

    void setText(const QString &text, const QList<QPair<int, int>> &emphasis = {});
    QString text() const { return m_text; }
    void setFonts(const QFont &font, const QFont &emphasisFont);
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QList<QPair<int, int>> m_emphasis;
    QFont m_font;
    QFont m_emphasisFont;
    QColor m_color;
};

} // namespace kerav
