#pragma once

#include "platform/ui/AlertView.h"
#include "platform/ui/TabBarController.h"

#include <QList>
#include <QPointer>

class QLabel;

namespace kerav {

class Button;
class CommonTipNumView;
class ImageView;
class NavigationController;
class PublishView;

// The screen every login ends on: four tabs, each a root screen in its own
// navigation container, under the app's own bottom bar, whose middle button
// opens the publish panel. On load it starts the contacts sync and asks for
// a complete profile and for an update when the server says so.
class HomeViewController : public TabBarController, public AlertViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kTabBarHeight = 49;
    static constexpr int kTagUpdateAlert = 1001;
    static constexpr int kTagProfileAlert = 1002;

    explicit HomeViewController(QWidget *parent = nullptr);
    ~HomeViewController() override;

    // Slides the bar out (true) or back (false) over 0.2 s; nothing when it
    // already is there.
    void hideBottomTabBar(bool hide);
    bool isBottomTabBarShown() const;
    // Restyles the four tab buttons with that tab as current (any other
    // value: none); the shown screen does not change.
    void selectTabByType(int type);
    void selectTab(Button *button);
    void refreshSkin();
    void exitAppAction();

    // Whether the version the server announced is newer than this app's
    // (dotted numbers, compared part by part).
    static bool isNewerVersion(const QString &server, const QString &app);

    // The current tab, 0 to 3; -1 until the first selection.
    int mainTabType() const { return m_mainTabType; }
    // A tab's button and root screen (0 to 3), and the middle button.
    Button *tabButton(int tab) const { return aryTabItem.value(tab); }
    ViewController *tabRoot(int tab) const { return itemRoots.value(tab); }
    bool isTabRoot(const ViewController *screen) const;
    Button *middleButton() const { return btnMiddle; }
    PublishView *publishPanel() const { return publishView; }

    void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

signals:
    // The bar starts sliding out (false) or back (true).
    void tabBarMoved(bool shown);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *viewTab = nullptr;
    ImageView *imgViewTab = nullptr;
    Button *btnItem1 = nullptr;
    Button *btnItem2 = nullptr;
    Button *btnMiddle = nullptr;
    Button *btnItem3 = nullptr;
    Button *btnItem4 = nullptr;
    QList<Button *> aryTabItem;
    int m_mainTabType = -1;
    QList<QPointer<ViewController>> itemRoots;
    QList<QPointer<NavigationController>> itemNavigationControllers;
    PublishView *publishView = nullptr;
    CommonTipNumView *tipNumViewChat = nullptr;

    void initTabBar();
    void styleTabs(Button *current);
    void switchViewController();
    void checkInfoComplete();
    void checkServerAppVersion();
    void updateChatBadge();
    void placeTabBar(bool shown, bool animated);

    bool m_barShown = true;
};

} // namespace kerav
