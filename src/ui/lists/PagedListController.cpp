#include "ui/lists/PagedListController.h"

#include "platform/ui/TableView.h"
#include "ui/Log.h"
#include "ui/alerts/CommonAlerts.h"

#include <QJsonValue>
#include <QSet>

namespace kerav {

namespace {
// data2 as the converters leave it: a boolean or number, a JSON value, or
// nothing.
QJsonValue jsonOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QJsonValue)
        return value.toJsonValue();
    return QJsonValue::fromVariant(value);
}
} // namespace

PagedListController::PagedListController(TableView *table, QWidget *screen, LastPageRule rule)
    : QObject(screen), m_table(table), m_screen(screen), m_rule(rule)
{
    if (!table)
        return;
    table->setDataSource(this);
    table->setRefreshEnabled(true);
    table->setLoadMoreEnabled(true);
    connect(table, &TableView::refreshRequested, this, &PagedListController::refresh);
    connect(table, &TableView::loadMoreRequested, this, &PagedListController::loadMore);
}

PagedListController::~PagedListController()
{
    if (m_table && m_table->dataSource() == this)
        m_table->setDataSource(nullptr);
}

void PagedListController::load()
{
    if (m_screen && !m_overlay) {
        Common::showProgressView(QString(), m_screen, false);
        m_overlay = true;
    }
    request(1, Kind::First);
}

void PagedListController::refresh()
{
    request(1, Kind::Refresh);
}

void PagedListController::loadMore()
{
    if (m_pending || m_lastPage || m_page == 0) {
        // The table's footer may have asked: it must not wait for a page
        // that is not coming. A next page on its way ends it when it comes.
        if (m_table && !(m_pending && m_pendingKind == Kind::More))
            m_table->endLoadingMore();
        return;
    }
    request(m_page + 1, Kind::More);
}

void PagedListController::request(int pageNumber, Kind kind)
{
    if (!m_fetch) {
        qCWarning(lcUi) << "a paged list without a fetch";
        return;
    }
    const quint64 serial = ++m_serial;
    m_pending = serial;
    m_pendingKind = kind;
    // Page 1 replaces the rows: a next page still on its way is stale now.
    if (kind != Kind::More && m_table)
        m_table->endLoadingMore();
    m_fetch(pageNumber, guarded(this, [this, serial, pageNumber](std::shared_ptr<ServerReturnInfo> info) {
                answer(serial, pageNumber, info);
            }));
}

void PagedListController::answer(quint64 serial, int pageNumber,
                                 const std::shared_ptr<ServerReturnInfo> &info)
{
    if (serial != m_serial)
        return;
    m_pending = 0;
    if (m_overlay) {
        m_overlay = false;
        if (m_screen)
            Common::hideProgressView(m_screen);
    }
    if (m_table) {
        m_table->endRefreshing();
        m_table->endLoadingMore();
    }
    if (!info || !info->bSuccess) {
        QString message = info ? info->strErrorMsg : QString();
        if (message.isEmpty())
            message = QStringLiteral("网络错误,请稍后再试");
        Common::tipAlert(message);
        emit pageFailed(pageNumber, message);
        return;
    }
    const QVariantList records = m_split ? m_split(info->data) : QVariantList();
    if (!records.isEmpty() || !m_keepsRowsOnEmptyPage) {
        if (pageNumber == 1)
            m_records = withoutShown(records, true);
        else
            m_records += withoutShown(records, false);
        m_page = pageNumber;
    }
    m_lastPage = lastPageAfter(*info, records.size());
    if (m_table) {
        m_table->setNoMoreData(m_lastPage);
        m_table->reloadData();
    }
    emit pageLoaded(pageNumber);
}

bool PagedListController::lastPageAfter(const ServerReturnInfo &info, qsizetype pageRecords) const
{
    switch (m_rule) {
    case LastPageFlag: {
        const QJsonValue flag = jsonOf(info.data2);
        return flag.isBool() ? flag.toBool() : flag.toDouble() != 0;
    }
    case EmptyPage:
        return pageRecords == 0;
    case TotalCount: {
        const QJsonValue total = jsonOf(info.data2);
        return pageRecords == 0 || (total.isDouble() && double(m_records.size()) >= total.toDouble());
    }
    }
    return false;
}

QVariantList PagedListController::withoutShown(const QVariantList &page, bool replacing) const
{
    if (!m_id)
        return page;
    QSet<QString> shown;
    if (!replacing) {
        for (const QVariant &record : m_records)
            shown.insert(m_id(record));
    }
    QVariantList kept;
    for (const QVariant &record : page) {
        const QString id = m_id(record);
        if (id.isEmpty() || !shown.contains(id)) {
            kept.append(record);
            if (!id.isEmpty())
                shown.insert(id);
        }
    }
    return kept;
}

void PagedListController::reloadTable()
{
    if (m_table)
        m_table->reloadData();
}

int PagedListController::numberOfRows(TableView *, int)
{
    return int(m_records.size());
}

TableViewCell *PagedListController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    if (!m_cell || indexPath.row < 0 || indexPath.row >= m_records.size())
        return nullptr;
    return m_cell(tableView, m_records.at(indexPath.row), indexPath);
}

} // namespace kerav
