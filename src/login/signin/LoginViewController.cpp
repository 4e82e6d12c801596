#include "login/signin/LoginViewController.h"

#include "analytics/VirIvovurere.h"
#include "chat/ChatCountDao.h"
#include "core/BusinessCommon.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/LoginUserVo.h"
#include "core/model/UserVo.h"
#include "login/CommitButtonView.h"
#include "login/LoginNotices.h"
#include "login/LoginUserDao.h"
#include "login/register/RegisterPhoneViewController.h"
#include "net/provider/ServerProviderSession.h"
#include "net/provider/ServerProviderUser.h"
#include "people/GroupAndUserDao.h"
#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/AppState.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"

#include <QLineEdit>

namespace kerav {

namespace {

// Whether the user was told in this run that the password cannot be kept.
bool g_toldPasswordNotKept = false;

void resetPasswordNotKept()
{
    g_toldPasswordNotKept = false;
}

const ResetRegistry::Entry g_resetPasswordNotKept("LoginViewController.passwordNotKept",
                                                  &resetPasswordNotKept);

bool isPresent(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

// Everything after the server accepted the login and gave the user.
void storeLogin(const std::shared_ptr<UserVo> &user, const QString &account, const QString &pwd)
{
    Common::setCurrentUserVo(user);

    LoginUserDao dao;
    std::shared_ptr<LoginUserVo> row = dao.getUserByID(user->strUserID);
    const bool known = bool(row);
    if (!row)
        row = std::make_shared<LoginUserVo>();
    row->strUserID = user->strUserID;
    row->strUserAccount = account;
    row->strPwd = pwd;
    row->strEmail = user->strEmail;
    row->strLastLoginTime = Utils::getCurrentDateString();
    row->nIsRemember = 1;
    const auto saved = [typed = !pwd.isEmpty()](bool remembered) {
        if (typed && !remembered)
            LoginViewController::passwordNotKept();
    };
    if (known) {
        dao.updateUser(*row, saved);
    } else {
        dao.insertUser(*row, saved);
        GroupAndUserDao().clearAllBufferDBData();
    }

    VirIvovurere::bindUID(account);
    ChatCountDao::initChatParaSetting();
    BusinessCommon::setJPUSHAliasAndTags();
    Common::saveString(Common::getAppVersion(), QStringLiteral("FIRST_LAUNCH_APP_FLAG"));

    const QVariantMap payload = AppState::pushPayload();
    if (!payload.isEmpty())
        NotificationCenter::defaultCenter().postNotification(LoginNotices::kPushBroadcast, payload);
}

} // namespace

LoginViewController::LoginViewController(QWidget *parent) : LoginStepViewController(parent)
{}

LoginViewController::~LoginViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void LoginViewController::commonLoginAction(const QString &account, const QString &pwd,
                                            ViewController *controller, ServerResultBlock result)
{
    QPointer<ViewController> target(controller);
    // The login completes (and is stored) whatever screen asked for it; the
    // caller's own block is guarded as the caller chose.
    ServerProvider::loginToRestServer(
        account, pwd, ServerResultBlock::detached([=](std::shared_ptr<ServerReturnInfo> login) {
            auto reply = std::make_shared<ServerReturnInfo>();
            if (!login->bSuccess) {
                reply->strErrorMsg =
                    login->strErrorMsg.isEmpty() ? QStringLiteral("登录失败，请重试") : login->strErrorMsg;
                result(reply);
                return;
            }
            ServerProvider::getUserDetail(
                login->data2.toString(),
                ServerResultBlock::detached([=](std::shared_ptr<ServerReturnInfo> detail) {
                    const std::shared_ptr<UserVo> user = recordOf<UserVo>(detail->data);
                    if (!detail->bSuccess || !user) {
                        reply->strErrorMsg = detail->strErrorMsg.isEmpty()
                                                 ? QStringLiteral("数据异常,请稍后再试")
                                                 : detail->strErrorMsg;
                        result(reply);
                        return;
                    }
                    storeLogin(user, account, pwd);
                    reply->bSuccess = true;
                    result(reply);
                    if (target)
                        enterHomeViewController(target);
                }));
        }));
}

void LoginViewController::passwordNotKept()
{
    if (g_toldPasswordNotKept)
        return;
    g_toldPasswordNotKept = true;
    Common::tipAlert(QString::fromUtf16(kPasswordNotKeptText));
}

void LoginViewController::enterHomeViewController(ViewController *controller)
{
    NavigationController *navigation = controller ? controller->navigationController() : nullptr;
    ViewController *home = Routes::home();
    if (!home)
        return;
    AppState::setHomeViewController(home);
    if (navigation)
        navigation->pushViewController(home, true);
    else
        delete home;
}

void LoginViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    NotificationCenter::defaultCenter().addObserver(LoginNotices::kPushBroadcast, this,
                                                    [this](const Notification &n) { jpushBroadcast(n); });

    setCancelItem();
    setLogoTitle();
    txtPhone = addFormRow(kFirstRowY, QStringLiteral("账号"), QStringLiteral("请输入手机号或账号"));
    txtPwd = addFormRow(kFirstRowY + kRowHeight, QStringLiteral("密码"), QStringLiteral("请输入密码"));
    txtPwd->setEchoMode(QLineEdit::Password);
    for (QLineEdit *field : {txtPhone, txtPwd})
        connect(field, &QLineEdit::textChanged, this, &LoginViewController::textValueChanged);
    connect(txtPwd, &QLineEdit::returnPressed, this, [this] {
        txtPwd->clearFocus();
        loginAction();
    });
    connect(txtPhone, &QLineEdit::returnPressed, txtPhone, [this] { txtPhone->clearFocus(); });
    initCommitBar(QStringLiteral("忘记密码？"), QStringLiteral("登录"));
    commitBar()->setRightButtonEnable(true);

    if (const std::shared_ptr<LoginUserVo> last = LoginUserDao().getLastLoginUser()) {
        // Filling the account does not yet judge the fields: "登录" stays enabled.
        const QSignalBlocker block(txtPhone);
        txtPhone->setText(last->strUserAccount);
    }
    Utils::clearTempPath();
}

void LoginViewController::viewDidAppear(bool animated)
{
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    if (!first)
        return;
    if (txtPhone->text().isEmpty())
        txtPhone->setFocus();
    else
        txtPwd->setFocus();
}

void LoginViewController::textValueChanged()
{
    commitBar()->setRightButtonEnable(!txtPhone->text().isEmpty() && !txtPwd->text().isEmpty());
}

void LoginViewController::commitButtonAction(Button *button)
{
    txtPhone->clearFocus();
    txtPwd->clearFocus();
    if (Views::tag(button) == 1) {
        loginAction();
        return;
    }
    auto *reset = qobject_cast<RegisterPhoneViewController *>(Routes::registerPhone());
    if (!reset)
        return;
    reset->setViewType(1);
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(reset, true);
}

void LoginViewController::loginAction()
{
    VirIvovurere::event(QStringLiteral("loginButton"));
    const QString account = txtPhone->text();
    commonLoginAction(
        account, txtPwd->text(), this,
        waitingCall(this, QStringLiteral("登录中..."), [account](const std::shared_ptr<ServerReturnInfo> &) {
            VirIvovurere::bindUID(account);
        }));
}

void LoginViewController::jpushBroadcast(const Notification &notification)
{
    const QVariantMap payload = notification.object.toMap();
    const QVariant type = payload.value(QStringLiteral("type"));
    if (!isPresent(type))
        return;
    const int kind = type.toInt();
    if ((kind == 6 || kind == 13) && !isPresent(payload.value(QStringLiteral("refId")))) {
        if (NavigationController *navigation = navigationController())
            navigation->popToRootViewController(false);
    }
}

void LoginViewController::backForePage()
{
    dismissRoad();
}

} // namespace kerav
