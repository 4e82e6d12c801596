#pragma once

#include "support/NetTest.h"

#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "share/ShareModule.h"
#include "ui/screens/CommonNavigationController.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace kerav::test {

// The posts' ids, in their order.
inline QList<QString> streamIds(const QList<std::shared_ptr<BlogVo>> &blogs)
{
    QList<QString> ids;
    for (const auto &b : blogs)
        ids.append(b->streamId);
    return ids;
}

// The share screens against the fake server: the phone's size in the day
// skin, transitions that end at once, a signed-in user and the share
// module's screens. show() puts a root screen on a container of its own;
// alerts left open and the container go at the end of the test.
class ShareScreenTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        SkinManage::setCurrentSkin(0);
        ViewController::setTransitionDurationMs(0);
        logIn(QStringLiteral("zhangwei"), QStringLiteral("pw"));
        ShareModule::registerScreens();
    }
    void TearDown() override
    {
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        delete navigation.data();
        drainEvents();
        ViewController::setTransitionDurationMs(-1);
        resetGlobalValue();
        NetTest::TearDown();
    }

    // A second call replaces the first container with what it holds.
    template <class Container = CommonNavigationController, class Screen> Screen *show(Screen *root)
    {
        delete navigation.data();
        navigation = new Container(root);
        navigation->resize(320, 568);
        navigation->show();
        drainEvents();
        return root;
    }

    // The newest alert on screen, or nullptr.
    static AlertView *lastAlert()
    {
        const auto alerts = AlertView::visibleAlerts();
        return alerts.isEmpty() ? nullptr : alerts.last();
    }

    QPointer<NavigationController> navigation;
};

} // namespace kerav::test
