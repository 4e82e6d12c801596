#pragma once

#include "login/LoginStepViewController.h"

class QLineEdit;

namespace kerav {

class RegisterCheckMark;

// Registration, step 1: the name.
class RegisterNameViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit RegisterNameViewController(QWidget *parent = nullptr);

    void textValueChanged();
    void backForePage() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;

private:
    QLineEdit *txtName = nullptr;
    RegisterCheckMark *checkMark = nullptr;
};

} // namespace kerav
