/*
 * Keeps the reminds of one category and turns the user's actions on them into server calls. Pages
 * arrive through the PagedList, whose fetch callback asks NotifyService. Reads and deletes go out
 * through serverCall, whose reply handler changes the shared NotifyVo objects or the list, and
 * refreshTypes then has the unread counts loaded again. Read marks are announced by rowsChanged,
 * and m_changed remembers that a change was sent.
 */
#include "notify/NotifyListModel.h"

#include "notify/NotifyMainType.h"
#include "notify/NotifyNotices.h"
#include "notify/NotifyService.h"
#include "notify/NotifyVo.h"
#include "platform/NotificationCenter.h"
#include "ui/lists/PagedList.h"

namespace kerav {

namespace {

// The types' unread counts follow a change, whether or not the list is still open.
void refreshTypes(const ServerReturnInfo &info)
{
    // A failed call leaves the counts as they were, so it posts nothing.
    if (info.bSuccess)
        NotificationCenter::defaultCenter().postNotification(NotifyNotices::kRefreshNotifyTypeList);
}

} // namespace

NotifyListModel::NotifyListModel(qint64 mainType, QObject *parent)
    : ServerModel(parent), m_mainType(mainType), m_list(new PagedList(PagedList::TotalCount, this))
{
    m_list->setRecordType<NotifyVo>();
    m_list->setKeepsRecordsOnEmptyPage(true);
    // The callback reads m_mainType at each fetch, not here, so a setMainType after construction
    // still counts if it precedes the first load.
    m_list->setFetch([this](int page, ServerResultBlock result) {
        NotifyService::getNotifyListByType(m_mainType, page, std::move(result));
    });
}

NotifyListModel::~NotifyListModel() = default;

QString NotifyListModel::titleFor(qint64 mainType)
{
    switch (mainType) {
    case NotifyMainTypeNotice:
        return QStringLiteral("通知");
    case NotifyMainTypeComment:
        return QStringLiteral("赞与评论");
    case NotifyMainTypeReward:
        return QStringLiteral("打赏");
    case NotifyMainTypePrivateMessage:
        return QStringLiteral("私信");
    // Guessing (45) and chat (0) end up here too, so the texts built on the title then lack a
    // category name.
    default:
        return QString();
    }
}

QString NotifyListModel::emptyText() const
{
    return QStringLiteral("还没有收到%1").arg(title());
}

QString NotifyListModel::deleteAllQuestion() const
{
    return QStringLiteral("确定删除全部%1？").arg(title());
}

NotifyListModel::Target NotifyListModel::targetOf(const NotifyVo &notify)
{
    // Sub-types come before the main type.
    const qint64 sub = notify.notifySubType;
    // Sub-type 35 leads to ShareAnswer whatever the main type is. The main type decides only
    // outside 30 to 43, so main type 45 with sub-type 0 gives MyLottery.
    if (sub == 30 || sub == 31)
        return Target::ShareComment;
    if (sub == 32 || sub == 42 || sub == 43)
        return Target::ShareDetail;
    if (sub >= 33 && sub <= 38)
        return Target::ShareAnswer;
    if (sub == 40)
        return Target::SuggestionDetail;
    if (sub == 39)
        return Target::UserProfile;
    if (sub == 41)
        return Target::PointsDetail;
    if (notify.notifyMainType == NotifyMainTypeGuessing)
        return Target::MyLottery;
    return Target::None;
}

QList<std::shared_ptr<NotifyVo>> NotifyListModel::notifies() const
{
    return m_list->records<NotifyVo>();
}

std::shared_ptr<NotifyVo> NotifyListModel::notifyAt(int row) const
{
    return m_list->recordAt<NotifyVo>(row);
}

void NotifyListModel::load(bool reload)
{
    if (reload)
        m_list->refresh();
    else
        m_list->loadMore();
}

void NotifyListModel::setReadState(const std::shared_ptr<NotifyVo> &notify, qint64 state)
{
    if (!notify)
        return;
    if (state != 0) {
        // The server would take it as read: the row alone shows unread.
        notify->nReadState = state;
        emit rowsChanged();
        return;
    }
    // Set when the call goes out, not when it succeeds, so a failed call counts as a change as
    // well.
    m_changed = true;
    // The handler holds its own reference to the remind, so the object lives until the reply even
    // if the list was reloaded meanwhile.
    NotifyService::setNoticeToReadOrNot(notify->strID, state,
                                        serverCall(Wait::overlay(),
                                                   [this, notify, state](const auto &) {
                                                       notify->nReadState = state;
                                                       emit rowsChanged();
                                                   })
                                            .whenLeft(QStringLiteral("标记已读"), nothingToTell)
                                            .afterwards(refreshTypes));
}

void NotifyListModel::toggleRead(const std::shared_ptr<NotifyVo> &notify)
{
    // Any state but 0 counts as unread here: 1 becomes 0 and is sent, 0 becomes 1 and stays local.
    if (notify)
        setReadState(notify, notify->nReadState == 0 ? 1 : 0);
}

void NotifyListModel::remove(const std::shared_ptr<NotifyVo> &notify)
{
    if (!notify)
        return;
    m_changed = true;
    NotifyService::deleteNoticeByID(
        notify->strID,
        serverCall(Wait::overlay(),
                   [this, notify](const auto &) {
                       // Matches by pointer, not by strID, so the caller must pass the object the
                       // list holds; an equal copy would remove nothing.
                       m_list->removeRecords<NotifyVo>(
                           [&notify](const std::shared_ptr<NotifyVo> &n) { return n == notify; });
                   })
            .whenLeft(QStringLiteral("删除"), QStringLiteral("删除成功"))
            .afterwards(refreshTypes));
}

void NotifyListModel::markAllRead()
{
    m_changed = true;
    NotifyService::setNoticeToReadByType(m_mainType,
                                         serverCall(Wait::overlay(),
                                                    [this](const auto &) {
                                                        // notifies() is read when the reply comes, so pages
                                                        // loaded during the wait are marked too. It returns
                                                        // a copy of the list, but the pointers in it lead to
                                                        // the shared records.
                                                        for (const auto &notify : notifies())
                                                            notify->nReadState = 0;
                                                        emit rowsChanged();
                                                    })
                                             .whenLeft(QStringLiteral("全部标记已读"), nothingToTell)
                                             .afterwards(refreshTypes));
}

void NotifyListModel::removeAll()
{
    m_changed = true;
    NotifyService::deleteNoticeByType(
        m_mainType, serverCall(Wait::overlay(),
                               [this](const auto &) {
                                   m_list->removeRecords<NotifyVo>(
                                       [](const std::shared_ptr<NotifyVo> &) { return true; });
                               })
                        .whenLeft(QStringLiteral("清空"), QStringLiteral("清空成功"))
                        .afterwards(refreshTypes));
}

void NotifyListModel::opened(const std::shared_ptr<NotifyVo> &notify)
{
    // Only state 1 goes on, so opening a read remind again sends nothing.
    if (!notify || notify->nReadState != 1)
        return;
    // Set ahead of the call so that the row changes without waiting for the reply.
    notify->nReadState = 0;
    emit rowsChanged();
    setReadState(notify, 0);
}

} // namespace kerav
