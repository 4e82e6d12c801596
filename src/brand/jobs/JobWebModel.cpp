/*
 * Holds one job, gives the address of its page and removes it through the brand's service, telling
 * this page by signal and other screens by notification.
 */
#include "brand/jobs/JobWebModel.h"

#include "brand/BrandNotices.h"
#include "brand/JobVo.h"
#include "brand/VelMoraService.h"
#include "brand/jobs/JobWebPage.h"
#include "platform/NotificationCenter.h"

namespace kerav {

// A null job is replaced by an empty one, so m_job can be read without a check throughout the
// class.
JobWebModel::JobWebModel(const std::shared_ptr<JobVo> &job, int nFlag, QObject *parent)
    : ServerModel(parent), m_job(job ? job : std::make_shared<JobVo>()), m_flag(nFlag)
{}

QUrl JobWebModel::pageUrl() const
{
    const QUrl url = JobWebPage::pageUrl(m_job->strJobURL);
    return JobWebPage::follows(url) ? url : QUrl();
}

void JobWebModel::remove()
{
    if (!canRemove())
        return;
    VelMoraService::editVelmoraJob(
        m_job->strID, 2,
        serverCall(Wait::overlay(QStringLiteral("移除中...")), [this](const auto &) { emit removed(); })
            .whenLeft(QStringLiteral("移除工作"), QStringLiteral("移除成功"))
            .afterwards([](const ServerReturnInfo &info) {
                // The own jobs lose it, whether or not this page is open.
                if (info.bSuccess)
                    NotificationCenter::defaultCenter().postNotification(BrandNotices::kRefreshJob);
            }));
}

} // namespace kerav
