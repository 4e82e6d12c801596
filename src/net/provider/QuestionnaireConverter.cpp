#include "net/provider/QuestionnaireConverter.h"

#include "core/Common.h"
#include "net/ReplyValue.h"

#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

QJsonValue member(const QJsonObject &obj, const char *key)
{
    return obj.value(QLatin1String(key));
}

} // namespace

std::shared_ptr<QuestionSurveyVo> getQuestionSurveyByJSON(const QJsonValue &value)
{
    const QJsonObject obj = value.toObject();
    auto vo = std::make_shared<QuestionSurveyVo>();
    vo->strID = ReplyValue::numberText(member(obj, "id"));
    vo->strName = ReplyValue::text(member(obj, "tableName"));
    vo->strDesc = ReplyValue::text(member(obj, "tableDesc"));
    vo->nSelectLimited = qint32(ReplyValue::integer(member(obj, "optionLimit"), 3));
    vo->strState = ReplyValue::text(member(obj, "tableType"));
    return vo;
}

QuestionList getQuestionListByJSONArray(const QJsonValue &value)
{
    QuestionList list;
    for (const QJsonValue &item : value.toArray()) {
        const QJsonObject obj = item.toObject();
        auto vo = std::make_shared<QuestionVo>();
        vo->strID = ReplyValue::numberText(member(obj, "id"));
        vo->strName = ReplyValue::text(member(obj, "name"));
        vo->strDesc = ReplyValue::text(member(obj, "fieldDesc"));
        vo->nMultiple = qint32(ReplyValue::integer(member(obj, "multiple")));
        vo->nAssociation = qint32(ReplyValue::integer(member(obj, "association")));
        for (const QJsonValue &optionItem : member(obj, "optionList").toArray()) {
            const QJsonObject optionObj = optionItem.toObject();
            auto option = std::make_shared<QOptionVo>();
            option->strID = ReplyValue::numberText(member(optionObj, "key"));
            option->strName = ReplyValue::text(member(optionObj, "value"));
            option->bChecked = false;
            vo->aryOption.append(option);
        }
        list.append(vo);
    }
    return list;
}

QJsonArray surveyAnswerArray(const QuestionList &questions)
{
    QJsonArray answers;
    for (const auto &question : questions) {
        QJsonArray chosen;
        for (const auto &option : question->aryOption) {
            if (option->bChecked) {
                chosen.append(QJsonObject{{QStringLiteral("key"), Common::checkStrValue(option->strID)},
                                          {QStringLiteral("value"), Common::checkStrValue(option->strName)}});
            }
        }
        answers.append(QJsonObject{{QStringLiteral("id"), Common::checkStrValue(question->strID)},
                                   {QStringLiteral("optionList"), chosen}});
    }
    return answers;
}

} // namespace kerav::ServerProvider
