/*
 * Keeps a list of companies whose row 0 is a placeholder with id "0", appends the server's rows
 * when they arrive, and copies the picked row's id into the shared record.
 */
#include "login/register/RegisterCompanyModel.h"

#include "core/model/UserVo.h"
#include "net/provider/ServerProviderRegister.h"

namespace kerav {

RegisterCompanyModel::RegisterCompanyModel(QObject *parent) : RegisterStepModel(Write::None, parent)
{}

QString RegisterCompanyModel::nameAt(int row) const
{
    return row >= 0 && row < m_companies.size() ? m_companies.at(row)->strDepartmentName : QString();
}

QString RegisterCompanyModel::shownAt(int row) const
{
    if (row < 0 || row >= m_companies.size() || m_companies.at(row)->strDepartmentID == QLatin1String("0"))
        return QString();
    return m_companies.at(row)->strDepartmentName;
}

void RegisterCompanyModel::load()
{
    auto placeholder = std::make_shared<DepartmentVo>();
    placeholder->strDepartmentID = QStringLiteral("0");
    // Replacing the list drops the rows of an earlier load, and the signal after it lets a view
    // show the placeholder before the server answers.
    m_companies = {placeholder};
    emit companiesChanged();
    ServerProvider::getAllCompanyList(
        serverCall(Wait::none(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_companies.append(listOf<DepartmentVo>(info->data));
            emit companiesChanged();
        }));
}

bool RegisterCompanyModel::choose(int row)
{
    if (!registerVo() || row < 0 || row >= m_companies.size())
        return false;
    // Row 0 passes the check too and writes "0".
    registerVo()->strDepartmentId = m_companies.at(row)->strDepartmentID;
    return true;
}

} // namespace kerav
