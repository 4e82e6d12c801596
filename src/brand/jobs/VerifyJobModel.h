#pragma once

#include "ui/models/ServerModel.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace kerav {

class JobVo;

// Binding the brand account for the job being entered, without views.
class VerifyJobModel : public ServerModel
{
    Q_OBJECT
public:
    explicit VerifyJobModel(const std::shared_ptr<JobVo> &job, QObject *parent = nullptr);

    std::shared_ptr<JobVo> job() const { return m_job; }
    static bool canSubmit(const QString &number, const QString &password);
    // Why the fields cannot be sent, staff number first; empty when they can.
    static QString refusal(const QString &number, const QString &password);

    // Logs in to the brand account with both texts as typed.
    void submit(const QString &number, const QString &password);
    // The other app user the staff number is bound to, from the last reply.
    QString strRepeadUserID;

signals:
    // The staff number belongs to another app user: offer the profile.
    void boundToOther(const QString &userID);
    // Bound: what the job list is told once the screen has gone.
    void bound(const QVariantMap &notification);

private:
    std::shared_ptr<JobVo> m_job;
};

} // namespace kerav
