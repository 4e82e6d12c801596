#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace kerav {

class Button;

// The bottom bar of the login road: a thin line on top, an optional text
// button on the left (tag 0) and an optional filled button on the right
// (tag 1). It pins itself to its parent's left, right and bottom edges and
// rides on top of the keyboard while the keyboard is up.
class CommitButtonView : public QWidget
{
    Q_OBJECT
public:
    using ButtonBlock = std::function<void(Button *button)>;

    // The bar's height: a 0.5-point line and a 44-point button row.
    static constexpr double kHeight = 44.5;

    // A null title means no button on that side. The right button starts
    // disabled.
    CommitButtonView(const QString &leftTitle, const QString &rightTitle, ButtonBlock action,
                     QWidget *parent = nullptr);

    void setRightButtonEnable(bool enable);

    QString strLeftTitle;
    QString strRightTitle;
    QPointer<Button> btnLeft;
    QPointer<Button> btnRight;
    ButtonBlock buttonBlock;

    // The offset of the bar's bottom from its parent's bottom: minus the
    // keyboard's height while it is up, else 0.
    double bottomConstraint() const { return m_bottom; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Button *makeButton(const QString &title, int tag);
    void setBottomConstraint(double bottom);
    void layoutBar();

    double m_bottom = 0;
};

} // namespace kerav
