#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "ui/lists/PagedList.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace kerav {

class TableView;
class TableViewCell;

// A PagedList shown in a table: it is the table's data source, answers the
// table's pull-down refresh and load-more and ends them when the page comes,
// covers the screen with the waiting overlay for the first load and shows a
// failed call's text as a tip (unless the screen tells it its own way). The screen says how a page is fetched
// and how a row is filled:
//
//   m_list = new PagedListController(table, this, PagedList::LastPageFlag);
//   m_list->setFetch([id](int page, ServerResultBlock result) {
//       ServerProvider::getCommentList(id, page, std::move(result));
//   });
//   m_list->setCell<CommentVo>([](TableView *table, const std::shared_ptr<CommentVo> &c, const IndexPath &) {
//       return CommentCell::filled(table, c);
//   });
//   m_list->load();
//
// A model that holds its own PagedList hands it to the second constructor.
class PagedListController : public QObject, public TableViewDataSource
{
    Q_OBJECT
public:
    using LastPageRule = PagedList::LastPageRule;
    static constexpr LastPageRule LastPageFlag = PagedList::LastPageFlag;
    static constexpr LastPageRule EmptyPage = PagedList::EmptyPage;
    static constexpr LastPageRule TotalCount = PagedList::TotalCount;
    using Fetch = PagedList::Fetch;

    // Becomes the table's data source and answers its pull-down refresh and
    // load-more; the screen carries the waiting overlay and owns the adapter,
    // the adapter its list.
    PagedListController(TableView *table, QWidget *screen, LastPageRule rule);
    // The same over a list held elsewhere (a screen's model); the list must
    // outlive the adapter.
    PagedListController(TableView *table, QWidget *screen, PagedList *list);
    ~PagedListController() override;

    PagedList *list() const { return m_list; }
    // Shows the list in another table (or in none: the list keeps paging
    // without a view, as a tab not shown does).
    void setTable(TableView *table);
    TableView *table() const;

    void setFetch(Fetch fetch) { m_list->setFetch(std::move(fetch)); }
    // The cell of a row for records of type T. The maker dequeues or makes
    // the cell and fills every part of it from the record. A list of the
    // adapter's own reads records of type T from the replies.
    template <class T, class Maker> void setCell(Maker maker)
    {
        if (m_ownsList)
            m_list->setRecordType<T>();
        m_cell = [maker = std::move(maker)](TableView *table, const QVariant &record, const IndexPath &path) {
            return maker(table, record.value<std::shared_ptr<T>>(), path);
        };
    }
    // The whole list in one row (a grid of every record inside it): the table
    // has that one row whatever the count, made by the maker from list().
    void setListRow(std::function<TableViewCell *(TableView *)> maker) { m_listRow = std::move(maker); }
    template <class T, class Id> void setRecordId(Id id) { m_list->setRecordId<T>(std::move(id)); }
    void setKeepsRowsOnEmptyPage(bool keeps) { m_list->setKeepsRecordsOnEmptyPage(keeps); }
    // Whether pulling the table down refreshes the list (it does by default).
    // Without the pull (a page whose pull stretches its header instead) the
    // footer is the only way to try again: before any page has come it asks
    // for page 1.
    void setRefreshEnabled(bool enabled);
    // How a failed page is told; by default its text in an alert. A screen
    // that tells it another way, or not at all, passes its own or nothing.
    using FailureTeller = std::function<void(int pageNumber, const QString &message)>;
    void setFailureTeller(FailureTeller tell) { m_tellFailure = std::move(tell); }

    // Takes out every record of type T the predicate picks and redraws the
    // table; returns how many went.
    template <class T, class Pred> int removeRecords(Pred pred)
    {
        return m_list->removeRecords<T>(std::move(pred));
    }
    template <class T> QList<std::shared_ptr<T>> records() const { return m_list->records<T>(); }
    template <class T> std::shared_ptr<T> recordAt(int row) const { return m_list->recordAt<T>(row); }

    // Page 1 under the waiting overlay, as a screen opening the list does.
    void load();
    // Page 1 again; the rows are replaced when it comes.
    void refresh();
    // The page after the last one shown; nothing while a request runs, on
    // the last page or before the first page has come (see setRefreshEnabled).
    void loadMore();

    int pageNumber() const { return m_list->pageNumber(); }
    bool isLastPage() const { return m_list->isLastPage(); }
    bool isLoading() const { return m_list->isLoading(); }
    int count() const { return m_list->count(); }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;

signals:
    // The rows of the page are shown (page 1 replaced them, later pages
    // were appended).
    void pageLoaded(int pageNumber);
    // A page could not be had; it has been told as the screen asked.
    void pageFailed(int pageNumber, const QString &message);

private:
    void attach();
    void attachTable(TableView *table);
    void answered();
    QList<QMetaObject::Connection> m_tableConnections;
    void hideOverlay();

    QPointer<TableView> m_table;
    QPointer<QWidget> m_screen;
    PagedList *m_list = nullptr;
    bool m_ownsList = false;
    std::function<TableViewCell *(TableView *, const QVariant &, const IndexPath &)> m_cell;
    std::function<TableViewCell *(TableView *)> m_listRow;
    bool m_overlay = false;
    bool m_refreshEnabled = true;
    FailureTeller m_tellFailure;
};

} // namespace kerav
