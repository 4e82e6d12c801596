#include "login/register/RegisterCodeModel.h"

#include "core/model/UserVo.h"
#include "net/provider/ServerProviderRegister.h"
#include "platform/RepeatingTimer.h"

namespace kerav {

RegisterCodeModel::RegisterCodeModel(QObject *parent) : RegisterStepModel(Write::Code, parent)
{}

RegisterCodeModel::~RegisterCodeModel()
{
    stopTimer();
}

QString RegisterCodeModel::phoneNumber() const
{
    return registerVo() ? registerVo()->strPhoneNumber : QString();
}

void RegisterCodeModel::sendCode()
{
    ServerProvider::sendIdentifyingCode(phoneNumber(),
                                        writeCall(QStringLiteral("请稍后..."), [this](const auto &) {
                                            startCountdown();
                                            emit codeSent();
                                        }));
}

void RegisterCodeModel::resend()
{
    startCountdown();
    sendCode();
}

void RegisterCodeModel::startCountdown()
{
    m_counting = true;
    m_shown = kCountdownSeconds;
    m_next = kCountdownSeconds;
    stopTimer();
    m_timer = RepeatingTimer::create(this);
    connect(m_timer.data(), &RepeatingTimer::timeout, this, &RegisterCodeModel::tick);
    m_timer->start(1000);
    emit countdownChanged();
}

void RegisterCodeModel::tick()
{
    if (m_next == 0) {
        stopTimer();
        m_counting = false;
    } else {
        m_shown = m_next--;
    }
    emit countdownChanged();
}

void RegisterCodeModel::stopTimer()
{
    // Also called from the timer's own tick: it goes once that is over.
    if (RepeatingTimer *timer = m_timer.data()) {
        timer->stop();
        disconnect(timer, nullptr, this, nullptr);
        timer->deleteLater();
        m_timer = nullptr;
    }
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
    const QString typed = m_code;
    ServerProvider::validatePhoneAndCode(phoneNumber(), typed,
                                         busyCall(QStringLiteral("请稍后..."), [this, typed](const auto &) {
                                             if (registerVo())
                                                 registerVo()->strIdentifyCode = typed;
                                             emit validated();
                                         }));
}

} // namespace kerav
