#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class JobVo;

// The user's jobs (page type 0) or the jobs still open to the user (page
// type 1), without views: the sections, the add row, entering a job and
// adding one. The own list reloads on the two brand notifications.
class MyJobListModel : public ServerModel
{
    Q_OBJECT
public:
    // The id of the local add row.
    static constexpr auto kAddRowID = "0";
    // The name of the brand's own job.
    static QString brandJobName() { return QStringLiteral("驰悦家"); }

    // Where entering a job leads: a failed call (the network) is said and
    // leads nowhere; only an account the server calls unbound binds.
    enum class Entry { BrandJob, WebPage, Binding, Failed };
    // What the brand job screen is given.
    struct BrandJob
    {
        QString account;
        QString workbenchURL;
        QString jobID;
    };

    explicit MyJobListModel(int pageType, QObject *parent = nullptr);
    ~MyJobListModel() override;

    int pageType() const { return m_pageType; }
    QString title() const;
    const QList<QList<std::shared_ptr<JobVo>>> &sections() const { return m_sections; }
    std::shared_ptr<JobVo> jobAt(int section, int row) const;
    bool showsNoData() const { return m_noData; }

    void load();
    // Enters a job of the own list: asks whether the brand account is
    // bound and announces where it leads.
    void enter(const std::shared_ptr<JobVo> &job);
    static Entry entryFor(const JobVo &job, const ServerReturnInfo &verify);
    // Adds the job of the first section's row (page type 1).
    void add(int row);

signals:
    void rowsChanged();
    void openBrandJob(const MyJobListModel::BrandJob &job);
    void openWebPage(const std::shared_ptr<JobVo> &job);
    void openBinding(const std::shared_ptr<JobVo> &job);
    void added();

private:
    void loaded(const ServerReturnInfo &info);

    int m_pageType = 0;
    QList<QList<std::shared_ptr<JobVo>>> m_sections;
    bool m_noData = false;
};

} // namespace kerav
