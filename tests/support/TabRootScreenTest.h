#pragma once

#include "support/NetTest.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/PlaceholderViewController.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace kerav::test {

// Home tab roots and the screens they open, against the fake server, on a
// navigation container at the phone's size in the day skin, with a home
// screen whose tab bar the roots hide and show.
class TabRootScreenTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        SkinManage::setCurrentSkin(0);
        ViewController::setTransitionDurationMs(0);
        home = std::make_unique<TabBarController>();
    }

    void TearDown() override
    {
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        delete navigation.data();
        drainEvents();
        home.reset();
        SkinManage::setCurrentSkin(0);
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
    // Pushes the screen over a plain root, without animation.
    template <class Screen> Screen *push(Screen *screen)
    {
        if (!navigation)
            show(new ViewController);
        navigation->pushViewController(screen, false);
        drainEvents();
        return screen;
    }

    ViewController *top() const { return navigation ? navigation->topViewController() : nullptr; }
    PlaceholderViewController *topPlaceholder() const
    {
        return qobject_cast<PlaceholderViewController *>(top());
    }
    // The identifier of the top screen: a placeholder's, or the class name.
    QString topIdentifier() const
    {
        if (PlaceholderViewController *later = topPlaceholder())
            return later->identifier();
        return top() ? QString::fromLatin1(top()->metaObject()->className()).section(QStringLiteral("::"), -1)
                     : QString();
    }

    // Whether the top screen is the placeholder of that name, opened with
    // those parameters.
    ::testing::AssertionResult topIsPlaceholder(const QString &module, const QString &identifier,
                                                const QVariantMap &parameters) const
    {
        const PlaceholderViewController *later = topPlaceholder();
        if (!later)
            return ::testing::AssertionFailure() << "the top screen is no placeholder";
        if (later->module() == module && later->identifier() == identifier &&
            later->parameters() == parameters)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the top placeholder is " << later->module().toStdString() << "/"
               << later->identifier().toStdString() << " "
               << QJsonDocument(QJsonObject::fromVariantMap(later->parameters()))
                      .toJson(QJsonDocument::Compact)
                      .toStdString();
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
