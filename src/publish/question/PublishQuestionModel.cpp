#include "publish/question/PublishQuestionModel.h"

#include "core/model/PublishVo.h"
#include "net/provider/ServerProviderQuestion.h"
#include "platform/NotificationCenter.h"
#include "publish/share/PublishShareModel.h"
#include "ui/UiNotices.h"

namespace kerav {

PublishQuestionModel::PublishQuestionModel(QObject *parent) : QObject(parent)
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
    if (fitted > minimum && qAbs(fitted - current) > 0.01)
        return fitted;
    return -1;
}

void PublishQuestionModel::publish()
{
    if (m_busy || !canPublish())
        return;
    PublishVo question;
    question.streamTitle = m_title;
    question.streamContent = m_description;
    question.streamComefrom = 2;
    question.isDraft = 0;
    m_busy = true;
    emit busyChanged(true);
    ServerProvider::addQuest(question, guarded(this, [this](std::shared_ptr<ServerReturnInfo> info) {
                                 m_busy = false;
                                 emit busyChanged(false);
                                 if (!info->bSuccess) {
                                     emit tipRequested(info->strErrorMsg);
                                     return;
                                 }
                                 m_published = true;
                                 NotificationCenter::defaultCenter().postNotification(
                                     UiNotices::kRefreshShareList);
                                 emit published();
                             }));
}

} // namespace kerav
