/*
 * Plays the praise movie over a row's icon and decides which picture the icon has before, during
 * and after it. showPraiseOf compares the record with the one last shown, then sets the unpraised
 * picture, the praised one, or an empty one with the movie on top. Two timers of equal length
 * follow a new praise: one hides the movie, the other settles the record.
 */
#include "share/detail/PraiseAnimation.h"

#include "core/skin/SkinManage.h"
#include "platform/RepeatingTimer.h"

#include <QMovie>

namespace kerav {

QString PraiseAnimation::resourcePath()
{
    return QStringLiteral(":/images/kvrLike.gif");
}

PraiseAnimation::PraiseAnimation(QWidget *parent)
    : QLabel(parent), m_movie(new QMovie(resourcePath(), {}, this)), m_timer(RepeatingTimer::create(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setScaledContents(true);
    setMovie(m_movie);
    // The timer repeats, so it is stopped at its first timeout.
    connect(m_timer, &RepeatingTimer::timeout, this, [this] {
        m_timer->stop();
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
    m_timer->start(kDurationMs);
}

void PraiseAnimation::clear()
{
    m_timer->stop();
    m_movie->stop();
    hide();
}

bool PraiseAnimation::isPlaying() const
{
    return m_timer->isActive();
}

void PraiseAnimation::setIcon(SetIcon setIcon, const QString &unpraisedImage)
{
    m_setIcon = std::move(setIcon);
    m_unpraisedImage = unpraisedImage;
}

void PraiseAnimation::showPraiseOf(const std::shared_ptr<void> &record, bool praised, bool justPraised,
                                   std::function<void()> settle)
{
    if (!m_setIcon)
        return;
    // A reused row drops the movie of the record it showed before.
    if (m_shown.lock() != record)
        clear();
    m_shown = record;
    if (!praised) {
        clear();
        m_setIcon(SkinManage::imageNamed(m_unpraisedImage));
        return;
    }
    if (!justPraised) {
        // While the movie runs the icon stays empty; the delayed step below brings the praised
        // picture.
        if (!isPlaying())
            m_setIcon(SkinManage::imageNamed(QStringLiteral("comment_praise_h")));
        return;
    }
    m_setIcon(QPixmap());
    play();
    // The reset belongs to the record praised, whatever the row shows by then.
    std::weak_ptr<void> shown = record;
    RepeatingTimer::once(kDurationMs, this, [this, shown, settle = std::move(settle)] {
        settle();
        const auto done = shown.lock();
        if (done && done == m_shown.lock())
            m_setIcon(SkinManage::imageNamed(QStringLiteral("comment_praise_h")));
    });
}

} // namespace kerav
