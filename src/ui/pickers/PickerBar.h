#pragma once

#include <QColor>
#include <QWidget>

namespace kerav {

class Button;

// The bar on top of a picker panel: a background colour with a thin border.
// It clips its children.
class PickerBar : public QWidget
{
    Q_OBJECT
public:
    explicit PickerBar(QWidget *parent = nullptr);

    void setBackground(const QColor &color);
    QColor background() const { return m_background; }
    void setBorder(double width, const QColor &color);
    QColor borderColor() const { return m_borderColor; }

    // A 70 x 44 system button of the bar's kind, its left edge at x.
    Button *addBarButton(const QString &title, int x);
    // The title colour of a sheet's actions (cancel, done, send), on this
    // bar or any sheet's own.
    static QColor actionColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    QColor m_borderColor;
    double m_borderWidth = 0;
};

} // namespace kerav
