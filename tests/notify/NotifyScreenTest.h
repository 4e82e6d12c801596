#pragma once

#include "support/NetTest.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "notify/NotifyModule.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/PlaceholderViewController.h"

#include <QJsonArray>
#include <QPointer>

#include <memory>

namespace kerav::test {

// The notification screens against the fake server, on a navigation
// container at the phone's size, with a home screen whose tab bar the
// roots hide and show.
class NotifyScreenTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        SkinManage::setCurrentSkin(0);
        ViewController::setTransitionDurationMs(0);
        NotifyModule::registerScreens();
        home = std::make_unique<TabBarController>();
    }

    void TearDown() override
    {
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        delete navigation.data();
        drainEvents();
        home.reset();
        ViewController::setTransitionDurationMs(-1);
        resetGlobalValue();
        NetTest::TearDown();
    }

    // A second call replaces the first container with what it holds.
    template <class Screen> Screen *show(Screen *root)
    {
        delete navigation.data();
        navigation = new CommonNavigationController(root);
        navigation->resize(320, 568);
        navigation->show();
        drainEvents();
        return root;
    }

    ViewController *top() const { return navigation ? navigation->topViewController() : nullptr; }
    PlaceholderViewController *topPlaceholder() const
    {
        return qobject_cast<PlaceholderViewController *>(top());
    }

    // Messages of the alerts on screen, which are closed.
    static QStringList takeAlerts()
    {
        QStringList messages;
        for (AlertView *alert : AlertView::visibleAlerts()) {
            messages << alert->message();
            alert->dismissWithClickedButtonIndex(0, false);
        }
        drainEvents();
        return messages;
    }

    // The alert on screen (the newest), or nullptr.
    static AlertView *openAlert()
    {
        const auto alerts = AlertView::visibleAlerts();
        return alerts.isEmpty() ? nullptr : alerts.last();
    }

    QPointer<NavigationController> navigation;
    std::unique_ptr<TabBarController> home;
};

} // namespace kerav::test
