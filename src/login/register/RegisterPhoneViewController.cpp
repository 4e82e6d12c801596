#include "login/register/RegisterPhoneViewController.h"

#include "core/skin/SkinManage.h"

#include "core/model/UserVo.h"
#include "login/CommitButtonView.h"
#include "login/register/RegisterCheckMark.h"
#include "login/register/RegisterCodeViewController.h"
#include "net/provider/ServerProviderRegister.h"
#include "platform/ui/NavigationController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/screens/Routes.h"

#include <QLineEdit>

namespace kerav {

RegisterPhoneViewController::RegisterPhoneViewController(QWidget *parent) : LoginStepViewController(parent)
{}

QString RegisterPhoneViewController::codeText(const QVariant &code)
{
    if (code.typeId() == QMetaType::Bool)
        return code.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return code.toString();
}

void RegisterPhoneViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    setBackImageItem();
    if (m_viewType != 0) {
        setTitle(QStringLiteral("重置密码"));
        setTitleColor(SkinManage::dayColorOr(QColor(41, 47, 51), QStringLiteral("Menu_Title_Color")));
    } else {
        setLogoTitle();
    }
    txtPhone = addFormRow(kFirstRowY, QStringLiteral("手机号"), QStringLiteral("请输入您的手机号"), true);
    txtPhone->setObjectName(QStringLiteral("txtPhone"));
    txtPhone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    checkMark = new RegisterCheckMark(this, checkMarkCentre(kFirstRowY));
    connect(txtPhone, &QLineEdit::textChanged, this, &RegisterPhoneViewController::textValueChanged);
    connect(txtPhone, &QLineEdit::returnPressed, txtPhone, [this] { txtPhone->clearFocus(); });
    initCommitBar(QString(), QStringLiteral("下一步"));
}

void RegisterPhoneViewController::viewDidAppear(bool animated)
{
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    if (first)
        txtPhone->setFocus();
    // The title colour belongs to the whole bar: put it back on return.
    if (m_viewType != 0)
        setTitleColor(SkinManage::dayColorOr(QColor(41, 47, 51), QStringLiteral("Menu_Title_Color")));
}

void RegisterPhoneViewController::textValueChanged()
{
    const bool hasText = !txtPhone->text().isEmpty();
    commitBar()->setRightButtonEnable(hasText);
    checkMark->update(hasText);
}

void RegisterPhoneViewController::commitButtonAction(Button *)
{
    Common::showProgressView(QStringLiteral("请稍后..."), this, false);
    const QString phone = txtPhone->text();
    ServerProvider::checkPhone(phone, guarded(this, [this, phone](std::shared_ptr<ServerReturnInfo> info) {
                                   Common::hideProgressView(this);
                                   txtPhone->clearFocus();
                                   if (!info->bSuccess) {
                                       Common::tipAlert(info->strErrorMsg);
                                       return;
                                   }
                                   if (!m_registerVo)
                                       m_registerVo = std::make_shared<UserVo>();
                                   m_registerVo->strPhoneNumber = phone;
                                   m_registerVo->strLoginAccount = phone;
                                   auto *code =
                                       qobject_cast<RegisterCodeViewController *>(Routes::registerCode());
                                   if (!code)
                                       return;
                                   code->setRegisterVo(m_registerVo);
                                   // "true": the number is not registered yet.
                                   const bool free = codeText(info->data) == QLatin1String("true");
                                   QString refusal;
                                   if (m_viewType == 0 && !free)
                                       refusal = QStringLiteral("手机号存在");
                                   else if (m_viewType != 0 && free)
                                       refusal = QStringLiteral("手机号不存在");
                                   if (!refusal.isEmpty()) {
                                       delete code;
                                       Common::bubbleTip(refusal, this);
                                       return;
                                   }
                                   code->setViewType(m_viewType == 0 ? 0 : 1);
                                   if (NavigationController *navigation = navigationController())
                                       navigation->pushViewController(code, true);
                                   else
                                       delete code;
                               }));
}

} // namespace kerav
