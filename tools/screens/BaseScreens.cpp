// The base screens, their containers and the swipe pages.
#include "SampleList.h"
#include "ScreenCatalog.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Views.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/QNavigationViewController.h"
#include "ui/screens/SwipePageContainer.h"

using namespace kerav;
using namespace kerav::screens;

namespace {

// Long on purpose, so that the title does not fit the bar. The overlay and alert samples show it
// too, as they stand on the same screen.
const QString kLongTitle = QStringLiteral("青禾圈·集团内网社交平台年度优秀分享评选活动");

// Numbers the rows from 1 to n, so 12 gives rows 1 to 12 and 0 gives none. The prefix is put in
// before the number, so it must hold no place marker such as %1, which the number would then fill.
QStringList sampleRows(const QString &prefix, int n)
{
    QStringList rows;
    for (int i = 1; i <= n; ++i)
        rows << QStringLiteral("%1第 %2 条：今天的部门周会纪要已上传").arg(prefix).arg(i);
    return rows;
}

// A screen with its own top bar, a long scrolling title and a right button.
class SampleOwnBarScreen : public QNavigationViewController
{
protected:
    void viewDidLoad() override
    {
        QNavigationViewController::viewDidLoad();
        Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        setTopNavBarTitle(kLongTitle);
        // The button is there to be drawn; its handler does nothing.
        setRightBarButton(Utils::buttonWithTitle(QStringLiteral("发布"),
                                                 Utils::getNavRightBtnFrame(QSizeF(106, 76)), this, [] {}));
        auto *list = new SampleList(sampleRows(QString(), 12));
        list->setParent(this);
        // The list starts right under the screen's own bar and takes the rest of the window's
        // height.
        list->setGeometry(0, int(NAV_BAR_HEIGHT), int(kScreenWidth), int(kScreenHeight - NAV_BAR_HEIGHT));
    }
};

// A screen under the system bar, pushed over a root so that it has a back item.
class SampleSystemBarScreen : public CommonViewController
{
protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("会议室预订记录与审批进度"));
        navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("保存")));
        auto *list = new SampleList(sampleRows(QStringLiteral("预订"), 12));
        list->setParent(this);
        list->setGeometry(rect());
    }
    // Nothing lays the list out, so it is fitted again whenever the screen changes size; the
    // geometry set on loading holds only for the size at that moment. Only direct children are
    // looked at, so a list nested deeper would keep its place.
    void resizeEvent(QResizeEvent *) override
    {
        for (auto *child : findChildren<SampleList *>(Qt::FindDirectChildrenOnly))
            child->setGeometry(rect());
    }
};

// The page beneath SampleSystemBarScreen. It turns its own back item off in the constructor, so
// the choice is made before viewDidLoad() runs.
class SampleRoot : public CommonViewController
{
public:
    SampleRoot() { setIsNeedBackItem(false); }

protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("发现"));
    }
};

// The share home's layout: own top bar and swipe pages below it, down to the
// window's foot (the sample has no tab bar).
class SampleSwipeScreen : public QNavigationViewController
{
protected:
    void viewDidLoad() override
    {
        QNavigationViewController::viewDidLoad();
        Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        setTopNavBarTitle(QStringLiteral("首页"));
        // Takes the left button away, as a home has nothing to go back to.
        setLeftBarButton(nullptr);
        const double W = kScreenWidth, H = kScreenHeight, N = NAV_BAR_HEIGHT;
        auto *swipe = new SwipePageContainer(QRect(0, int(N), int(W), int(H - N)), this);
        // The labels, the widths and the pages are all given before initView(), which builds the
        // container from them.
        swipe->setButtonText({QStringLiteral("全部"), QStringLiteral("关注"), QStringLiteral("收藏")});
        swipe->setFItemWidth(80);
        swipe->setFSelectionWidth(34);
        // The pages follow the order of the labels above, one page to a label; changing one list
        // means changing the other. Each page's rows begin with its label, so a page under the
        // wrong tab shows at once.
        for (const QString &kind : {QStringLiteral("全部"), QStringLiteral("关注"), QStringLiteral("收藏")})
            swipe->viewControllerArray().append(
                new SampleList(sampleRows(kind + QStringLiteral("分享"), 10)));
        swipe->initView();
    }
};

} // namespace

KERAV_SCREEN("base_qnavigation", [] { return new CommonNavigationController(new SampleOwnBarScreen); });

KERAV_SCREEN("base_common", [] {
    auto *nav = new CommonNavigationController(new SampleRoot);
    nav->pushViewController(new SampleSystemBarScreen, false);
    return nav;
});

KERAV_SCREEN("swipe_pages", [] { return new CommonNavigationController(new SampleSwipeScreen); });

KERAV_SCREEN(
    "overlay_waiting", [] { return new CommonNavigationController(new SampleOwnBarScreen); },
    [](ViewController *root) {
        // Either cast may give null, and then no overlay is shown and the sample stays a plain
        // screen.
        auto *nav = qobject_cast<NavigationController *>(root);
        // Despite its name, isHideActivity() is an order and not a question: false brings the
        // waiting overlay up. It is called after loading, so the overlay lies over a finished
        // page.
        if (auto *screen =
                qobject_cast<QNavigationViewController *>(nav ? nav->topViewController() : nullptr))
            screen->isHideActivity(false);
    });

// The tip is raised without naming a screen, so the root goes unused; the page only gives it
// something to stand over.
KERAV_SCREEN(
    "alert_tip", [] { return new CommonNavigationController(new SampleOwnBarScreen); },
    [](ViewController *) { Common::tipAlert(QStringLiteral("网络错误,请稍后再试")); });
