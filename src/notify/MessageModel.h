#pragma once

#include "ui/models/ServerModel.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>

namespace kerav {

class NotifyTypeVo;

// The message centre's rows without views: notices, praise and comments,
// rewards, chats and private messages, three of them with the server's
// unread counts, and when those are asked for. busyChanged tells a count
// load in flight.
class MessageModel : public ServerModel
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // Where a row leads, by its position.
    enum class Target { NotifyList, ChatList, PrivateMessages };

    explicit MessageModel(QObject *parent = nullptr);
    ~MessageModel() override;

    // The clock of the freshness, replaceable for tests.
    static void setClock(Clock clock);

    QList<std::shared_ptr<NotifyTypeVo>> rows() const { return m_rows; }
    std::shared_ptr<NotifyTypeVo> rowAt(int row) const { return m_rows.value(row); }
    // The unread count a row holds, whether it shows it or not.
    QString notifyNum(int row) const;
    static Target targetOf(int row);

    // Loads the counts; from a tab switch not when the last successful load
    // ended at most 15 s ago. Whether it asked.
    bool load(bool fromTabSwitch);
    // The time of the last successful load (null before the first).
    QDateTime lastLoad() const { return m_lastLoad; }

signals:
    void countsChanged();

private:
    QList<std::shared_ptr<NotifyTypeVo>> m_rows;
    QDateTime m_lastLoad;
};

} // namespace kerav
