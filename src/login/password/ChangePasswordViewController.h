#pragma once

#include "ui/screens/QNavigationViewController.h"

class QLabel;
class QLineEdit;

namespace kerav {

class Button;
class ChangePasswordModel;
class ImageView;

// "找回密码" on one screen: phone number, SMS code and the new password twice;
// its model sends the code and the reset. No screen opens it; it is reached
// by creating it and pushing it.
class ChangePasswordViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit ChangePasswordViewController(QWidget *parent = nullptr);

    void getIdentifyingCode();
    void doChangePwd();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ChangePasswordModel *m_model = nullptr;
    QLabel *lblPhoneNum = nullptr;
    QLineEdit *txtPhoneNum = nullptr;
    QLabel *lblIdentifyingCode = nullptr;
    QLineEdit *txtIdentifyingCode = nullptr;
    Button *btnCode = nullptr;
    QLabel *lblPwd = nullptr;
    QLineEdit *txtPwd = nullptr;
    QLabel *lblRepeatPwd = nullptr;
    QLineEdit *txtRepeatPwd = nullptr;
    Button *btnChangePwd = nullptr;
    ImageView *imgViewTopBK = nullptr;
};

} // namespace kerav
