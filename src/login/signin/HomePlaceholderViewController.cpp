/*
 * Greets the current user and offers a logout button. The button only posts kExitApp: this screen
 * answers it by taking the navigation back, while FirstStartViewController answers the same notice
 * by ending the session.
 */
#include "login/signin/HomePlaceholderViewController.h"

#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/AppState.h"

#include <QLabel>

namespace kerav {

HomePlaceholderViewController::HomePlaceholderViewController(QWidget *parent) : CommonViewController(parent)
{
    setIsNeedBackItem(false);
}

HomePlaceholderViewController::~HomePlaceholderViewController()
{
    // The observer's lambda calls exitApp() on this, so it has to go before the screen does.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void HomePlaceholderViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setPrefersNavigationBarHidden(true);
    setInteractivePopDisabled(true);
    NotificationCenter::defaultCenter().addObserver(Notices::kExitApp, this,
                                                    [this](const Notification &) { exitApp(); });

    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    // The name is read once, as the view loads: the real name, or the login account where that is
    // empty. Without a current user the greeting simply has no name in it.
    const QString name =
        user ? (user->strRealName.isEmpty() ? user->strLoginAccount : user->strRealName) : QString();
    lblWelcome = new QLabel(QStringLiteral("首页\n\n%1，欢迎回来").arg(name), this);
    // The name is text from outside, and a QLabel left to detect the format would render HTML tags
    // in it.
    lblWelcome->setTextFormat(Qt::PlainText);
    lblWelcome->setAlignment(Qt::AlignCenter);
    lblWelcome->setWordWrap(true);
    QFont font = lblWelcome->font();
    font.setPixelSize(18);
    lblWelcome->setFont(font);
    QPalette palette = lblWelcome->palette();
    palette.setColor(QPalette::WindowText, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    lblWelcome->setPalette(palette);
    // The label ends 20 below the middle of the screen (-80 + 100) and the button begins at 40,
    // which leaves 20 between them.
    Views::setFrame(lblWelcome, QRectF(20, kScreenHeight / 2 - 80, kScreenWidth - 40, 100));

    // The settings screen will post the logout; until it exists, this does.
    auto *logout = new Button(Button::Custom, this);
    logout->setTitle(QStringLiteral("退出登录"));
    logout->setTitleColor(FixedColors::kOnFill);
    logout->setBackgroundColor(SkinManage::accentColor());
    logout->setCornerRadius(5);
    Views::setFrame(logout, QRectF(40, kScreenHeight / 2 + 40, kScreenWidth - 80, 40));
    connect(logout, &Button::clicked, this,
            [] { NotificationCenter::defaultCenter().postNotification(Notices::kExitApp); });
}

void HomePlaceholderViewController::exitApp()
{
    AppState::returnToFirstStart();
}

} // namespace kerav
