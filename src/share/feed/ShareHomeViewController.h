#pragma once

#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "ui/screens/HomeTabRoot.h"
#include "ui/screens/SwipePageContainerDelegate.h"

#include <QPointer>

namespace kerav {

class Button;
class CollectionShareViewController;
class ImageView;
class ShareHomeModel;
class ShareListViewController;
class SwipePageContainer;

// The first tab: its own top bar (search, logo, daily sign-in) over three
// swiped pages: all shares, followed users' shares and collected shares.
class ShareHomeViewController : public ViewController, public SwipePageContainerDelegate, public HomeTabRoot
{
    Q_OBJECT
public:
    static constexpr double kTabBarHeight = 49;

    ShareHomeViewController();
    ~ShareHomeViewController() override;

    // The home screen whose bottom tab bar this screen shows and hides.
    void setHomeViewController(TabBarController *home) override { homeViewController = home; }

    void hideBottomWhenPushed();
    void pageIndexChanged(int index) override;
    void updateScrollToTopState(int index);
    void refreshSkin();
    void buttonAction(QObject *sender);
    void initData() {}

    // The sign-in button, the scroll-to-top button, the pager and its three
    // pages (all shares, followed users' shares, collections).
    Button *signInButton() const { return btnRight; }
    Button *searchButton() const { return btnSearch; }
    Button *scrollToTopButton() const { return btnScrollToTop; }
    SwipePageContainer *pager() const { return swipeNavigationController; }
    ShareListViewController *allShares() const { return shareListViewController; }
    ShareListViewController *followedShares() const { return attentionShareViewController; }
    CollectionShareViewController *collections() const { return collectionShareViewController; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    ShareHomeModel *m_model = nullptr;
    QPointer<TabBarController> homeViewController;
    QWidget *viewNavBar = nullptr;
    Button *btnSearch = nullptr;
    Button *btnRight = nullptr;
    Button *btnScrollToTop = nullptr;
    ImageView *imgViewTitle = nullptr;
    SwipePageContainer *swipeNavigationController = nullptr;
    ShareListViewController *shareListViewController = nullptr;
    ShareListViewController *attentionShareViewController = nullptr;
    CollectionShareViewController *collectionShareViewController = nullptr;

    void initView();
    void signIn();
    void scrollVisiblePageToTop();
    void paintSignInButton();
};

} // namespace kerav
