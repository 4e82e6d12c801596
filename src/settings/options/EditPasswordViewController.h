#pragma once

#include "ui/screens/CommonViewController.h"

class QLabel;
class QLineEdit;

namespace kerav {

class EditPasswordModel;

// Changes the current user's password (EditPasswordModel): the current one
// typed again, the new one twice.
class EditPasswordViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit EditPasswordViewController(QWidget *parent = nullptr);

    // Enables "完成" exactly when all three fields hold something and no
    // change is out.
    void doValueChanged();
    // Checks and sends the change.
    void righBarClick() override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    EditPasswordModel *m_model;
    QWidget *viewContainerView = nullptr;
    QWidget *containerView = nullptr;
    QWidget *containerSep1 = nullptr;
    QWidget *containerSep2 = nullptr;
    QLabel *lblCurrentPwd = nullptr;
    QLineEdit *txtCurrentPwd = nullptr;
    QLabel *lblNewPwd = nullptr;
    QLineEdit *txtNewPwd = nullptr;
    QLabel *lblConfirmNewPwd = nullptr;
    QLineEdit *txtConfirmNewPwd = nullptr;

    // Built before the screen has its size: placed again on each resize.
    void layoutViews();
};

} // namespace kerav
