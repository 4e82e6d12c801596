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
#include "platform/ResetRegistry.h"
#include "ui/models/WritesInFlight.h"

#include <QHash>
#include <QPointer>
#include <QVariantMap>

namespace kerav {

// Only nSelected changes here; no request goes out until commitVote() reads the marks. A nonzero
// nVoteType lets a tap flip its own option and leaves the others alone. With type 0 the tapped
// option gets 1 and the others 0: with A marked, a tap on B leaves B alone, and a second tap on B
// keeps it.
void MessageDetailModel::markOption(const std::shared_ptr<VoteVo> &vote,
                                    const std::shared_ptr<VoteOptionVo> &option)
{
    // A vote already cast is frozen: its marks now show what was sent.
    if (!vote || !option || vote->bAlreadVote)
        return;
    if (vote->nVoteType != 0) {
        option->nSelected = option->nSelected ? 0 : 1;
    } else {
        // Options are compared by pointer, so the one passed in must come from this vote's own
        // list; an equal copy would clear every mark.
        for (const auto &other : vote->aryVoteOption)
            other->nSelected = other == option ? 1 : 0;
    }
    emit layoutChanged();
}

// Sends the marked options as a list of ids. After success the open thread is read again, while
// the vote's own record is updated in the afterwards step, which holds the vote by shared pointer
// and does not touch the model.
void MessageDetailModel::commitVote(const std::shared_ptr<VoteVo> &vote, bool anonymous)
{
    if (!vote || vote->bAlreadVote)
        return;
    QList<qint64> chosen;
    // Ids go out in option order: with 11, 12 and 13 listed and the last two marked, the list is
    // 12, 13.
    for (const auto &option : vote->aryVoteOption)
        if (option->nSelected)
            chosen << option->nOptionId;
    // With nothing marked the user gets a tip and no request is made.
    if (chosen.isEmpty()) {
        tip(QStringLiteral("请选择投票项"));
        return;
    }
    ServerProvider::operateVote(vote->strID, chosen, anonymous ? 1 : 0,
                                serverCall(Wait::overlay(),
                                           [this](const auto &) {
                                               tip(QStringLiteral("投票成功"));
                                               load();
                                           })
                                    .whenLeft(QStringLiteral("投票"), QStringLiteral("投票成功"))
                                    .afterwards([vote](const ServerReturnInfo &info) {
                                        // Voted marks only once the server has the vote, whatever
                                        // became of the thread.
                                        if (!info.bSuccess)
                                            return;
                                        for (const auto &option : vote->aryVoteOption)
                                            option->bAlreadyVote = option->nSelected != 0;
                                        // From here markOption() and commitVote() both turn this
                                        // record away.
                                        vote->bAlreadVote = true;
                                    }));
}

// The reply is written to the invitation's record only after the server has accepted it, so a
// failed request leaves the join states, the calendar and m_repliesTaken as they were.
void MessageDetailModel::replySchedule(const std::shared_ptr<ScheduleVo> &schedule, int reply,
                                       bool addToCalendar)
{
    if (!schedule || reply < 1 || reply > 3)
        return;
    // Held now because another message may be the current one by the time the answer comes.
    const std::shared_ptr<MessageVo> message = m_current;
    const auto joinCalendar = [schedule, reply, addToCalendar, message] {
        // A decline (2) writes no entry, even when one was asked for. The pointer check makes sure
        // the entry is built from the message that carries this very invitation.
        if (addToCalendar && reply != 2 && message && message->scheduleVo == schedule)
            CalendarEventOperation::joinPhoneAlert(*message);
    };
    // The reply the server has just taken from here is not sent again (the
    // second click of a double click); a calendar entry asked for is written.
    if (m_repliesTaken.value(schedule->strId) == reply) {
        joinCalendar();
        return;
    }
    auto block = serverCall(Wait::overlay(), {})
                     .whenLeft(QStringLiteral("回复日程"), QStringLiteral("回复成功"))
                     .afterwards([self = QPointer<MessageDetailModel>(this), schedule, reply,
                                  joinCalendar](const ServerReturnInfo &info) {
                         // The reply and the calendar entry hold whatever became of the thread.
                         if (!info.bSuccess)
                             return;
                         const auto user = Common::getCurrentUserVo();
                         // Only the current user's own row takes the new reply; with no user, or
                         // no row for them, the list stays as it is.
                         for (const auto &state : schedule->aryUserJoinState)
                             if (user && state->strUserID == user->strUserID)
                                 state->nReply = reply;
                         joinCalendar();
                         // What follows uses the model's members, so it must come after this
                         // check; the steps above need only the captured records.
                         if (!self)
                             return;
                         self->m_repliesTaken.insert(schedule->strId, reply);
                         emit self->layoutChanged();
                     });
    ServerProvider::operateSchedule(schedule->strId, reply, std::move(block));
}

QString MessageDetailModel::drawResultText(const LotteryOptionVo &prize)
{
    if (prize.strLotteryOptionID == QLatin1String("-1"))
        return QStringLiteral("很遗憾，您没有抽中！");
    return QStringLiteral("恭喜你抽中了：%1").arg(prize.strLotteryName);
}

namespace {

// The prizes of the draws answered in this run, by account and lottery id.
QHash<QString, QString> &drawnPrizes()
{
    // Built on first use, so callers reach the map through this function and never meet it before
    // its construction.
    static QHash<QString, QString> prizes;
    return prizes;
}

// Registered during static initialization; the map is emptied when the registry runs this entry.
const ResetRegistry::Entry drawnPrizesReset("MessageDrawnPrizes", [] { drawnPrizes().clear(); });

// The lotteries whose draw is out, by account and id.
constexpr WritesInFlight kDraws{MessageNotices::kLotteryDrawing, WritesInFlight::Tell::BeginAndEnd};

} // namespace

// The lookup key includes the account, so a prize drawn under one account does not mark the same
// lottery for another. A lottery without an entry is left untouched.
void MessageDetailModel::markKnownDraw(LotteryVo &lottery)
{
    const auto known = drawnPrizes().constFind(Common::forAccount(lottery.strLotteryID));
    if (known != drawnPrizes().cend())
        markDrawn(lottery, known.value());
}

// Follows m_current, so the answer can change when another message is expanded, without any draw
// starting or ending.
bool MessageDetailModel::isCurrentDrawOut() const
{
    return m_current && m_current->lotteryVo && kDraws.contains(m_current->lotteryVo->strLotteryID);
}

void MessageDetailModel::markDrawn(LotteryVo &lottery, const QString &prizeID)
{
    lottery.bDrawLottery = true;
    // A draw without a prize is kept as drawn with an empty winning id: "-1" gives an empty id,
    // "7" stays "7".
    lottery.strWinOptionID = prizeID == QLatin1String("-1") ? QString() : prizeID;
}

// Reads the map that draw() posts, so the key names in both places must match. Without a lottery
// key it returns false and leaves the outputs alone; either output pointer may be null.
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

// The answer is used in three places: the open thread reloads and shows the prize, a thread
// already left gets the same text as its notice, and the afterwards step records the outcome
// without needing the model.
void MessageDetailModel::draw(const std::shared_ptr<LotteryVo> &lottery)
{
    if (!lottery || isSending())
        return;
    // Worked out before sending, so the prize is filed under the account that drew even if the
    // account has changed when the answer arrives.
    const QString key = Common::forAccount(lottery->strLotteryID);
    // isSending() looks at the expanded message; this looks at the lottery passed in, which may be
    // out from another thread.
    if (kDraws.contains(lottery->strLotteryID))
        return;
    ServerProvider::drawLotteryAction(
        lottery->strLotteryID,
        kDraws.out(lottery->strLotteryID,
                   serverCall(Wait::sendBehindOwnWaiting(),
                              [this](const std::shared_ptr<ServerReturnInfo> &info) {
                                  load();
                                  if (const auto prize = recordOf<LotteryOptionVo>(info->data))
                                      tip(drawResultText(*prize));
                              })
                       // Left mid-draw, the prize is still told.
                       .whenLeft(QStringLiteral("抽奖"),
                                 [](const ServerReturnInfo &info) {
                                     const auto prize = recordOf<LotteryOptionVo>(info.data);
                                     // An answer without a prize record yields an empty text.
                                     return prize ? drawResultText(*prize) : QString();
                                 })
                       .afterwards([lottery, key](const ServerReturnInfo &info) {
                           const auto prize = recordOf<LotteryOptionVo>(info.data);
                           // Without success and a prize record nothing is marked, so the lottery
                           // stays open to another draw.
                           if (!info.bSuccess || !prize)
                               return;
                           // The draw's record and the lists that show it learn
                           // the outcome, whatever became of the thread.
                           drawnPrizes().insert(key, prize->strLotteryOptionID);
                           // Marked before the notice is posted, so an observing model finds this
                           // record already drawn and marks only other records of the same
                           // lottery.
                           markDrawn(*lottery, prize->strLotteryOptionID);
                           NotificationCenter::defaultCenter().postNotification(
                               MessageNotices::kLotteryDrawn,
                               QVariantMap{{QStringLiteral("lottery"), lottery->strLotteryID},
                                           {QStringLiteral("prize"), prize->strLotteryOptionID}});
                       })));
}

} // namespace kerav
