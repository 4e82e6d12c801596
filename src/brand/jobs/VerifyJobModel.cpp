/*
 * Sends the staff number and password to bind the brand account and sorts a successful reply into
 * bound or taken by another user. While the model lives, the result leaves as a signal; once it
 * has gone, the same map is posted as kVerifyJob instead.
 */
#include "brand/jobs/VerifyJobModel.h"

#include "brand/BrandNotices.h"
#include "brand/JobVo.h"
#include "brand/VelMoraService.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

namespace kerav {

VerifyJobModel::VerifyJobModel(const std::shared_ptr<JobVo> &job, QObject *parent)
    : ServerModel(parent), m_job(job ? job : std::make_shared<JobVo>())
{}

bool VerifyJobModel::canSubmit(const QString &number, const QString &password)
{
    // True in just the cases where refusal is empty, so the button and submit agree.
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
    // Captures the shared job and not this, because it may run after the model is gone.
    const auto boundTo = [job = m_job](const ServerReturnInfo &info) {
        return QVariantMap{{QStringLiteral("VelmoraAccount"), info.data.toString()},
                           {QStringLiteral("MyWorkbenchURL"), info.data3.toString()},
                           {QStringLiteral("JobId"), job->strID}};
    };
    VelMoraService::loginToVelMoraServer(
        number, password,
        serverCall(Wait::send(),
                   [this, boundTo](const std::shared_ptr<ServerReturnInfo> &info) {
                       // A successful login can still name another user in data2; only an empty
                       // data2 means that the account is bound here.
                       const QString other = info->data2.toString();
                       if (!other.isEmpty()) {
                           // Stored before the signal, so a slot can already read it.
                           strRepeadUserID = other;
                           emit boundToOther(other);
                           return;
                       }
                       emit bound(boundTo(*info));
                   })
            .whenLeft(QStringLiteral("绑定"),
                      [](const ServerReturnInfo &info) {
                          return info.data2.toString().isEmpty() ? QStringLiteral("绑定成功")
                                                                 : QStringLiteral("该工号已被其他用户绑定");
                      })
            .afterwards([self = QPointer<VerifyJobModel>(this), boundTo](const ServerReturnInfo &info) {
                // The job list opens the bound job as it would once this
                // screen had closed, when the screen has gone already.
                if (!self && info.bSuccess && info.data2.toString().isEmpty())
                    NotificationCenter::defaultCenter().postNotification(BrandNotices::kVerifyJob,
                                                                         boundTo(info));
            }));
}

} // namespace kerav
