#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QLabel;
class QWidget;

namespace kerav {

// Small builders the search screens share.
class SearchViews
{
public:
    SearchViews() = delete;

    static QLabel *label(QWidget *parent, int pixelSize, const QString &colorKey);
    static void setTextColor(QLabel *label, const QColor &color);
    // A hairline in "Wire_Frame_Color".
    static QWidget *line(QWidget *parent, const QRectF &frame);
    static double screenWidth(const QWidget *fallback);
};

} // namespace kerav
