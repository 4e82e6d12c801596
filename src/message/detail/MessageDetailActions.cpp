// What the reader does in the expanded message: vote, answer an invitation,
// draw a prize.
#include "message/detail/MessageDetailModel.h"

#include "core/CommonSession.h"
#include "core/model/LotteryOptionVo.h"
#include "core/model/LotteryVo.h"
#include "core/model/MessageVo.h"
#include "core/model/ScheduleVo.h"
#include "core/model/UserVo.h"
#include "core/model/VoteVo.h"
#include "message/MessageNotices.h"
#include "message/calendar/CalendarEventOperation.h"
#include "net/provider/ServerProviderLottery.h"
#include "net/provider/ServerProviderMessage.h"
#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QVariantMap>

namespace kerav {

void MessageDetailModel::markOption(const std::shared_ptr<VoteVo> &vote,
                                    const std::shared_ptr<VoteOptionVo> &option)
{
    if (!vote || !option || vote->bAlreadVote)
        return;
    if (vote->nVoteType != 0) {
        option->nSelected = option->nSelected ? 0 : 1;
    } else {
        for (const auto &other : vote->aryVoteOption)
            other->nSelected = other == option ? 1 : 0;
    }
    emit layoutChanged();
}

void MessageDetailModel::commitVote(const std::shared_ptr<VoteVo> &vote, bool anonymous)
{
    if (!vote || vote->bAlreadVote)
        return;
    QList<qint64> chosen;
    for (const auto &option : vote->aryVoteOption)
        if (option->nSelected)
            chosen << option->nOptionId;
    if (chosen.isEmpty()) {
        tip(QStringLiteral("请选择投票项"));
        return;
    }
    ServerProvider::operateVote(vote->strID, chosen, anonymous ? 1 : 0, busyCall([this, vote](const auto &) {
                                    // Voted marks only once the server has the vote.
                                    for (const auto &option : vote->aryVoteOption)
                                        option->bAlreadyVote = option->nSelected != 0;
                                    vote->bAlreadVote = true;
                                    tip(QStringLiteral("投票成功"));
                                    load();
                                }));
}

void MessageDetailModel::replySchedule(const std::shared_ptr<ScheduleVo> &schedule, int reply,
                                       bool addToCalendar)
{
    if (!schedule || reply < 1 || reply > 3)
        return;
    const std::shared_ptr<MessageVo> message = m_current;
    ServerProvider::operateSchedule(
        schedule->strId, reply, busyCall([this, schedule, reply, addToCalendar, message](const auto &) {
            const auto user = Common::getCurrentUserVo();
            for (const auto &state : schedule->aryUserJoinState)
                if (user && state->strUserID == user->strUserID)
                    state->nReply = reply;
            emit layoutChanged();
            if (addToCalendar && reply != 2 && message && message->scheduleVo == schedule)
                CalendarEventOperation::joinPhoneAlert(*message);
        }));
}

QString MessageDetailModel::drawResultText(const LotteryOptionVo &prize)
{
    if (prize.strLotteryOptionID == QLatin1String("-1"))
        return QStringLiteral("很遗憾，您没有抽中！");
    return QStringLiteral("恭喜你抽中了：%1").arg(prize.strLotteryName);
}

void MessageDetailModel::markDrawn(LotteryVo &lottery, const QString &prizeID)
{
    lottery.bDrawLottery = true;
    lottery.strWinOptionID = prizeID == QLatin1String("-1") ? QString() : prizeID;
}

bool MessageDetailModel::drawnOf(const QVariant &notice, QString *lotteryID, QString *prizeID)
{
    const QVariantMap values = notice.toMap();
    if (!values.contains(QStringLiteral("lottery")))
        return false;
    if (lotteryID)
        *lotteryID = values.value(QStringLiteral("lottery")).toString();
    if (prizeID)
        *prizeID = values.value(QStringLiteral("prize")).toString();
    return true;
}

void MessageDetailModel::draw(const std::shared_ptr<LotteryVo> &lottery)
{
    if (!lottery || m_drawing)
        return;
    m_drawing = true;
    emit drawingChanged(true);
    const QPointer<MessageDetailModel> self(this);
    ServerProvider::drawLotteryAction(
        lottery->strLotteryID, tipCall([this](const std::shared_ptr<ServerReturnInfo> &info) {
                                   load();
                                   if (const auto prize = recordOf<LotteryOptionVo>(info->data))
                                       tip(drawResultText(*prize));
                               })
                                   // Left mid-draw, the prize is still told.
                                   .sayingWhenLeft([](const ServerReturnInfo &info) {
                                       const auto prize = recordOf<LotteryOptionVo>(info.data);
                                       return prize ? drawResultText(*prize) : QString();
                                   })
                                   .afterwards([self, lottery](const ServerReturnInfo &info) {
                                       if (self) {
                                           self->m_drawing = false;
                                           emit self->drawingChanged(false);
                                       }
                                       const auto prize = recordOf<LotteryOptionVo>(info.data);
                                       if (!info.bSuccess || !prize)
                                           return;
                                       // The draw's record and the lists that show it learn
                                       // the outcome, whatever became of the thread.
                                       markDrawn(*lottery, prize->strLotteryOptionID);
                                       NotificationCenter::defaultCenter().postNotification(
                                           MessageNotices::kLotteryDrawn,
                                           QVariantMap{{QStringLiteral("lottery"), lottery->strLotteryID},
                                                       {QStringLiteral("prize"), prize->strLotteryOptionID}});
                                   }));
}

} // namespace kerav
