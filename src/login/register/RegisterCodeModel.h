#pragma once

#include "login/register/RegisterStepModel.h"

#include <QPointer>

namespace kerav {

class RepeatingTimer;

// The code step of both roads: sends an SMS code to the record's number,
// counts 60 seconds down before a resend, keeps the typed code to six
// characters and has the server check it.
class RegisterCodeModel : public RegisterStepModel
{
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;
    static constexpr quint64 kCountdownSeconds = 60;

    explicit RegisterCodeModel(QObject *parent = nullptr);
    ~RegisterCodeModel() override;

    QString phoneNumber() const;

    // Sends the code under "请稍后..."; a success starts the countdown and
    // says codeSent.
    void sendCode();
    // The resend: the countdown starts, whatever the send's outcome.
    void resend();

    // Whether the countdown runs, and the seconds its title shows.
    bool isCounting() const { return m_counting; }
    quint64 shownSeconds() const { return m_shown; }
    // The resend is possible neither during a countdown nor while a send
    // on the record is out.
    bool canResend() const { return !m_counting && !isWriting(); }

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
    void startCountdown();
    void tick();
    void stopTimer();

    bool m_counting = false;
    // The seconds shown, and those the next tick shows (0: the tick ends it).
    quint64 m_shown = 0;
    quint64 m_next = 0;
    QPointer<RepeatingTimer> m_timer;
    QString m_code;
};

} // namespace kerav
