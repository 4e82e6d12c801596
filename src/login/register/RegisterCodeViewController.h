#pragma once

#include "login/LoginStepViewController.h"

#include "login/register/RegisterCodeModel.h"

#include <QList>

#include <memory>

class QLabel;
class QLineEdit;

namespace kerav {

class UserVo;

// The SMS code step: its model sends a code to the record's number when the
// step is first shown (none while the number's last is out or still valid),
// counts 60 seconds down before a resend and has the
// server check the code; the screen shows the typed code in six boxes.
class RegisterCodeViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    static constexpr int kCodeLength = RegisterCodeModel::kCodeLength;

    explicit RegisterCodeViewController(QWidget *parent = nullptr);

    // 0: registration, 1: password reset.
    quint64 viewType() const { return m_model->viewType(); }
    void setViewType(quint64 type) { m_model->setViewType(type); }
    // The record the steps fill in, handed from step to step.
    std::shared_ptr<UserVo> registerVo() const { return m_model->registerVo(); }
    void setRegisterVo(std::shared_ptr<UserVo> record) { m_model->setRegisterVo(std::move(record)); }

    void sendPhoneCode();
    void buttonAction();
    void updateValidateButton();
    void textValueChanged();
    // The hidden field the code is typed into.
    QLineEdit *codeField() const { return txtCode; }
    Button *resendButton() const { return btnResendCode; }

    // The six boxes' texts joined in order.
    QString code() const;
    QList<QLabel *> boxes() const;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RegisterCodeModel *m_model = nullptr;
    QLineEdit *txtCode = nullptr;
    QLabel *lblNum1 = nullptr;
    QLabel *lblNum2 = nullptr;
    QLabel *lblNum3 = nullptr;
    QLabel *lblNum4 = nullptr;
    QLabel *lblNum5 = nullptr;
    QLabel *lblNum6 = nullptr;
    QWidget *viewContainer = nullptr;
    QLabel *lblCodeTip = nullptr;
    Button *btnResendCode = nullptr;

    void codeEdited(const QString &text);
    void goOn();
};

} // namespace kerav
