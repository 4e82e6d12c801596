#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace kerav {

class RepeatingTimer;

// The 60 seconds after an SMS code went to a number, before another may be
// sent. One per number, kept apart from the code step, so a step left and
// opened again on the number finds the code still valid and counts on.
class CodeCountdown : public QObject
{
    Q_OBJECT
public:
    static constexpr quint64 kSeconds = 60;

    // The number's countdown, made on first ask.
    static CodeCountdown *of(const QString &number);

    // Starts (again) from kSeconds.
    void start();
    bool isCounting() const { return m_counting; }
    // The seconds the resend's title shows.
    quint64 shownSeconds() const { return m_shown; }

signals:
    void changed();

private:
    explicit CodeCountdown(QObject *parent = nullptr);

    void tick();
    void stopTimer();

    bool m_counting = false;
    // The seconds shown, and those the next tick shows (0: the tick ends it).
    quint64 m_shown = 0;
    quint64 m_next = 0;
    QPointer<RepeatingTimer> m_timer;
};

} // namespace kerav
