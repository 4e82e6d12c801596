// The points pop-up over a screen, and the full-screen points announcement
// at its end.
#include "ScreenCatalog.h"

#include "core/Globals.h"
#include "platform/ui/Views.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/CommonViewController.h"
#include "ui/views/RewardAnimationOldView.h"
#include "ui/views/RewardAnimationView.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

using namespace kerav;

namespace {

// Serves both samples at the end: the flag given at construction decides in viewDidLoad which
// reward view is laid over the whole screen.
class PointsPopUpScreen : public CommonViewController
{
public:
    explicit PointsPopUpScreen(bool old) : m_old(old) {}

protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(m_old ? QStringLiteral("积分动画") : QStringLiteral("积分弹窗"));
        const QRectF screen(0, 0, kScreenWidth, kScreenHeight);
        if (!m_old) {
            // This branch returns without waiting, so whatever event loop runs next carries the
            // pop-up on.
            auto *popup = new RewardAnimationView(screen, 5, 505, this);
            popup->show();
            return;
        }
        auto *view = new RewardAnimationOldView(screen, this);
        view->fIntegral = 50;
        view->show();
        // Rendered once its row has dropped in and swung.
        QDeadlineTimer deadline(3000);
        // The view can only advance while events are handled, and viewDidLoad is holding its
        // caller, so the loop hands them out itself, up to 20 ms at a time. It ends when the view
        // reports finished, or after three seconds if it never does.
        while (!view->finished() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

private:
    bool m_old;
};

} // namespace

KERAV_SCREEN("points_popup", [] { return new CommonNavigationController(new PointsPopUpScreen(false)); });
KERAV_SCREEN("points_fullscreen", [] { return new CommonNavigationController(new PointsPopUpScreen(true)); });
