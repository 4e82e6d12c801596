/*
 * Keeps a navigation container's bar in the skin's colours. The constructor colours the bar at
 * once, viewDidLoad subscribes to skin changes, and each change runs refreshSkin, which paints the
 * background and button colours anew. A flag shared by setBarBackgroundImage, viewDidLoad and the
 * skin handler decides whether a picture set early survives loading.
 */
#include "ui/screens/CommonNavigationController.h"

#include "core/CommonImage.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationBar.h"

namespace kerav {

namespace {
QPixmap themeImage()
{
    return QPixmap::fromImage(
        Common::getImageWithColor(SkinManage::colorNamed(QStringLiteral("Theme_Color"))));
}
} // namespace

CommonNavigationController *CommonNavigationController::presentWithoutBar(ViewController *presenter,
                                                                          ViewController *root,
                                                                          std::function<void()> completion)
{
    auto *container = new CommonNavigationController(root);
    // Hidden before the presentation starts, so that the bar is not seen during the animation.
    container->setNavigationBarHidden(true);
    presenter->presentViewController(container, true, std::move(completion));
    return container;
}

void CommonNavigationController::initialize()
{
    // Each constructor calls this, so the first container sets the defaults if nothing did so
    // earlier, and later calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    NavigationBar::setDefaultBackgroundImage(themeImage());
    NavigationBar::setDefaultShowsShadowLine(false);
}

CommonNavigationController::CommonNavigationController(QWidget *parent) : NavigationController(parent)
{
    initialize();
    // The shared default keeps the theme colour of the moment initialize first ran; after a skin
    // change a new container needs the current colour set on its own bar.
    navigationBar()->setBackgroundImage(themeImage());
    navigationBar()->setShowsShadowLine(false);
    // The bar's own back item in the bar buttons' colour, not the platform's
    // blue on the theme colour.
    setBarColors();
}

CommonNavigationController::CommonNavigationController(ViewController *root, QWidget *parent)
    : CommonNavigationController(parent)
{
    // A null root leaves the stack empty, but the status bar style still becomes 1.
    if (root)
        pushViewController(root, false);
    statusBarStyle = 1;
}

CommonNavigationController::~CommonNavigationController()
{
    // The skin handler captures this, so it must not stay registered after the container is gone.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void CommonNavigationController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, this,
                                                    [this](const Notification &) {
                                                        m_customBarImage = false;
                                                        refreshSkin();
                                                    });
    // The creator's picture, set before the first load, wins over the theme.
    if (!m_customBarImage)
        refreshSkin();
}

void CommonNavigationController::refreshSkin()
{
    navigationBar()->setBackgroundImage(themeImage());
    setBarColors();
}

void CommonNavigationController::setBarColors()
{
    navigationBar()->setTintColor(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Tint_Color")));
    // A disabled bar button in the skin's colour that reads on the bar: white
    // faded on the day accent cannot reach 3:1.
    navigationBar()->setDisabledTintColor(SkinManage::colorNamed(QStringLiteral("Nav_Btn_Disabled_Color")));
}

void CommonNavigationController::setBarBackgroundImage(const QPixmap &image)
{
    // Before loading, the flag keeps viewDidLoad from painting the theme over the picture. After
    // loading that danger is past, and the picture simply stays until refreshSkin runs.
    if (!isViewLoaded())
        m_customBarImage = true;
    navigationBar()->setBackgroundImage(image);
}

unsigned CommonNavigationController::supportedInterfaceOrientations() const
{
    return kOrientationMaskPortrait;
}

} // namespace kerav
