#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace kerav {

// A repeating timer that screens make through create(), so tests can put a
// clock of their own in its place (setFactory) and tick it by hand.
class RepeatingTimer : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<RepeatingTimer *(QObject *parent)>;

    explicit RepeatingTimer(QObject *parent = nullptr);

    // A timer from the installed factory, or a real one.
    static RepeatingTimer *create(QObject *parent);
    // An empty factory puts real timers back.
    static void setFactory(Factory factory);
    // Runs then once, intervalMs from now, on a timer from create() that
    // goes after it; nothing when context has gone first.
    static RepeatingTimer *once(int intervalMs, QObject *context, std::function<void()> then);

    virtual void start(int intervalMs);
    virtual void stop();
    virtual bool isActive() const;
    int interval() const { return m_interval; }

signals:
    void timeout();

protected:
    int m_interval = 0;

private:
    QTimer m_timer;
};

} // namespace kerav
