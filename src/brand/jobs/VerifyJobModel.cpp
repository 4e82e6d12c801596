#include "brand/jobs/VerifyJobModel.h"

#include "brand/JobVo.h"
#include "brand/VelMoraService.h"

namespace kerav {

VerifyJobModel::VerifyJobModel(const std::shared_ptr<JobVo> &job, QObject *parent)
    : ServerModel(parent), m_job(job ? job : std::make_shared<JobVo>())
{}

bool VerifyJobModel::canSubmit(const QString &number, const QString &password)
{
    return !number.isEmpty() && !password.isEmpty();
}

QString VerifyJobModel::refusal(const QString &number, const QString &password)
{
    if (number.isEmpty())
        return QStringLiteral("请输入工号");
    if (password.isEmpty())
        return QStringLiteral("请输入密码");
    return QString();
}

void VerifyJobModel::submit(const QString &number, const QString &password)
{
    if (isSending())
        return; // one binding at a time
    if (const QString why = refusal(number, password); !why.isEmpty()) {
        tip(why);
        return;
    }
    VelMoraService::loginToVelMoraServer(
        number, password,
        sendCall([this](const std::shared_ptr<ServerReturnInfo> &info) {
            const QString other = info->data2.toString();
            if (!other.isEmpty()) {
                strRepeadUserID = other;
                emit boundToOther(other);
                return;
            }
            emit bound(QVariantMap{{QStringLiteral("VelmoraAccount"), info->data.toString()},
                                   {QStringLiteral("MyWorkbenchURL"), info->data3.toString()},
                                   {QStringLiteral("JobId"), m_job->strID}});
        }).whenLeft(QStringLiteral("绑定"), [](const ServerReturnInfo &info) {
            return info.data2.toString().isEmpty() ? QStringLiteral("绑定成功")
                                                   : QStringLiteral("该工号已被其他用户绑定");
        }));
}

} // namespace kerav
