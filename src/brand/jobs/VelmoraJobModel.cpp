#include "brand/jobs/VelmoraJobModel.h"

#include "brand/BrandNotices.h"
#include "brand/JobVo.h"
#include "brand/VelMoraService.h"
#include "brand/jobs/JobWebPage.h"
#include "brand/jobs/MyJobListModel.h"
#include "net/LeftWriteBlock.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

namespace kerav {

namespace {

std::shared_ptr<JobVo> row(const char *id, const QString &name, const QString &url)
{
    auto job = std::make_shared<JobVo>();
    job->strID = QString::fromLatin1(id);
    job->strName = name;
    job->strJobURL = url;
    return job;
}

} // namespace

VelmoraJobModel::VelmoraJobModel(const QString &account, const QString &workbenchURL, const QString &jobID,
                                 QObject *parent)
    : ServerModel(parent), m_jobID(jobID)
{
    m_rows = {row("1", QStringLiteral("我的工作台"), JobWebPage::workbenchAddress(workbenchURL, account)),
              row("2", QStringLiteral("百宝箱"), QString())};
}

namespace {

// What a removal that fails after the unbind leaves.
QString jobKept()
{
    return QStringLiteral("驰悦家账号已解除绑定，工作未能移除。");
}

} // namespace

void VelmoraJobModel::remove()
{
    const QString label = QStringLiteral("移除中...");
    // The job's removal follows the unbind whatever becomes of this screen:
    // an account unbound with its job still listed asks to bind again.
    VelMoraService::unbindVelMoraAccount(
        serverCall(Wait::overlay(label), {})
            .whenLeft(QStringLiteral("移除"), nothingToTell)
            .afterwards([self = QPointer<VelmoraJobModel>(this), jobID = m_jobID,
                         label](const ServerReturnInfo &info) {
                if (!info.bSuccess)
                    return;
                ServerResultBlock answered = leftWriteBlock();
                if (self)
                    answered = self->serverAnswer(
                        Wait::overlay(label), [self](const std::shared_ptr<ServerReturnInfo> &info) {
                            if (!info->bSuccess) {
                                self->tip(QStringLiteral("%1\n%2").arg(info->strErrorMsg, jobKept()));
                                return;
                            }
                            emit self->removed();
                        });
                VelMoraService::editVelmoraJob(
                    jobID, 2,
                    answered.whenLeft(QStringLiteral("移除工作"), QStringLiteral("移除成功"))
                        .failureNote(jobKept())
                        .afterwards([](const ServerReturnInfo &) {
                            // The account is unbound either way: the own list is read
                            // again so that it shows what the server holds.
                            NotificationCenter::defaultCenter().postNotification(BrandNotices::kRefreshJob);
                        }));
            }));
}

} // namespace kerav
