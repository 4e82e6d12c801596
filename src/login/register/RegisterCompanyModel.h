#pragma once

#include "core/model/DepartmentVo.h"
#include "login/register/RegisterStepModel.h"

#include <QList>

namespace kerav {

// Registration, step 2: the server's companies to pick from, and the picked
// one put in the record.
class RegisterCompanyModel : public RegisterStepModel
{
    Q_OBJECT
public:
    explicit RegisterCompanyModel(QObject *parent = nullptr);

    // The placeholder {id "0", no name} first, then the server's companies.
    const QList<std::shared_ptr<DepartmentVo>> &companies() const { return m_companies; }
    QString nameAt(int row) const;
    // What the field shows for a picked row: the placeholder shows nothing.
    QString shownAt(int row) const;

    // The placeholder, then the server's list appended (a failure tipped).
    void load();
    // Puts the row's company in the record; false for no record or no row.
    bool choose(int row);

signals:
    void companiesChanged();

private:
    QList<std::shared_ptr<DepartmentVo>> m_companies;
};

} // namespace kerav
