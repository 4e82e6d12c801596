#pragma once

#include "core/model/DepartmentVo.h"
#include "login/LoginStepViewController.h"
#include "platform/ui/PickerView.h"

#include <QList>

#include <memory>

class QLineEdit;

namespace kerav {

class RegisterCheckMark;
class UserVo;

// Registration, step 2: the company, picked from the server's list on a
// picker that stands where the keyboard would.
class RegisterCompanyViewController : public LoginStepViewController,
                                      public PickerViewDataSource,
                                      public PickerViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kPickerHeight = 216;

    explicit RegisterCompanyViewController(QWidget *parent = nullptr);

    // The record the steps fill in, handed from step to step.
    std::shared_ptr<UserVo> registerVo() const { return m_registerVo; }
    void setRegisterVo(std::shared_ptr<UserVo> record) { m_registerVo = std::move(record); }

    PickerView *departmentPicker() const { return pickerViewDepartment; }

    void textValueChanged();

    int numberOfComponentsInPickerView(PickerView *) override { return 1; }
    int numberOfRowsInComponent(PickerView *, int) override { return int(aryDepartmentList.size()); }
    QString titleForRow(PickerView *, int row, int) override;
    void didSelectRow(PickerView *, int row, int) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<UserVo> m_registerVo;
    // The placeholder {id "0", no name} first, then the server's companies.
    QList<std::shared_ptr<DepartmentVo>> aryDepartmentList;
    QLineEdit *txtCompany = nullptr;
    PickerView *pickerViewDepartment = nullptr;
    RegisterCheckMark *checkMark = nullptr;

    void loadCompanies();
    void layoutPicker();

    QWidget *m_content = nullptr;
};

} // namespace kerav
