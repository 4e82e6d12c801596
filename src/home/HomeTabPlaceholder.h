#pragma once

#include "platform/ui/TabBarController.h"
#include "ui/screens/HomeTabRoot.h"
#include "ui/screens/PlaceholderViewController.h"

#include <QPointer>

namespace kerav {

// Stands for a tab root that another feature builds: a root screen (no back
// button) that shows the home screen's tab bar when it appears.
class HomeTabPlaceholder : public PlaceholderViewController, public HomeTabRoot
{
    Q_OBJECT
public:
    explicit HomeTabPlaceholder(const QString &title, QWidget *parent = nullptr);

    void setHomeViewController(TabBarController *home) override { homeViewController = home; }

protected:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    QPointer<TabBarController> homeViewController;
};

} // namespace kerav
