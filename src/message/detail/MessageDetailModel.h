#pragma once

#include "net/ServerReturnInfo.h"
#include "ui/models/ServerModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace kerav {

class LotteryOptionVo;
class LotteryVo;
class MessageVo;
class ScheduleVo;
class VoteOptionVo;
class VoteVo;

// A message in its thread, without views: the thread by the message's kind,
// which message is expanded, star and delete, and what the reader does in
// the expanded message: vote, answer an invitation (into the calendar when
// asked), draw a prize.
class MessageDetailModel : public ServerModel
{
    Q_OBJECT
public:
    explicit MessageDetailModel(QObject *parent = nullptr);
    ~MessageDetailModel() override;

    // The row the list opened (its own record: its unread mark is cleared
    // once the thread has come).
    void setMessage(const std::shared_ptr<MessageVo> &message);
    std::shared_ptr<MessageVo> current() const { return m_current; }
    QList<std::shared_ptr<MessageVo>> thread() const { return m_thread; }
    // A notice has no star, reply, forward or delete.
    bool isNotice() const;
    // False once the thread came back empty (the message is gone).
    bool actionsEnabled() const { return m_actionsEnabled; }
    bool isLoaded() const { return m_loaded; }

    // "N": the message alone, no request; "D": the message by its id;
    // others: the whole thread.
    void load();
    // Another message of the thread becomes the expanded one.
    void makeCurrent(const std::shared_ptr<MessageVo> &message);

    void toggleStar();
    // After the user confirmed.
    void deleteCurrent();

    // The message was sent by the current user.
    static bool isSender(const MessageVo &message);

    // Vote: a tap on an option's mark; a single-choice vote keeps one.
    void markOption(const std::shared_ptr<VoteVo> &vote, const std::shared_ptr<VoteOptionVo> &option);
    void commitVote(const std::shared_ptr<VoteVo> &vote, bool anonymous);
    // Invitation: 1 join, 2 decline, 3 undecided; the calendar entry is
    // written once the server has the reply. The reply the server took last
    // from this thread is not sent again.
    void replySchedule(const std::shared_ptr<ScheduleVo> &schedule, int reply, bool addToCalendar);
    // Prize draw, the thread's one send: isSending() while it is out, or
    // while a draw of the message shown sent from a thread left before is,
    // and a tap meanwhile draws nothing. No overlay covers it: the screen
    // turns its disk on sendingChanged. Its outcome is told and marked on
    // the draw's record even if the thread has gone, and posted as
    // MessageNotices::kLotteryDrawn.
    void draw(const std::shared_ptr<LotteryVo> &lottery);
    // What a draw's answer says.
    static QString drawResultText(const LotteryOptionVo &prize);
    // Marks the record drawn with the prize ("-1": none won).
    static void markDrawn(LotteryVo &lottery, const QString &prizeID);
    // The notice's lottery id and prize id.
    static bool drawnOf(const QVariant &notice, QString *lotteryID, QString *prizeID);
    // Marks the record with a draw answered in this run, if there was one:
    // a thread read again shows the prize won, whatever the server's copy
    // says meanwhile.
    static void markKnownDraw(LotteryVo &lottery);

signals:
    // The thread or the expanded message changed: build the stack again.
    void threadChanged();
    // The expanded message changed in place: lay it out again.
    void layoutChanged();
    void starChanged(bool starred);
    void actionsEnabledChanged(bool enabled);
    // The list's row was read here.
    void readMarked(const std::shared_ptr<MessageVo> &message);
    void deleted(const std::shared_ptr<MessageVo> &message);

private:
    void loaded(const QList<std::shared_ptr<MessageVo>> &thread);

    std::shared_ptr<MessageVo> m_current;
    QList<std::shared_ptr<MessageVo>> m_thread;
    bool m_actionsEnabled = true;
    bool m_loaded = false;
    // A draw of the message shown is out, sent from any thread.
    bool isCurrentDrawOut() const;
    bool m_starring = false;
    // The reply each invitation's server took last from here, by its id.
    QHash<QString, int> m_repliesTaken;
};

} // namespace kerav
