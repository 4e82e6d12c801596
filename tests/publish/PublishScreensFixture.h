/*
 * Puts a publishing screen on show in a 320 by 568 window, with a user logged in and transitions
 * taking no time. A test calls present, drives the screen it gets back, then asks top or closed
 * what is showing. All of these work on host, which is null until present has run, so present
 * comes first. TearDown removes leftover alerts and the window before it resets the globals and
 * the base fixture.
 */
#pragma once

// The publishing screens presented in a window against the fake server.
#include "support/NetTest.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/AppFolders.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "publish/PublishModule.h"
#include "ui/screens/CommonNavigationController.h"

#include <QPointer>
#include <QTimer>

namespace kerav::test {

class PublishScreensTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        SkinManage::setCurrentSkin(0);
        ViewController::setTransitionDurationMs(0);
        logIn(QStringLiteral("zhangwei"), QStringLiteral("pw"));
        PublishModule::registerScreens();
    }

    void TearDown() override
    {
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // The pointer is null when no screen was presented or the window is already gone, and
        // deleting null does nothing.
        delete host.data();
        drainEvents();
        ViewController::setTransitionDurationMs(-1);
        resetGlobalValue();
        NetTest::TearDown();
    }

    // The screen presented from a root, as the publish panel does.
    template <class Screen> Screen *present(ViewController *screen)
    {
        host = new CommonNavigationController(new ViewController);
        host->resize(320, 568);
        host->show();
        drainEvents();
        auto *container = new CommonNavigationController(screen);
        container->setNavigationBarHidden(true);
        host->topViewController()->presentViewController(container, false);
        drainEvents();
        // Null when the screen is not a Screen, so a wrong template argument shows up at the
        // caller.
        return qobject_cast<Screen *>(screen);
    }

    // Answers the next blocking question with the button.
    static void answerNextQuestion(int button)
    {
        // Call this before the code that asks: the zero timer fires once the event loop runs,
        // which for a blocking question is while it waits. If no alert is up by then, nothing is
        // answered and there is no second try.
        QTimer::singleShot(0, [button] {
            const auto alerts = AlertView::visibleAlerts();
            if (!alerts.isEmpty())
                alerts.last()->dismissWithClickedButtonIndex(button, false);
        });
    }

    // The screen on top of whatever is presented.
    ViewController *top() const { return ViewController::topScreen(host); }
    bool closed() const { return top() == host->topViewController(); }

    QPointer<NavigationController> host;
};

} // namespace kerav::test
