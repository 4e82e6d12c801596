#include "share/detail/PraiseAnimation.h"

#include <QMovie>

namespace kerav {

QString PraiseAnimation::resourcePath()
{
    return QStringLiteral(":/images/kvrLike.gif");
}

PraiseAnimation::PraiseAnimation(QWidget *parent)
    : QLabel(parent), m_movie(new QMovie(resourcePath(), {}, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setScaledContents(true);
    setMovie(m_movie);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDurationMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_movie->stop();
        hide();
    });
    hide();
}

void PraiseAnimation::play()
{
    show();
    raise();
    m_movie->start();
    m_timer.start();
}

void PraiseAnimation::clear()
{
    m_timer.stop();
    m_movie->stop();
    hide();
}

} // namespace kerav
