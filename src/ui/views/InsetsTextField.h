#pragma once

#include "ui/views/SearchField.h"

#include <QRectF>

namespace kerav {

// A text field whose text keeps 7 points from the left edge; while editing
// it ends 18 points before the right edge, leaving room for the clear button.
class InsetsTextField : public SearchField
{
    Q_OBJECT
public:
    explicit InsetsTextField(QWidget *parent = nullptr);

    static QRectF textRectForBounds(const QRectF &bounds);
    static QRectF editingRectForBounds(const QRectF &bounds);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void applyMargins(bool editing);
};

} // namespace kerav
