#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace kerav {

class NavigationController;
class NavigationItem;
class TabBarController;

// A screen. Its content is built lazily: viewDidLoad() runs once, just before
// the screen is first shown or when view() is first asked for. The
// containers (navigation stack, tab container, presentation) call the
// appearance hooks in the platform's order:
//   push B over A:  B.viewDidLoad, A.viewWillDisappear, B.viewWillAppear,
//                   A.viewDidDisappear, B.viewDidAppear
//   pop, present, dismiss and tab switches alike. A container forwards its own
//   appearance to the screen it shows. A screen shown on its own as a window
//   appears when shown and disappears when hidden.
class ViewController : public QWidget
{
    Q_OBJECT
public:
    enum class AppearState { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QWidget *parent = nullptr);
    ~ViewController() override;

    // The screen's view (the screen itself), loaded on first use.
    QWidget *view();
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }

    QString title() const { return m_title; }
    virtual void setTitle(const QString &title);

    NavigationItem *navigationItem();

    // The nearest enclosing containers (through parent screens and the
    // screen that presented this one's stack).
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;
    ViewController *parentViewController() const { return m_parent; }
    QList<ViewController *> childViewControllers() const;

    // Asks an enclosing tab container to hide its bar while on a stack above the root.
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

    // The navigation container hides its system bar while this screen is on top.
    bool prefersNavigationBarHidden() const { return m_prefersBarHidden; }
    void setPrefersNavigationBarHidden(bool hidden);
    // A screen its owner keeps between pushes (an editor that a composer
    // opens again): a stack that lets it go hides it instead of deleting
    // it, and the owner deletes it.
    bool isKeptByOwner() const { return m_keptByOwner; }
    void setKeptByOwner(bool kept) { m_keptByOwner = kept; }
    // Switches the back swipe off for this screen.
    bool interactivePopDisabled() const { return m_interactivePopDisabled; }
    void setInteractivePopDisabled(bool disabled) { m_interactivePopDisabled = disabled; }

    // Title and pictures of this screen's slot in a tab container.
    QString tabBarTitle() const { return m_tabTitle.isNull() ? m_title : m_tabTitle; }
    void setTabBarItem(const QString &title, const QPixmap &image, const QPixmap &selectedImage = QPixmap());
    QPixmap tabBarImage() const { return m_tabImage; }
    QPixmap tabBarSelectedImage() const { return m_tabSelectedImage; }

    // Modal presentation: the presented screen (often a navigation container)
    // covers the window of the presenting stack until dismissed. The
    // presented screen is owned by the presenter and deleted after dismissal.
    void presentViewController(ViewController *controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this screen presented, or else the presentation this
    // screen is part of.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const;

    // The control on screen that takes the user back from this screen: its
    // own (setBackControl) while visible, else the left control of the
    // navigation bar showing this screen; nullptr when there is none.
    // Escape on the desktop presses it (PhoneWindow).
    QAbstractButton *backControl() const;
    // For a screen that draws its own bar with a back or close button.
    void setBackControl(QAbstractButton *button);

    // The screen the user sees over root: what is presented over it, then
    // down through the containers (a stack's top, a tab's current screen).
    static ViewController *topScreen(ViewController *root);

    AppearState appearState() const { return m_appearState; }
    bool isAppeared() const { return m_appearState == AppearState::Appeared; }

    // Containment, for container screens.
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();

    // Drive the appearance hooks; containers call them. A begin without a
    // change of side (appearing while already appeared) does nothing.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // How long presentation and stack animations last (0 = instant). The
    // default is 0 on the offscreen platform and 300 ms otherwise.
    static int transitionDurationMs();
    static void setTransitionDurationMs(int ms);

signals:
    void titleChanged(const QString &title);

protected:
    // Hides a screen that goes away. Its focus goes with it: left to Qt it
    // would pass to the next field in the chain, a search field of the
    // screen below, which would then show a cursor nobody put there.
    static void putAway(ViewController *screen);

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}

    // The screens that share this one's appearance (a container's visible
    // child); the default is none.
    virtual QList<ViewController *> appearanceChildren() const { return {}; }

    void setVisible(bool visible) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ViewController *presentationHost();
    void finishDismiss(bool animated, std::function<void()> completion);

    bool m_loaded = false;
    bool m_loading = false;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    QPointer<ViewController> m_parent;
    QList<QPointer<ViewController>> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    QPointer<QAbstractButton> m_backControl;
    bool m_hidesBottomBarWhenPushed = false;
    bool m_prefersBarHidden = false;
    bool m_interactivePopDisabled = false;
    bool m_keptByOwner = false;
    QString m_tabTitle;
    QPixmap m_tabImage;
    QPixmap m_tabSelectedImage;
    AppearState m_appearState = AppearState::Disappeared;
    bool m_pendingAnimated = false;
};

} // namespace kerav
