#pragma once

#include "core/model/UserVo.h"

#include <QList>
#include <QObject>

#include <memory>

namespace kerav {

// The reviewer search by real name without views. Only the reply for the
// text last searched is taken; a failure keeps the results.
class ChooseReviewerModel : public QObject
{
    Q_OBJECT
public:
    explicit ChooseReviewerModel(QObject *parent = nullptr);

    const QList<std::shared_ptr<UserVo>> &results() const { return m_results; }
    QString searchText() const { return m_text; }
    // A changed text searches at once; an empty one sends nothing.
    void setSearchText(const QString &text);

signals:
    void busyChanged(bool busy);
    void resultsChanged();
    void tipRequested(const QString &text);

private:
    QString m_text;
    QList<std::shared_ptr<UserVo>> m_results;
    quint64 m_serial = 0;
    int m_pending = 0;
};

} // namespace kerav
