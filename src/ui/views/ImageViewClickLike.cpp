/*
 * Plays the like frames on an image view by collecting them all first, then handing them to a run
 * object that a repeating timer steps along. The run is found again by its object name among the
 * view's direct children, which is how a new call replaces one still alive.
 */
#include "ui/views/ImageViewClickLike.h"

#include "platform/RepeatingTimer.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "ui/Log.h"

#include <QList>
#include <QPixmap>

namespace kerav {

namespace {

const QString kRunName = QStringLiteral("clickLikeAnimation");

// One run of the frames; a child of the view, so it ends with the view.
class ClickLikeRun : public QObject
{
public:
    ClickLikeRun(ImageView *view, QList<QPixmap> frames)
        : QObject(view), m_view(view), m_frames(std::move(frames)), m_timer(RepeatingTimer::create(this))
    {
        setObjectName(kRunName);
        QObject::connect(m_timer, &RepeatingTimer::timeout, this, [this] { step(); });
    }

    void start()
    {
        m_view->setImage(m_frames.first());
        m_timer->start(ImageViewClickLike::kFrameInterval);
    }

private:
    void step()
    {
        // start() has already shown frame 0, so the first tick moves to 1. With 21 frames the last
        // appears at 1000 ms, and the tick at 1050 ms ends the run.
        if (++m_next < m_frames.size()) {
            m_view->setImage(m_frames.at(m_next));
            return;
        }
        // The last frame has had its time; it stays shown.
        m_timer->stop();
        RepeatingTimer::once(ImageViewClickLike::kKeepFrames, this, [this] { deleteLater(); });
    }

    ImageView *m_view;
    QList<QPixmap> m_frames;
    RepeatingTimer *m_timer;
    qsizetype m_next = 0;
};

} // namespace

void ImageViewClickLike::animationOfClickLikeWithUp(ImageView *view, bool up)
{
    if (!view)
        return;
    QList<QPixmap> frames;
    for (int i = 1; i <= 20; ++i) {
        // Backwards, i = 1 gives like-20 and i = 20 gives like-1.
        const QString name = QStringLiteral("like-%1.png").arg(up ? i : 21 - i);
        qCDebug(lcUi) << name;
        frames.append(ImageRegistry::image(name));
    }
    frames.append(ImageRegistry::image(up ? QStringLiteral("like-20") : QStringLiteral("like-1")));

    // Deleted at once, not later, so the old run can't set another frame over the new one's;
    // deleting null does nothing.
    delete view->findChild<QObject *>(kRunName, Qt::FindDirectChildrenOnly);
    view->setTakesClicks(true);
    auto *run = new ClickLikeRun(view, std::move(frames));
    run->start();
}

} // namespace kerav
