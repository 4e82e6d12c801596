#pragma once

#include "platform/ui/NavigationController.h"

#include <QPixmap>

#include <functional>

namespace kerav {

// The app's navigation container: its bar shows the skin's theme colour,
// follows skin changes ("NOTIFY_REFRESH_SKIN") and has no shadow line.
class CommonNavigationController : public NavigationController
{
    Q_OBJECT
public:
    // No root: dark status bar content (0).
    explicit CommonNavigationController(QWidget *parent = nullptr);
    // With a root: light status bar content (1).
    explicit CommonNavigationController(ViewController *root, QWidget *parent = nullptr);
    ~CommonNavigationController() override;

    // Once for the whole app: the bar background of the theme colour and no
    // shadow line for every bar made afterwards.
    static void initialize();
    // Presents `root` from `presenter` as the root of a new container whose
    // bar is hidden (the composers' way); answers the container.
    static CommonNavigationController *presentWithoutBar(ViewController *presenter, ViewController *root,
                                                         std::function<void()> completion = {});

    void refreshSkin();
    // A picture set before the container loads stays on its bar until the
    // next skin change.
    void setBarBackgroundImage(const QPixmap &image);
    void setBarTitleIconImage(const QPixmap &image) {}

    int preferredStatusBarStyle() const { return statusBarStyle; }
    void setStatusBarStyle(int style) { statusBarStyle = style; }
    bool shouldAutorotate() const { return true; }
    unsigned supportedInterfaceOrientations() const;

protected:
    void viewDidLoad() override;

private:
    // The bar buttons' colours from the skin, enabled and disabled.
    void setBarColors();

    int statusBarStyle = 0;

    bool m_customBarImage = false;
};

} // namespace kerav
