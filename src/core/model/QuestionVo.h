#pragma once

#include "core/model/QOptionVo.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// One question of a questionnaire with its options.
class QuestionVo
{
public:
    QString strID;
    QString strName;
    QString strDesc;
    QList<std::shared_ptr<QOptionVo>> aryOption;
    // 1 multiple choice; anything else single choice.
    qint32 nMultiple = 0;
    // 1 when linked to the next question.
    qint32 nAssociation = 0;
};

} // namespace kerav
