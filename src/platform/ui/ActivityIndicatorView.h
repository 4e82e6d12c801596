#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace kerav {

// The spinning wait indicator (large white style: 37 points wide).
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    enum Style { WhiteLarge, White, Gray };

    explicit ActivityIndicatorView(Style style = WhiteLarge, QWidget *parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }

    // Hidden whenever stopped (on by default).
    void setHidesWhenStopped(bool hides) { m_hidesWhenStopped = hides; }

    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    QColor m_color;
    int m_step = 0;
    int m_side;
    bool m_hidesWhenStopped = true;
};

} // namespace kerav
