#include "notify/MessageModel.h"

#include "notify/NotifyMainType.h"
#include "notify/NotifyService.h"
#include "notify/NotifyTypeVo.h"
#include "platform/ResetRegistry.h"

#include <QStringList>

namespace kerav {

namespace {

struct NoticeClock
{
    MessageModel::Clock clock;
};

NoticeClock &noticeClock()
{
    static NoticeClock instance;
    return instance;
}

const ResetRegistry::Entry messageModelReset("MessageModel", [] { noticeClock() = {}; });

QDateTime now()
{
    return noticeClock().clock ? noticeClock().clock() : QDateTime::currentDateTimeUtc();
}

constexpr qint64 kFreshMs = 15000;

std::shared_ptr<NotifyTypeVo> row(qint64 type, const QString &name, const QString &image)
{
    auto vo = std::make_shared<NotifyTypeVo>();
    vo->notifyMainType = type;
    vo->strNotifyTypeName = name;
    vo->strNoticeImage = image;
    vo->strNotifyNum = QStringLiteral("");
    return vo;
}

} // namespace

MessageModel::MessageModel(QObject *parent)
    : ServerModel(parent),
      m_rows{
          row(NotifyMainTypeNotice, QStringLiteral("通知"), QStringLiteral("menu_notify")),
          row(NotifyMainTypeComment, QStringLiteral("赞与评论"), QStringLiteral("menu_comment")),
          row(NotifyMainTypeReward, QStringLiteral("打赏"), QStringLiteral("menu_reward")),
          row(NotifyMainTypeChat, QStringLiteral("聊天"), QStringLiteral("menu_chat")),
          row(NotifyMainTypePrivateMessage, QStringLiteral("私信"), QStringLiteral("menu_private_msg")),
      }
{}

MessageModel::~MessageModel() = default;

void MessageModel::setClock(Clock clock)
{
    noticeClock().clock = std::move(clock);
}

QString MessageModel::notifyNum(int row) const
{
    const auto entry = m_rows.value(row);
    return entry ? entry->strNotifyNum : QString();
}

MessageModel::Target MessageModel::targetOf(int row)
{
    // The choice goes by position, not by category.
    if (row == 3)
        return Target::ChatList;
    if (row == 4)
        return Target::PrivateMessages;
    return Target::NotifyList;
}

bool MessageModel::load(bool fromTabSwitch)
{
    if (fromTabSwitch && m_lastLoad.isValid() && m_lastLoad.msecsTo(now()) <= kFreshMs)
        return false;
    NotifyService::getAllNotifyTypeUnreadNum(
        serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            if (!info->bSuccess)
                return;
            m_lastLoad = now();
            const QStringList counts = info->data.toStringList();
            // Element 0 is the total, which no row shows.
            if (counts.size() == 5 && m_rows.size() == 5) {
                m_rows[0]->strNotifyNum = counts.at(1);
                m_rows[1]->strNotifyNum = counts.at(2);
                m_rows[2]->strNotifyNum = counts.at(3);
                m_rows[4]->strNotifyNum = counts.at(4);
            }
            emit countsChanged();
        }));
    return true;
}

} // namespace kerav
