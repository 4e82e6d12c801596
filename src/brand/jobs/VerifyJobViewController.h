#pragma once

#include "ui/screens/CommonViewController.h"

#include <memory>

class QLineEdit;

namespace kerav {

class JobVo;
class Label;
class VerifyJobModel;

// Binds the brand staff number and password before a job is entered. It
// stands at the root of a presented stack; once bound it goes and then tells
// the job list.
class VerifyJobViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit VerifyJobViewController(const std::shared_ptr<JobVo> &job, QWidget *parent = nullptr);

    VerifyJobModel *model() const { return m_model; }

    QLineEdit *numberField() const { return txtNumber; }
    QLineEdit *passwordField() const { return txtPassword; }

    void cancel();
    void righBarClick() override;
    // 取消 (and Escape): asks before dropping what was typed.
    void backForePage() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Label *lblVerifyTip = nullptr;
    QWidget *viewFieldContainer = nullptr;
    Label *lblNumber = nullptr;
    Label *lblPassword = nullptr;
    QLineEdit *txtNumber = nullptr;
    QLineEdit *txtPassword = nullptr;
    QWidget *viewLine = nullptr;

    void fieldsChanged();
    void offerProfile(const QString &userID);

    VerifyJobModel *m_model = nullptr;
};

} // namespace kerav
