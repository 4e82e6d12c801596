#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

namespace kerav {

class ActivityIndicatorView;
class Button;
class CommonNavigationController;
class FirstStartModel;
class ImageView;

// The app's first screen and the bottom of its stack for the whole run: the
// logo on the loading background, one automatic login with the remembered
// account, then the register and login buttons. It also carries out the
// logout ("NOTIFY_EXIT_APP").
class FirstStartViewController : public ViewController
{
    Q_OBJECT
public:
    // The buttons come in after this delay, over this time.
    static constexpr int kShowDelayMs = 800;
    static constexpr int kShowDurationMs = 500;
    static constexpr int kRegisterTag = 1001;
    static constexpr int kLoginTag = 1002;

    explicit FirstStartViewController(QWidget *parent = nullptr);
    ~FirstStartViewController() override;

    Button *registerButton() const { return btnRegister; }
    Button *loginButton() const { return btnLogin; }

    void checkAutoLogin();
    void showLoginAndRegisterView();
    void buttonAction(Button *button);
    void clearData();
    // The container the login road is presented in: dark status text over
    // a bar of the page's function colour (white by day).
    static CommonNavigationController *roadContainer(ViewController *root);

    // Once the buttons have come in.
    bool isShowingButtons() const { return m_buttonsShown; }
    // Whether the automatic login was sent.
    bool triedAutoLogin() const;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FirstStartModel *m_model = nullptr;
    QPointer<ActivityIndicatorView> viewLoading;
    // The logo's centre above the screen's bottom, its height, and the
    // button area's distance from the bottom (negative: out of view).
    double constraintLogo = 0;
    double constraintLogoH = 0;
    double constraintBottom = 0;
    Button *btnRegister = nullptr;
    Button *btnLogin = nullptr;

    void layoutViews();

    ImageView *m_logo = nullptr;
    QWidget *m_buttonArea = nullptr;
    bool m_showScheduled = false;
    bool m_buttonsShown = false;
};

} // namespace kerav
