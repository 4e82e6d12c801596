#pragma once

#include "login/LoginStepViewController.h"

#include <QPointer>

class QLineEdit;

namespace kerav {

class RegisterCheckMark;
class RegisterCompanyViewController;

// Registration, step 1: the name. It keeps its next step, so a company
// chosen there is still chosen after a step back and forward again.
class RegisterNameViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit RegisterNameViewController(QWidget *parent = nullptr);
    ~RegisterNameViewController() override;

    QLineEdit *nameField() const { return txtName; }

    void textValueChanged();
    void backForePage() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;

private:
    QLineEdit *txtName = nullptr;
    RegisterCheckMark *checkMark = nullptr;
    QPointer<RegisterCompanyViewController> m_company;
};

} // namespace kerav
