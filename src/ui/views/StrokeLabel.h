#pragma once

#include <QColor>
#include <QLabel>
#include <QRectF>

namespace kerav {

// A label that draws an outline around its text: the outline in its own
// rectangle under the fill; the fill casts no shadow.
class StrokeLabel : public QLabel
{
    Q_OBJECT
public:
    explicit StrokeLabel(QWidget *parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    double fStrokeLineWidth = 0;
    QColor colorStroke;
    QRectF rectStroke;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kerav
