#pragma once

#include <QColor>
#include <QWidget>

namespace kerav {

// A list row's card: filled, rounded, inside a thin border of the skin's
// frame colour. Every bordered card of a list is one of these; painted, so
// the labels on it keep their own colours.
class CardView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 5;

    // Filled with the skin's card colour ("Function_BK_Color").
    explicit CardView(QWidget *parent = nullptr);

    void setFill(const QColor &fill);
    QColor fill() const { return m_fill; }

    // Without its border the card is a plain band, square as the rows
    // around it.
    void setBordered(bool bordered);
    bool bordered() const { return m_bordered; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    bool m_bordered = true;
};

} // namespace kerav
