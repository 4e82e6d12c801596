#pragma once

#include "ui/screens/CommonViewController.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace kerav {

class Button;
class CommitButtonView;

// What the screens of the login road share: the logo title, the "取消" or
// back item, form rows of a label and a field over a line, and the commit
// bar at the bottom.
class LoginStepViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit LoginStepViewController(QWidget *parent = nullptr);

    // The bar of the screen's commit and side buttons.
    CommitButtonView *commitBar() const { return commitButtonView; }

    // Every field of the screen gives up the focus.
    void endEditing();

protected:
    void setLogoTitle();
    // "取消" on the left, ending the editing and dismissing the road's
    // container (the first step's and the login screen's item).
    void setCancelItem();
    // The back picture on the left, going back one step.
    void setBackImageItem();
    // The commit bar in parent (the view when none), with its taps going to
    // commitButtonAction().
    void initCommitBar(const QString &leftTitle, const QString &rightTitle, QWidget *parent = nullptr);
    virtual void commitButtonAction(Button *button) {}

    // A row at y: its label on the left, the field right of it and a line
    // beneath. The field leaves room for a check mark when asked.
    QLineEdit *addFormRow(double y, const QString &label, const QString &placeholder,
                          bool roomForMark = false);
    // A line of grey text at y across the screen.
    QLabel *addTipLabel(double y, const QString &text);
    // The centre of a row's check mark.
    QPointF checkMarkCentre(double rowY) const;

    static constexpr double kRowHeight = 50;
    static constexpr double kFirstRowY = 20;

    // "取消": dismisses the container.
    void dismissRoad();

private:
    CommitButtonView *commitButtonView = nullptr;
};

} // namespace kerav
