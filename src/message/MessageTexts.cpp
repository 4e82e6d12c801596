/*
 * Turns message, vote and lottery values into the strings and states the views show, without
 * keeping any state. The functions for votes and lotteries work in pairs: voteShares() computes
 * the percentages that voteResult() prints, and lotteryState() picks the state that
 * lotteryButtonTitle() words. Null entries in the receiver and option lists are tolerated.
 */
#include "message/MessageTexts.h"

#include "core/CommonDate.h"
#include "core/Counts.h"
#include "core/model/LotteryVo.h"
#include "core/model/MessageVo.h"
#include "core/model/VoteOptionVo.h"
#include "core/model/VoteVo.h"

namespace kerav::MessageTexts {

QString groupText(const MessageVo &message)
{
    QString text;
    // Only receivers of type "S" are taken, in list order, and the separator after the last name
    // stays.
    for (const auto &receiver : message.aryReceiverList)
        if (receiver && receiver->strType == QLatin1String("S"))
            text += receiver->strName + QStringLiteral("; ");
    return text;
}

QString receiverLine(const MessageVo &message)
{
    QStringList names;
    for (const auto &receiver : message.aryReceiverList)
        if (receiver)
            names << receiver->strName;
    return QStringLiteral("收件人：") + names.join(QStringLiteral("、"));
}

QString attachmentSize(qint64 bytes)
{
    constexpr qint64 kMega = 1048576;
    // The limit itself still counts as KB: 1048576 bytes show "1024.00 KB", while 1572864 bytes
    // show "1.50 MB" and 1536 bytes "1.50 KB".
    if (bytes <= kMega)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024, 0, 'f', 2);
    return QStringLiteral("%1 MB").arg(double(bytes) / kMega, 0, 'f', 2);
}

QList<int> voteShares(const VoteVo &vote)
{
    QList<qint64> counts;
    qint64 counted = 0;
    for (const auto &option : vote.aryVoteOption) {
        // A null option still adds a 0, so that each share stays at the index of its option.
        counts << (option ? Counts::bounded(option->nCount) : 0);
        counted += counts.last();
    }
    // Counts that add up past the total share what they add up to.
    const qint64 base = vote.nVoteTotal > 0 ? qMax(vote.nVoteTotal, counted) : 0;
    // With a total of 10 and counts of 8 and 12 the base becomes 20 and the shares 40 and 60, so
    // none passes 100. A total of 0 or less gives 0 for each option, whatever the counts say, and
    // also keeps the division from a zero base.
    QList<int> shares;
    for (const qint64 count : counts)
        shares << (base > 0 ? int(count * 100 / base) : 0);
    return shares;
}

QString voteResult(const VoteOptionVo &option, int share)
{
    // The last "%" is followed by no digit, so arg() leaves it as the percent sign.
    return QStringLiteral("%1(%2%)").arg(option.nCount).arg(share);
}

QString voterNames(const VoteOptionVo &option)
{
    // replace() changes its string in place, so it works on a copy and the option keeps its stored
    // form.
    QString names = option.strVoterName;
    return names.replace(QLatin1Char('#'), QLatin1Char(','));
}

QString lotteryDeadline(const LotteryVo &lottery)
{
    const QString date = Common::getDateTimeAndNoSecond(lottery.strEndTime);
    // When the date helper answers nothing, the stored end time is shown as it stands rather than
    // an empty date.
    return QStringLiteral("抽奖截止日期：%1").arg(date.isEmpty() ? lottery.strEndTime : date);
}

LotteryState lotteryState(const LotteryVo &lottery, bool sender)
{
    // The order decides: a sender is Sender even after drawing, and a draw already made shows Won
    // or Lost even when the lottery has expired since.
    if (sender)
        return LotteryState::Sender;
    if (lottery.bDrawLottery)
        return lottery.strWinOptionID.isEmpty() ? LotteryState::Lost : LotteryState::Won;
    return lottery.bExpired ? LotteryState::Expired : LotteryState::Open;
}

QString lotteryButtonTitle(LotteryState state)
{
    switch (state) {
    case LotteryState::Sender:
        return QStringLiteral("你是抽奖发起人");
    case LotteryState::Lost:
        return QStringLiteral("没有抽中奖");
    case LotteryState::Expired:
        return QStringLiteral("该奖已过期");
    case LotteryState::Open:
        return QStringLiteral("抽  奖");
    // Won leaves the switch for the empty string below. Without a default case, a compiler that
    // checks switches over enums can point out a state added later.
    case LotteryState::Won:
        break;
    }
    return QString();
}

QString wonPrizeName(const LotteryVo &lottery)
{
    // Before a draw no name is given, even if an option's id happens to equal strWinOptionID.
    if (!lottery.bDrawLottery)
        return QString();
    for (const auto &option : lottery.aryLotteryOption)
        if (option && option->strLotteryOptionID == lottery.strWinOptionID)
            return option->strLotteryName;
    return QString();
}

} // namespace kerav::MessageTexts
