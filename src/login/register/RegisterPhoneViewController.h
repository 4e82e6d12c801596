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

    // 0: registration, 1: password reset.
    quint64 viewType() const { return m_viewType; }
    void setViewType(quint64 type) { m_viewType = type; }
    // The record the steps fill in, handed from step to step; none when
    // reached from the login screen.
    std::shared_ptr<UserVo> registerVo() const { return m_registerVo; }
    void setRegisterVo(std::shared_ptr<UserVo> record) { m_registerVo = std::move(record); }

    void textValueChanged();
    // "true" for a JSON true as for the text; other values as their text.
    static QString codeText(const QVariant &code);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;

private:
    quint64 m_viewType = 0;
    std::shared_ptr<UserVo> m_registerVo;
    QLineEdit *txtPhone = nullptr;
    RegisterCheckMark *checkMark = nullptr;
};

} // namespace kerav
