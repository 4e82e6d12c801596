/*
 * Translates questionnaires between the server's JSON and the shared value objects, in both
 * directions. Two readers build the head and the questions with their options, and
 * surveyAnswerArray turns the same question objects back into JSON. The bChecked flags set on the
 * options in between decide what the answers contain.
 */
#include "net/provider/QuestionnaireConverter.h"

#include "core/CommonText.h"
#include "net/ReplyFields.h"

#include <QJsonObject>

namespace kerav::ServerProvider {

std::shared_ptr<QuestionSurveyVo> getQuestionSurveyByJSON(const QJsonValue &value)
{
    // toObject() turns null or any other non-object into an empty object, so the caller gets a
    // non-null head whatever the value was.
    const ReplyFields in(value.toObject());
    auto vo = std::make_shared<QuestionSurveyVo>();
    vo->strID = in.id("id");
    vo->strName = in.text("tableName");
    vo->strDesc = in.text("tableDesc");
    vo->nSelectLimited = qint32(in.integer("optionLimit", 3));
    vo->strState = in.text("tableType");
    return vo;
}

QuestionList getQuestionListByJSONArray(const QJsonValue &value)
{
    QuestionList list;
    // A value that is not an array loops zero times and gives an empty list.
    for (const QJsonValue &item : value.toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<QuestionVo>();
        vo->strID = in.id("id");
        vo->strName = in.text("name");
        vo->strDesc = in.text("fieldDesc");
        vo->nMultiple = qint32(in.integer("multiple"));
        vo->nAssociation = qint32(in.integer("association"));
        for (const QJsonValue &optionItem : in.value("optionList").toArray()) {
            const ReplyFields choice(optionItem.toObject());
            auto option = std::make_shared<QOptionVo>();
            option->strID = choice.id("key");
            option->strName = choice.text("value");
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
            // With options A, B and C and only B checked, chosen holds the single entry for B.
            if (option->bChecked) {
                chosen.append(QJsonObject{{QStringLiteral("key"), Common::checkStrValue(option->strID)},
                                          {QStringLiteral("value"), Common::checkStrValue(option->strName)}});
            }
        }
        // Appended outside the option loop, so three questions with one answered still give three
        // entries, in question order.
        answers.append(QJsonObject{{QStringLiteral("id"), Common::checkStrValue(question->strID)},
                                   {QStringLiteral("optionList"), chosen}});
    }
    return answers;
}

} // namespace kerav::ServerProvider
