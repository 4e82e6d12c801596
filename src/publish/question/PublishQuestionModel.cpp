/*
 * Holds the question being typed, announces each change through changed() and sends the question
 * on request. The state of sending is kept by the base class: publish() asks it whether a send is
 * under way and passes the result of beginPublish() on to the server call.
 */
#include "publish/question/PublishQuestionModel.h"

#include "core/Html.h"
#include "core/model/PublishVo.h"
#include "net/provider/ServerProviderQuestion.h"

namespace kerav {

PublishQuestionModel::PublishQuestionModel(QObject *parent) : ComposerModel(Kind::Question, parent)
{}

void PublishQuestionModel::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void PublishQuestionModel::setDescription(const QString &description)
{
    m_description = description;
    emit changed();
}

double PublishQuestionModel::grownHeight(double fitted, double current, double minimum)
{
    // With a minimum of 200 and a current height of 240, a fitted 260 answers 260, while 180
    // answers -1 and so leaves 240.
    if (fitted > minimum && qAbs(fitted - current) > 0.01)
        return fitted;
    return -1;
}

void PublishQuestionModel::publish()
{
    if (isSending() || !canPublish())
        return;
    PublishVo question;
    question.streamTitle = m_title;
    // Readers show the description as HTML: what was typed is text there.
    question.streamContent = Html::typed(m_description);
    question.streamComefrom = 2;
    question.isDraft = 0;
    ServerProvider::addQuest(question, beginPublish());
}

} // namespace kerav
