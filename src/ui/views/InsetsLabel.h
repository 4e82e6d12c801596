#pragma once

#include <QLabel>
#include <QMarginsF>

namespace kerav {

// A label that draws its text, as plain text, inside edge insets.
class InsetsLabel : public QLabel
{
    Q_OBJECT
public:
    // Insets as top, left, bottom, right.
    InsetsLabel(const QRectF &frame, double top, double left, double bottom, double right,
                QWidget *parent = nullptr);
    InsetsLabel(double top, double left, double bottom, double right, QWidget *parent = nullptr);

    QMarginsF insets() const { return m_insets; }
    void setInsets(double top, double left, double bottom, double right);
    // The rectangle the text is drawn in.
    QRectF textRect() const;

private:
    QMarginsF m_insets;
};

} // namespace kerav
