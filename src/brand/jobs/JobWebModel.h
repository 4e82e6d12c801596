#pragma once

#include "ui/models/ServerModel.h"

#include <QUrl>

#include <memory>

namespace kerav {

class JobVo;

// One job's web page without views: its address, and the removal of an
// outside job (flag 0), which the workbench (flag 1) does not offer.
class JobWebModel : public ServerModel
{
    Q_OBJECT
public:
    JobWebModel(const std::shared_ptr<JobVo> &job, int nFlag, QObject *parent = nullptr);

    std::shared_ptr<JobVo> job() const { return m_job; }
    int flag() const { return m_flag; }
    bool canRemove() const { return m_flag == 0; }
    // The page to load; empty when the job's address is not one to follow.
    QUrl pageUrl() const;

    // Removes the job; the own list is read again.
    void remove();

signals:
    void removed();

private:
    std::shared_ptr<JobVo> m_job;
    int m_flag = 0;
};

} // namespace kerav
