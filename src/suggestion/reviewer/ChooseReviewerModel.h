#pragma once

#include "core/model/UserVo.h"
#include "ui/models/ServerModel.h"

#include <QList>

#include <memory>

namespace kerav {

// The reviewer search by real name without views. Only the reply for the
// text last searched is taken; a failure keeps the results.
class ChooseReviewerModel : public ServerModel
{
    Q_OBJECT
public:
    explicit ChooseReviewerModel(QObject *parent = nullptr);

    const QList<std::shared_ptr<UserVo>> &results() const { return m_results; }
    QString searchText() const { return m_text; }
    // A changed text searches at once; an empty one sends nothing.
    void setSearchText(const QString &text);

signals:
    void resultsChanged();

private:
    QString m_text;
    QList<std::shared_ptr<UserVo>> m_results;
    quint64 m_serial = 0;
};

} // namespace kerav
