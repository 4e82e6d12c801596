/*
 * Loads one of two job lists, arranges it in sections and turns an entered job into a signal that
 * the screen acts on. The page type is fixed at construction and decides the list requested, the
 * title, the add row and whether notifications are observed. Replies change m_sections first and
 * then emit rowsChanged, so a view has to read the sections again on that signal.
 */
#include "brand/jobs/MyJobListModel.h"

#include "brand/BrandNotices.h"
#include "brand/JobVo.h"
#include "brand/VelMoraService.h"
#include "platform/NotificationCenter.h"

#include <QVariantMap>

namespace kerav {

MyJobListModel::MyJobListModel(int pageType, QObject *parent) : ServerModel(parent), m_pageType(pageType)
{
    // Only the own list observes the notifications; the list of addable jobs returns here.
    if (m_pageType != 0)
        return;
    auto &centre = NotificationCenter::defaultCenter();
    centre.addObserver(BrandNotices::kRefreshJob, this, [this](const Notification &) { load(); });
    centre.addObserver(BrandNotices::kVerifyJob, this, [this](const Notification &notification) {
        // The keys must match those VerifyJobModel writes into its map; a missing one gives an
        // empty string.
        const QVariantMap values = notification.object.toMap();
        emit openBrandJob(BrandJob{values.value(QStringLiteral("VelmoraAccount")).toString(),
                                   values.value(QStringLiteral("MyWorkbenchURL")).toString(),
                                   values.value(QStringLiteral("JobId")).toString()});
    });
}

MyJobListModel::~MyJobListModel()
{
    // The observers capture this, so they have to go before the model does.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QString MyJobListModel::title() const
{
    return m_pageType == 0 ? QStringLiteral("我的工作") : QStringLiteral("添加工作");
}

std::shared_ptr<JobVo> MyJobListModel::jobAt(int section, int row) const
{
    // Any index outside the sections gives null, which enter and add take as nothing to do.
    if (section < 0 || section >= m_sections.size() || row < 0 || row >= m_sections.at(section).size())
        return nullptr;
    return m_sections.at(section).at(row);
}

void MyJobListModel::load()
{
    // The own jobs are list type 1, the addable ones 2.
    const int listType = m_pageType == 0 ? 1 : 2;
    VelMoraService::getMyJobListByType(
        listType, serverAnswer(Wait::overlay(), [this](const auto &info) { loaded(*info); }));
}

void MyJobListModel::loaded(const ServerReturnInfo &info)
{
    // A failed reload keeps the rows already loaded and emits no rowsChanged.
    if (!info.bSuccess) {
        tip(info.strErrorMsg);
        return;
    }
    m_sections.clear();
    const auto jobs = listOf<JobVo>(info.data);
    // An empty section is never appended. Three own jobs give sections of 3 and 1 rows, no own
    // jobs give just the add row, and no addable jobs give no section at all.
    if (!jobs.isEmpty())
        m_sections.append(jobs);
    if (m_pageType == 0) {
        auto addRow = std::make_shared<JobVo>();
        addRow->strID = QString::fromLatin1(kAddRowID);
        addRow->strName = QStringLiteral("添加工作");
        m_sections.append({addRow});
    }
    // The add row keeps the own list from being empty, so this turns true for page type 1 only.
    m_noData = m_sections.isEmpty();
    emit rowsChanged();
}

MyJobListModel::Entry MyJobListModel::entryFor(const JobVo &job, const ServerReturnInfo &verify)
{
    // Looked at before the name, so an unbound account leads to binding for an outside job too.
    if (!verify.bSuccess)
        return VelMoraService::isUnbound(verify) ? Entry::Binding : Entry::Failed;
    // The brand's job is known by its name, not its ID.
    return job.strName == brandJobName() ? Entry::BrandJob : Entry::WebPage;
}

void MyJobListModel::enter(const std::shared_ptr<JobVo> &job)
{
    if (!job)
        return;
    // The callback holds the shared job, so a reload during the call cannot take it away.
    VelMoraService::verifyVelMoraAccount(serverAnswer(Wait::overlay(), [this, job](const auto &info) {
        switch (entryFor(*job, *info)) {
        case Entry::BrandJob:
            emit openBrandJob(BrandJob{info->data.toString(), info->data3.toString(), job->strID});
            break;
        case Entry::WebPage:
            emit openWebPage(job);
            break;
        case Entry::Binding:
            emit openBinding(job);
            break;
        case Entry::Failed:
            tip(info->strErrorMsg);
            break;
        }
    }));
}

void MyJobListModel::add(int row)
{
    // Section 0 is enough, as page type 1 has one section at most.
    const std::shared_ptr<JobVo> job = jobAt(0, row);
    if (!job || m_pageType != 1)
        return;
    // The 1 adds the job; VelmoraJobModel passes 2 to the same call to remove one.
    VelMoraService::editVelmoraJob(job->strID, 1,
                                   serverCall(Wait::overlay(QStringLiteral("添加中...")),
                                              [this, job](const auto &) {
                                                  // The list may have emptied during the call, and
                                                  // first() needs an element. The job is removed by
                                                  // pointer rather than by row, so shifted rows cannot
                                                  // cost another job its place.
                                                  if (!m_sections.isEmpty()) {
                                                      m_sections.first().removeOne(job);
                                                      if (m_sections.first().isEmpty())
                                                          m_sections.removeFirst();
                                                  }
                                                  emit rowsChanged();
                                                  emit added();
                                              })
                                       .whenLeft(QStringLiteral("添加工作"), QStringLiteral("添加工作成功"))
                                       .afterwards([](const ServerReturnInfo &info) {
                                           // The own jobs show the new one, whether or not this list is open.
                                           if (info.bSuccess)
                                               NotificationCenter::defaultCenter().postNotification(
                                                   BrandNotices::kRefreshJob);
                                       }));
}

} // namespace kerav
