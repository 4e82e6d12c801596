#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

namespace kerav::test {

// The texts of the bubble tips showing over the view.
QStringList bubbleTips(QWidget *view);

// Screens at the phone's size (320 x 568, system class 9) in the day skin,
// with transitions that end at once. show() puts a root screen on a
// navigation container in its own window; push() adds screens over it. The
// container goes at the end of the test with what it holds.
class ScreenTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A shown container of the given kind (CommonNavigationController, the
    // app's, unless a test names another) with root at the bottom.
    template <class Container> Container *show(ViewController *root)
    {
        auto *container = new Container(root);
        adopt(container);
        return container;
    }
    NavigationController *show(ViewController *root);

    // Pushes the screen without animation and lets it appear.
    template <class Screen> Screen *push(Screen *screen)
    {
        pushScreen(screen);
        return screen;
    }

    NavigationController *navigation() const { return m_navigation; }

private:
    void adopt(NavigationController *container);
    void pushScreen(ViewController *screen);

    QPointer<NavigationController> m_navigation;
};

} // namespace kerav::test
