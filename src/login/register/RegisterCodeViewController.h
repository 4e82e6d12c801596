#pragma once

#include "login/LoginStepViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

class QLabel;
class QLineEdit;

namespace kerav {

class RepeatingTimer;
class UserVo;

// The SMS code step: sends a code to the record's number when first shown,
// shows the typed code in six boxes, counts 60 seconds down before a resend,
// and has the server check the code.
class RegisterCodeViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;
    static constexpr quint64 kCountdownSeconds = 60;

    explicit RegisterCodeViewController(QWidget *parent = nullptr);
    ~RegisterCodeViewController() override;

    // 0: registration, 1: password reset.
    quint64 viewType() const { return m_viewType; }
    void setViewType(quint64 type) { m_viewType = type; }
    // The record the steps fill in, handed from step to step.
    std::shared_ptr<UserVo> registerVo() const { return m_registerVo; }
    void setRegisterVo(std::shared_ptr<UserVo> record) { m_registerVo = std::move(record); }

    void sendPhoneCode();
    void buttonAction();
    void setValidateIntervalTime();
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
    quint64 m_viewType = 0;
    std::shared_ptr<UserVo> m_registerVo;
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
    quint64 nSecond = 0;
    QPointer<RepeatingTimer> _timer;

    void codeEdited(const QString &text);
    void stopTimer();

    QString m_acceptedCode;
};

} // namespace kerav
