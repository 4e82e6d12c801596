#pragma once

#include "message/survey/SurveyModel.h"
#include "ui/screens/QNavigationViewController.h"

class QPushButton;

namespace kerav {

class Label;
class ScrollView;
class SurveyCell;

// A questionnaire: the intro page with its start button, then one question
// a page with its options, "上一题" / "下一题", and a confirmed submission
// on the last page. Leaving asks first and drops the answers.
class SurveyViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit SurveyViewController(QWidget *parent = nullptr);

    // Set before the screen is shown.
    void setStrSurveyID(const QString &surveyID) { m_strSurveyID = surveyID; }
    QString strSurveyID() const { return m_strSurveyID; }
    SurveyModel *model() const { return m_model; }

    void backButtonClicked() override;

    QPushButton *startButton() const { return btnStart; }
    Label *surveyTitle() const { return lblSurveyTitle; }
    Label *questionNumber() const { return lblQNum; }
    QPushButton *previousButton() const { return btnPrevious; }
    QPushButton *nextButton() const { return btnNext; }

protected:
    void viewDidLoad() override;

private:
    QString m_strSurveyID;
    ScrollView *scrollViewSurvey = nullptr;
    Label *lblSurveyTitle = nullptr;
    Label *lblSurveyDesc = nullptr;
    QPushButton *btnStart = nullptr;
    Label *lblQNum = nullptr;
    Label *lblQDesc = nullptr;
    Label *lblQName = nullptr;
    QWidget *tableViewOption = nullptr;
    QPushButton *btnPrevious = nullptr;
    QPushButton *btnNext = nullptr;

    void initView();
    void refreshView();
    void confirmSubmit();
    QPushButton *makeButton(const QString &title, const char *name);

    SurveyModel *m_model;
    QList<SurveyCell *> m_cells;
};

} // namespace kerav
