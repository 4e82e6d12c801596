/*
 * Takes the user's name and starts the record that the following registration steps fill in.
 * Typing switches the commit button and the check mark together, and committing puts the name in a
 * new record, hands it to the company step and pushes that step. The company step is made once and
 * kept, while the record is made anew at each commit.
 */
#include "login/register/RegisterNameViewController.h"

#include "core/model/UserVo.h"
#include "login/CommitButtonView.h"
#include "login/register/RegisterCheckMark.h"
#include "login/register/RegisterCompanyViewController.h"
#include "platform/ui/NavigationController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/screens/Routes.h"

#include <QLineEdit>

namespace kerav {

RegisterNameViewController::RegisterNameViewController(QWidget *parent) : LoginStepViewController(parent)
{}

RegisterNameViewController::~RegisterNameViewController()
{
    // The company step is owned here; the QPointer is null if it is already gone, which makes the
    // delete harmless.
    delete m_company.data();
}

void RegisterNameViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    setCancelItem();
    setLogoTitle();
    txtName = addFormRow(kFirstRowY, QStringLiteral("姓名"), QStringLiteral("请输入您的真实姓名"), true);
    txtName->setObjectName(QStringLiteral("txtName"));
    checkMark = new RegisterCheckMark(this, checkMarkCentre(kFirstRowY));
    connect(txtName, &QLineEdit::textChanged, this, &RegisterNameViewController::textValueChanged);
    connect(txtName, &QLineEdit::returnPressed, txtName, [this] { txtName->clearFocus(); });
    initCommitBar(QString(), QStringLiteral("下一步"));
}

void RegisterNameViewController::viewDidAppear(bool animated)
{
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    if (first)
        txtName->setFocus();
}

void RegisterNameViewController::textValueChanged()
{
    const bool hasText = !txtName->text().isEmpty();
    commitBar()->setRightButtonEnable(hasText);
    checkMark->update(hasText);
}

void RegisterNameViewController::commitButtonAction(Button *)
{
    txtName->clearFocus();
    // A fresh record each time: going back and committing again carries over nothing that later
    // steps wrote into the earlier one. The one typed name fills both name fields.
    auto record = std::make_shared<UserVo>();
    record->strUserName = txtName->text();
    record->strRealName = txtName->text();
    if (!m_company) {
        m_company = qobject_cast<RegisterCompanyViewController *>(Routes::registerCompany());
        if (!m_company)
            return;
        m_company->setKeptByOwner(true);
    }
    m_company->setRegisterVo(record);
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(m_company, true);
}

void RegisterNameViewController::backForePage()
{
    // Asks only when something is typed; a field not yet built counts as empty. A refusal leaves
    // the screen as it is.
    if (!Common::mayDropEdits(txtName && !txtName->text().isEmpty(), this))
        return;
    dismissRoad();
}

} // namespace kerav
