#pragma once

#include "login/register/CodeCountdown.h"
#include "login/register/RegisterStepModel.h"

#include <QPointer>

namespace kerav {

// The code step of both roads: sends an SMS code to the record's number,
// counts 60 seconds down before a resend (the number's CodeCountdown, which
// outlives the step), keeps the typed code to six characters and has the
// server check it.
class RegisterCodeModel : public RegisterStepModel
{
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;

    explicit RegisterCodeModel(QObject *parent = nullptr);
    ~RegisterCodeModel() override;

    QString phoneNumber() const;
    // Also follows the countdown of the record's number.
    void setRegisterVo(std::shared_ptr<UserVo> record);

    // The step shown: sends the code unless one is out on the record or the
    // number's last is still valid (its countdown runs).
    void sendCodeIfDue();
    // Sends the code under "请稍后..."; a success starts the countdown,
    // whatever became of the step, and says codeSent.
    void sendCode();
    // The resend: the countdown starts, whatever the send's outcome.
    void resend();

    // Whether the countdown runs, and the seconds its title shows.
    bool isCounting() const { return m_countdown && m_countdown->isCounting(); }
    quint64 shownSeconds() const { return m_countdown ? m_countdown->shownSeconds() : 0; }
    // The resend is possible neither during a countdown nor while a send
    // on the record is out.
    bool canResend() const { return !isCounting() && !isSending(); }

    // Takes the field's text as the code: false for one longer than six,
    // which is refused whole (code() keeps the last accepted).
    bool takeCode(const QString &text);
    QString code() const { return m_code; }
    bool isComplete() const { return m_code.size() == kCodeLength; }

    // Has the server check the code under "请稍后..."; a success puts it in
    // the record and says validated.
    void validate();

signals:
    void codeSent();
    void countdownChanged();
    void validated();

private:
    void follow();

    QPointer<CodeCountdown> m_countdown;
    QString m_code;
};

} // namespace kerav
