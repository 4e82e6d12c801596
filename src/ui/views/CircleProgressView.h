#pragma once

#include <QWidget>

namespace kerav {

// A grey ring with a pie that fills clockwise from twelve o'clock.
class CircleProgressView : public QWidget
{
    Q_OBJECT
public:
    explicit CircleProgressView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    void setLoadProgress(double percent);
    double fLoadPercent = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kerav
