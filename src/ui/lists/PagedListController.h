#pragma once

#include "net/ServerReturnInfo.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace kerav {

class TableView;
class TableViewCell;

// The paging of a list screen: it keeps the records shown, asks for page 1
// on a refresh and for the next page when the table's footer asks for more,
// knows when the last page has come, and drops a reply that a newer request
// has made stale (a page 2 that lands after a refresh is not appended). It
// is the table's data source, ends the table's refresh and load-more, covers
// the screen with the waiting overlay for the first load and shows a failed
// call's text as a tip. The screen says how a page is fetched and how a row
// is filled:
//
//   m_list = new PagedListController(table, this, PagedListController::LastPageFlag);
//   m_list->setFetch([id](int page, ServerResultBlock result) {
//       ServerProvider::getCommentList(id, page, std::move(result));
//   });
//   m_list->setCell<CommentVo>([](TableView *table, const std::shared_ptr<CommentVo> &c, const IndexPath &) {
//       return CommentCell::filled(table, c);
//   });
//   m_list->load();
class PagedListController : public QObject, public TableViewDataSource
{
    Q_OBJECT
public:
    // How a reply tells that no page follows it.
    enum LastPageRule {
        // data2 holds the reply's "lastPage": true on the last page; false,
        // 0 or nothing otherwise.
        LastPageFlag,
        // A page without records is the last.
        EmptyPage,
        // data2 holds the total number of records ("totalElements"): the
        // last page has come once as many are shown. Without a total an
        // empty page is the last.
        TotalCount,
    };

    // Asks for one page (the first is 1) and answers result once. The block
    // it is given is already guarded: it does nothing once the list is gone.
    using Fetch = std::function<void(int pageNumber, ServerResultBlock result)>;

    // Becomes the table's data source and answers its pull-down refresh and
    // load-more; the screen carries the waiting overlay and owns the list.
    PagedListController(TableView *table, QWidget *screen, LastPageRule rule);
    ~PagedListController() override;

    void setFetch(Fetch fetch) { m_fetch = std::move(fetch); }
    // The cell of a row for records of type T, which the fetched replies
    // hold in data as a list of std::shared_ptr<T>. The maker dequeues or
    // makes the cell and fills every part of it from the record.
    template <class T, class Maker> void setCell(Maker maker)
    {
        m_split = [](const QVariant &data) {
            QVariantList records;
            for (const std::shared_ptr<T> &record : listOf<T>(data))
                records.append(QVariant::fromValue(record));
            return records;
        };
        m_cell = [maker = std::move(maker)](TableView *table, const QVariant &record, const IndexPath &path) {
            return maker(table, record.value<std::shared_ptr<T>>(), path);
        };
    }

    // Records of type T with the same non-empty id are shown once: a page
    // leaves out what is already shown.
    template <class T, class Id> void setRecordId(Id id)
    {
        m_id = [id = std::move(id)](const QVariant &record) {
            const auto r = record.value<std::shared_ptr<T>>();
            return r ? QString(id(*r)) : QString();
        };
    }
    // A page without records changes neither the rows nor the page count:
    // a refresh that brings none keeps the rows, and the same page is asked
    // again next time (also for page 1).
    void setKeepsRowsOnEmptyPage(bool keeps) { m_keepsRowsOnEmptyPage = keeps; }

    // Takes out every record of type T the predicate picks and redraws the
    // table; returns how many went.
    template <class T, class Pred> int removeRecords(Pred pred)
    {
        const auto before = m_records.size();
        m_records.removeIf([&pred](const QVariant &record) {
            const auto r = record.value<std::shared_ptr<T>>();
            return r && pred(r);
        });
        const int removed = int(before - m_records.size());
        if (removed)
            reloadTable();
        return removed;
    }
    template <class T> QList<std::shared_ptr<T>> records() const
    {
        QList<std::shared_ptr<T>> list;
        for (const QVariant &record : m_records)
            list.append(record.value<std::shared_ptr<T>>());
        return list;
    }

    // Page 1 under the waiting overlay, as a screen opening the list does.
    void load();
    // Page 1 again; the rows are replaced when it comes.
    void refresh();
    // The page after the last one shown; nothing while a request runs, on
    // the last page or before the first page has come.
    void loadMore();

    // The last page shown; 0 before the first has come.
    int pageNumber() const { return m_page; }
    bool isLastPage() const { return m_lastPage; }
    bool isLoading() const { return m_pending != 0; }
    int count() const { return int(m_records.size()); }
    template <class T> std::shared_ptr<T> recordAt(int row) const
    {
        return row >= 0 && row < m_records.size() ? m_records.at(row).value<std::shared_ptr<T>>() : nullptr;
    }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;

signals:
    // The rows of the page are shown (page 1 replaced them, later pages
    // were appended).
    void pageLoaded(int pageNumber);
    // A page could not be had; its text has been shown.
    void pageFailed(int pageNumber, const QString &message);

private:
    enum class Kind { First, Refresh, More };
    void request(int pageNumber, Kind kind);
    void answer(quint64 serial, int pageNumber, const std::shared_ptr<ServerReturnInfo> &info);
    bool lastPageAfter(const ServerReturnInfo &info, qsizetype pageRecords) const;
    QVariantList withoutShown(const QVariantList &page, bool replacing) const;
    void reloadTable();

    QPointer<TableView> m_table;
    QPointer<QWidget> m_screen;
    LastPageRule m_rule;
    Fetch m_fetch;
    std::function<QVariantList(const QVariant &data)> m_split;
    std::function<TableViewCell *(TableView *, const QVariant &, const IndexPath &)> m_cell;
    std::function<QString(const QVariant &)> m_id;
    bool m_keepsRowsOnEmptyPage = false;
    QVariantList m_records;
    int m_page = 0;
    bool m_lastPage = false;
    bool m_overlay = false;
    // Every request takes the next number; only the newest may answer.
    quint64 m_serial = 0;
    quint64 m_pending = 0;
    Kind m_pendingKind = Kind::First;
};

} // namespace kerav
