#pragma once

#include <QString>

namespace kerav {

// The head of a questionnaire.
class QuestionSurveyVo
{
public:
    QString strID;
    QString strName;
    QString strDesc;
    // The most options one multiple-choice question may have chosen (3 when
    // the server gives none).
    qint32 nSelectLimited = 0;
    // The questionnaire's type as the server gives it.
    QString strState;
};

} // namespace kerav
