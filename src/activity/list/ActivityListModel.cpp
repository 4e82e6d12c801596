/*
 * Pages activities in through a PagedList and holds title search results beside it. The
 * constructor tells the list how to identify, order and fetch its records, and load() then drives
 * it. A search takes a serial that a text change or a later search raises, so a late answer is
 * dropped.
 */
#include "activity/list/ActivityListModel.h"

#include "activity/ActivityService.h"
#include "activity/list/ActivityHomeModel.h"
#include "ui/lists/PagedList.h"

namespace kerav {

ActivityListModel::ActivityListModel(qint64 kind, QObject *parent)
    : ServerModel(parent), m_kind(kind), m_list(new PagedList(PagedList::LastPageFlag, this))
{
    m_list->setRecordType<BlogVo>();
    m_list->setRecordId<BlogVo>([](const BlogVo &activity) { return activity.streamId; });
    // An empty page keeps the rows and is asked again next time.
    m_list->setKeepsRecordsOnEmptyPage(true);
    m_list->setOrder<BlogVo>(newerActivity);
    // The kind is read at each fetch, so setKind() still works after construction: kind 0 asks
    // with 0, kind 1 with 1.
    m_list->setFetch([this](int page, ServerResultBlock result) {
        // An empty title filter is still sent, as the server expects.
        ActivityService::getActivityList(QStringLiteral(""), ownSignups() ? 1 : 0, page, kPageSize,
                                         std::move(result));
    });
}

QString ActivityListModel::title() const
{
    return ownSignups() ? QStringLiteral("我的订单") : QStringLiteral("活动回顾");
}

QString ActivityListModel::emptyText() const
{
    // Kind 1 gives "还没有我的订单数据".
    return QStringLiteral("还没有%1数据").arg(title());
}

QList<std::shared_ptr<BlogVo>> ActivityListModel::activities() const
{
    return m_list->records<BlogVo>();
}

void ActivityListModel::load(bool reload)
{
    if (reload)
        m_list->refresh();
    else
        m_list->loadMore();
}

void ActivityListModel::searchTextChanged()
{
    // A search on its way no longer answers the text.
    ++m_searchSerial;
    m_results.clear();
    emit searchResultsChanged();
}

void ActivityListModel::search(const QString &text)
{
    if (text.isEmpty())
        return;
    // When searches 1 and 2 overlap, the answer to 1 finds the serial at 2 and is dropped.
    const quint64 serial = ++m_searchSerial;
    ActivityService::getActivityList(
        text, 0, 1, kSearchSize,
        serverAnswer(Wait::overlay(), [this, serial](const std::shared_ptr<ServerReturnInfo> &info) {
            if (serial != m_searchSerial || !info->bSuccess)
                return;
            m_results = listOf<BlogVo>(info->data);
            emit searchResultsChanged();
        }));
}

} // namespace kerav
