#pragma once

#include "core/model/QuestionSurveyVo.h"
#include "core/model/QuestionVo.h"
#include "ui/models/ServerModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace kerav {

// A questionnaire being answered: the intro page (-1), then one question a
// page. The answers live in the options' checked flags, so moving back and
// forth keeps them; the whole list is submitted at the end.
class SurveyModel : public ServerModel
{
    Q_OBJECT
public:
    explicit SurveyModel(QObject *parent = nullptr);

    void setSurveyID(const QString &id) { m_surveyID = id; }
    QString surveyID() const { return m_surveyID; }
    // Loads the header; the intro page shows once it is in.
    void load();
    std::shared_ptr<QuestionSurveyVo> survey() const { return m_survey; }
    const QList<std::shared_ptr<QuestionVo>> &questions() const { return m_questions; }

    // -1 the intro page, else the question's index.
    int currentIndex() const { return m_index; }
    std::shared_ptr<QuestionVo> currentQuestion() const;
    bool isLastQuestion() const { return m_index >= 0 && m_index + 1 == m_questions.size(); }
    // Options checked on the current question.
    int chosenCount() const;
    // An option of the current question chosen in the linked previous one.
    bool isLocked(int option) const;
    QString leftTitle() const;
    QString rightTitle() const;
    // An option is chosen, and on the last question no submit of the survey
    // is out (isSending(), this screen's or one left before).
    bool canGoOn() const { return chosenCount() > 0 && !(isLastQuestion() && isSending()); }

    // The intro page's start: the questions load the first time.
    void start();
    void previous();
    // On the last question this asks for the confirmation instead.
    void next();
    void tapOption(int option);
    // The form's send: nothing while a submit of the survey is out.
    void submit();

signals:
    // The page or its answers changed.
    void changed();
    void submitConfirmationRequested();
    void completed();

private:
    void loadQuestions();

    QString m_surveyID;
    std::shared_ptr<QuestionSurveyVo> m_survey;
    QList<std::shared_ptr<QuestionVo>> m_questions;
    int m_index = -1;
};

} // namespace kerav
