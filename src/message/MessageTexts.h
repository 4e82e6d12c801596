#pragma once

#include <QList>
#include <QString>

namespace kerav {

class LotteryVo;
class MessageVo;
class VoteOptionVo;
class VoteVo;

// The texts the message views show, decided without views.
namespace MessageTexts {

// The list row's group line: each group among the To receivers, "A; B; ".
QString groupText(const MessageVo &message);
// The collapsed To line: "收件人：A、B、C".
QString receiverLine(const MessageVo &message);
// An attachment's size: "%.2f KB" up to 1 MB, then "%.2f MB".
QString attachmentSize(qint64 bytes);
// Each option's share of the votes in whole percent, in option order, cut
// toward zero (1 and 2 of 3 show 33 and 66). Counts adding up past the total
// are shares of their own sum. All 0 while no vote is cast.
QList<int> voteShares(const VoteVo &vote);
// A vote option's result: its votes and their share, "3(42%)".
QString voteResult(const VoteOptionVo &option, int share);
// The voters, stored "A#B#C", shown "A,B,C".
QString voterNames(const VoteOptionVo &option);
QString lotteryDeadline(const LotteryVo &lottery);

// What a prize draw's result area shows.
enum class LotteryState { Sender, Won, Lost, Expired, Open };
LotteryState lotteryState(const LotteryVo &lottery, bool sender);
// The button's title for the state (empty for Won).
QString lotteryButtonTitle(LotteryState state);
// The name of the prize won, empty when none.
QString wonPrizeName(const LotteryVo &lottery);

} // namespace MessageTexts

} // namespace kerav
