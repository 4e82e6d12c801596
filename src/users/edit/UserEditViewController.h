#pragma once

#include "core/model/DepartmentVo.h"
#include "ui/pickers/CustomDatePicker.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/screens/CommonViewController.h"

#include <QList>

#include <memory>

class QPlainTextEdit;

namespace kerav {

class Button;
class ImageView;
class Label;
class UserEditModel;
class UserEditVo;

// Changes one field of one's own profile: a text, the gender, the birthday
// or the company. On success the row, the current user and every observer
// of "RefreshUserDetail" learn the new value and the screen closes.
class UserEditViewController : public CommonViewController,
                               public CustomDatePickerDelegate,
                               public CustomPickerDelegate
{
    Q_OBJECT
public:
    explicit UserEditViewController(QWidget *parent = nullptr);
    ~UserEditViewController() override;

    // The settings row to edit, set before the screen loads.
    std::shared_ptr<UserEditVo> menuVo() const;
    void setMenuVo(std::shared_ptr<UserEditVo> row);
    UserEditModel *model() const { return m_model; }
    void setText(const QString &text);
    void righBarClick() override;
    // 取消 (and Escape): asks before dropping a typed change not sent.
    void backForePage() override;
    // The chosen label and code for the gender and company; empty otherwise.
    void commitUserInfo(const QString &chosenValue = QString(), const QString &chosenValueID = QString());
    void selectGenderAction(Button *sender);
    void doneDatePickerButtonClick(CustomDatePicker *picker) override;
    void donePickerButtonClick(CustomPicker *picker) override;
    int numberOfComponentsInPickerView(PickerView *pickerView) override { return 1; }
    int numberOfRowsInComponent(PickerView *pickerView, int component) override;
    QString titleForRow(PickerView *pickerView, int row, int component) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    UserEditModel *m_model = nullptr;
    std::shared_ptr<UserEditVo> m_menuVo;
    qint64 nMaxLength = 0;
    QList<std::shared_ptr<DepartmentVo>> aryDepartment;
    QPlainTextEdit *textViewInput = nullptr;
    // The field's text as it opened.
    QString m_openedText;
    Label *lblTextNum = nullptr;
    QWidget *viewGenderContainer = nullptr;
    Button *btnGenderMale = nullptr;
    Button *btnGenderFemale = nullptr;
    ImageView *imgViewGenderSelected = nullptr;
    CustomDatePicker *pickerDate = nullptr;
    CustomPicker *pickerDepartment = nullptr;

    void buildTextArea();
    void buildGenderArea();
    void textViewDidChange();
    void updateDoneButton();

    bool m_changing = false;
};

} // namespace kerav
