#pragma once

#include "login/LoginStepViewController.h"

#include <memory>

class QLineEdit;

namespace kerav {

class RegisterCheckMark;
class RegisterPhoneModel;
class UserVo;

// The phone step of registration (viewType 0) and of the password reset
// (viewType 1); its model asks the server whether the number is registered.
class RegisterPhoneViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit RegisterPhoneViewController(QWidget *parent = nullptr);

    // 0: registration, 1: password reset.
    quint64 viewType() const;
    void setViewType(quint64 type);
    // The record the steps fill in, handed from step to step; none when
    // reached from the login screen.
    std::shared_ptr<UserVo> registerVo() const;
    void setRegisterVo(std::shared_ptr<UserVo> record);

    void textValueChanged();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;

private:
    RegisterPhoneModel *m_model = nullptr;
    QLineEdit *txtPhone = nullptr;
    RegisterCheckMark *checkMark = nullptr;

    void goOn();
};

} // namespace kerav
