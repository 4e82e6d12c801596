/*
 * Runs the SMS code step: sends codes to the record's number, holds the typed code and has the
 * server check it. The countdown is shared by number, so follow has to run whenever the number may
 * have changed, before the countdown is asked or started. Results reach the screen as signals.
 */
#include "login/register/RegisterCodeModel.h"

#include "core/model/UserVo.h"
#include "net/provider/ServerProviderRegister.h"

namespace kerav {

RegisterCodeModel::RegisterCodeModel(QObject *parent) : RegisterStepModel(Write::Code, parent)
{
    follow();
}

RegisterCodeModel::~RegisterCodeModel() = default;

QString RegisterCodeModel::phoneNumber() const
{
    return registerVo() ? registerVo()->strPhoneNumber : QString();
}

void RegisterCodeModel::setRegisterVo(std::shared_ptr<UserVo> record)
{
    RegisterStepModel::setRegisterVo(std::move(record));
    follow();
}

void RegisterCodeModel::follow()
{
    CodeCountdown *countdown = CodeCountdown::of(phoneNumber());
    if (countdown == m_countdown)
        return;
    // Without this, ticks of the previous number's countdown would still be reported as this
    // step's.
    if (m_countdown)
        disconnect(m_countdown.data(), nullptr, this, nullptr);
    m_countdown = countdown;
    connect(countdown, &CodeCountdown::changed, this, &RegisterCodeModel::countdownChanged);
    emit countdownChanged();
}

void RegisterCodeModel::sendCodeIfDue()
{
    follow();
    if (isSending() || isCounting())
        return;
    sendCode();
}

void RegisterCodeModel::sendCode()
{
    const QString number = phoneNumber();
    ServerProvider::sendIdentifyingCode(
        number, writeCall(
                    QStringLiteral("请稍后..."), [this](const auto &) { emit codeSent(); },
                    QStringLiteral("发送验证码"), QStringLiteral("验证码已发送"))
                    .afterwards([number](const ServerReturnInfo &info) {
                        if (info.bSuccess)
                            CodeCountdown::of(number)->start();
                    }));
}

void RegisterCodeModel::resend()
{
    follow();
    // Starting before the send turns the resend off at once; a successful send then starts the
    // count from 60 again.
    m_countdown->start();
    sendCode();
}

bool RegisterCodeModel::takeCode(const QString &text)
{
    if (text.size() > kCodeLength)
        return false;
    m_code = text;
    return true;
}

void RegisterCodeModel::validate()
{
    // The code is copied so that edits made during the call do not change what the record
    // receives.
    const QString typed = m_code;
    ServerProvider::validatePhoneAndCode(
        phoneNumber(), typed,
        serverCall(Wait::overlay(QStringLiteral("请稍后...")), [this, typed](const auto &) {
            if (registerVo())
                registerVo()->strIdentifyCode = typed;
            emit validated();
        }));
}

} // namespace kerav
