#pragma once

#include "login/LoginStepViewController.h"

#include <memory>

class QLineEdit;

namespace kerav {

class RegisterCheckMark;
class UserVo;

// The phone step of registration (viewType 0) and of the password reset
// (viewType 1): asks the server whether the number is registered.
class RegisterPhoneViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit RegisterPhoneViewController(QWidget *parent = nullptr);

    quint64 viewType = 0;
    // None when reached from the login screen.
    std::shared_ptr<UserVo> registerVo;
    QLineEdit *txtPhone = nullptr;
    RegisterCheckMark *checkMark = nullptr;

    void textValueChanged();
    // "true" for a JSON true as for the text; other values as their text.
    static QString codeText(const QVariant &code);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;
};

} // namespace kerav
