/*
 * Collects the phone number for registration and for the password reset, with viewType choosing
 * the title and the rule applied to the server's answer. Committing only starts the model's check;
 * the screen moves on when the model emits accepted, which runs goOn. There the record and the
 * viewType are handed to the code step before it is pushed. Both therefore have to be set on this
 * screen beforehand, viewType even before viewDidLoad, which reads it for the title.
 */
#include "login/register/RegisterPhoneViewController.h"

#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "login/CommitButtonView.h"
#include "login/register/RegisterCheckMark.h"
#include "login/register/RegisterCodeViewController.h"
#include "login/register/RegisterPhoneModel.h"
#include "platform/ui/NavigationController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"

#include <QLineEdit>

namespace kerav {

RegisterPhoneViewController::RegisterPhoneViewController(QWidget *parent)
    : LoginStepViewController(parent), m_model(new RegisterPhoneModel(this))
{
    followModelCalls(m_model, this);
    // The reply comes later than the commit, so the way forward hangs on this signal and not on
    // the button. A refused number never reaches goOn.
    connect(m_model, &RegisterPhoneModel::accepted, this, &RegisterPhoneViewController::goOn);
}

quint64 RegisterPhoneViewController::viewType() const
{
    return m_model->viewType();
}

void RegisterPhoneViewController::setViewType(quint64 type)
{
    m_model->setViewType(type);
}

std::shared_ptr<UserVo> RegisterPhoneViewController::registerVo() const
{
    return m_model->registerVo();
}

void RegisterPhoneViewController::setRegisterVo(std::shared_ptr<UserVo> record)
{
    m_model->setRegisterVo(std::move(record));
}

void RegisterPhoneViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    setBackImageItem();
    if (viewType() != 0) {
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
    // Read before the base class handles the appearance, so that only the first one moves the
    // focus into the field.
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    if (first)
        txtPhone->setFocus();
    // The title colour belongs to the whole bar: put it back on return.
    if (viewType() != 0)
        setTitleColor(SkinManage::dayColorOr(QColor(41, 47, 51), QStringLiteral("Menu_Title_Color")));
}

// The button and the check mark follow the same test, canGoNext, which asks only for a non-empty
// text; the format of the number is not checked here.
void RegisterPhoneViewController::textValueChanged()
{
    const bool hasText = RegisterPhoneModel::canGoNext(txtPhone->text());
    commitBar()->setRightButtonEnable(hasText);
    checkMark->update(hasText);
}

void RegisterPhoneViewController::commitButtonAction(Button *)
{
    // The keyboard goes as the number is sent, under the waiting overlay.
    txtPhone->clearFocus();
    m_model->check(txtPhone->text());
}

void RegisterPhoneViewController::goOn()
{
    // No pointer to the code step is kept, unlike the steps before this one: Routes is asked for
    // it after each accepted number.
    auto *code = qobject_cast<RegisterCodeViewController *>(Routes::registerCode());
    if (!code)
        return;
    // The check has made a record if there was none, so the code step gets one with the number in
    // it on the reset road as well.
    code->setRegisterVo(registerVo());
    // Every value other than 0 is passed on as 1, so a viewType of 2 here arrives as 1.
    code->setViewType(viewType() == 0 ? 0 : 1);
    // Without a navigation controller nobody would take the screen over, so it is deleted here.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(code, true);
    else
        delete code;
}

} // namespace kerav
