#pragma once

#include "login/LoginStepViewController.h"
#include "platform/ui/PickerView.h"

#include <QPointer>

#include <memory>

class QLineEdit;

namespace kerav {

class RegisterCheckMark;
class RegisterCompanyModel;
class RegisterPhoneViewController;
class UserVo;

// Registration, step 2: the company, picked from its model's list on a
// picker that stands where the keyboard would. It keeps its next step, so
// a number typed there is still there after a step back and forward again.
class RegisterCompanyViewController : public LoginStepViewController,
                                      public PickerViewDataSource,
                                      public PickerViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kPickerHeight = 216;

    explicit RegisterCompanyViewController(QWidget *parent = nullptr);
    ~RegisterCompanyViewController() override;

    // The record the steps fill in, handed from step to step.
    std::shared_ptr<UserVo> registerVo() const;
    void setRegisterVo(std::shared_ptr<UserVo> record);

    PickerView *departmentPicker() const { return pickerViewDepartment; }

    void textValueChanged();

    int numberOfComponentsInPickerView(PickerView *) override { return 1; }
    int numberOfRowsInComponent(PickerView *, int) override;
    QString titleForRow(PickerView *, int row, int) override;
    void didSelectRow(PickerView *, int row, int) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    RegisterCompanyModel *m_model = nullptr;
    QLineEdit *txtCompany = nullptr;
    PickerView *pickerViewDepartment = nullptr;
    RegisterCheckMark *checkMark = nullptr;

    void layoutPicker();

    QWidget *m_content = nullptr;
    QPointer<RegisterPhoneViewController> m_phone;
};

} // namespace kerav
