#pragma once

#include <QWidget>

class QLabel;

namespace kerav {

// A small badge that takes no touches: "tabbar_badge" stretched (9-point
// ends) behind a white count, 18 points high; 0 hides it, 100 and more read
// "99+".
class CommonTipNumView : public QWidget
{
    Q_OBJECT
public:
    explicit CommonTipNumView(QWidget *parent = nullptr);

    static constexpr double kHeight = 18;

    void updateTipNum(qint64 num);
    // The text shown and the badge width for a count.
    static QString textFor(qint64 num);
    static double widthFor(qint64 num);

    QLabel *lblNum = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kerav
