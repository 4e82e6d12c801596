#pragma once

#include "ui/models/ServerModel.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

class JobVo;

// The brand's own job without views: its two rows (the workbench page and
// the certificate tool) and its removal, which unbinds the brand account
// first.
class VelmoraJobModel : public ServerModel
{
    Q_OBJECT
public:
    VelmoraJobModel(const QString &account, const QString &workbenchURL, const QString &jobID,
                    QObject *parent = nullptr);

    QString jobID() const { return m_jobID; }
    const QList<std::shared_ptr<JobVo>> &rows() const { return m_rows; }

    // Unbinds the account, then removes the job.
    void remove();

signals:
    void removed();

private:
    QString m_jobID;
    QList<std::shared_ptr<JobVo>> m_rows;
};

} // namespace kerav
