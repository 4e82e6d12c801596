/*
 * Gives each screen test a 320 x 568 setup and one navigation container, tracked in m_navigation.
 * show() passes its container to adopt(), which must happen before pushScreen(). TearDown()
 * deletes the container before resetting the skin and globals.
 */
#include "support/ScreenTest.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/ProgressHUD.h"
#include "support/Wait.h"
#include "ui/screens/CommonNavigationController.h"

namespace kerav::test {

QStringList bubbleTips(QWidget *view)
{
    QStringList texts;
    // The search is recursive, so a tip on a nested child counts too.
    for (ProgressHUD *hud : view->findChildren<ProgressHUD *>())
        if (!hud->detailsLabelText().isEmpty())
            texts << hud->detailsLabelText();
    return texts;
}

void ScreenTest::SetUp()
{
    initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
    SkinManage::setCurrentSkin(0);
    ViewController::setTransitionDurationMs(0);
}

void ScreenTest::TearDown()
{
    // If the container has already gone, the QPointer is null and this does nothing.
    delete m_navigation.data();
    drainEvents();
    SkinManage::setCurrentSkin(0);
    ViewController::setTransitionDurationMs(-1);
    resetGlobalValue();
}

NavigationController *ScreenTest::show(ViewController *root)
{
    return show<CommonNavigationController>(root);
}

void ScreenTest::adopt(NavigationController *container)
{
    // One container a test: a second one replaces the first.
    delete m_navigation.data();
    m_navigation = container;
    container->resize(320, 568);
    container->show();
    drainEvents();
}

void ScreenTest::pushScreen(ViewController *screen)
{
    if (!m_navigation) {
        ADD_FAILURE() << "push() before show()";
        // No container can take the screen, so it is freed here.
        delete screen;
        return;
    }
    m_navigation->pushViewController(screen, false);
    drainEvents();
}

} // namespace kerav::test
