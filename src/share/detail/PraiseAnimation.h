#pragma once

#include <QLabel>
#include <QTimer>

class QMovie;

namespace kerav {

// The short praise animation ("kvrLike.gif") over a praise icon: play()
// shows it for 1.6 s, clear() takes it away at once.
class PraiseAnimation : public QLabel
{
    Q_OBJECT
public:
    explicit PraiseAnimation(QWidget *parent = nullptr);

    static constexpr int kDurationMs = 1600;
    static QString resourcePath();

    void play();
    void clear();
    bool isPlaying() const { return m_timer.isActive(); }

private:
    QMovie *m_movie;
    QTimer m_timer;
};

} // namespace kerav
