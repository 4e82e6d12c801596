/*
 * Declares the screen for one activity list, which is the delegate of both its tables, while the
 * rows come from a PagedListController and from the private Results source. The type is set first,
 * then viewDidLoad() builds the views from it, and later loads and searches go through the model.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <memory>

class QLineEdit;

namespace kerav {

class ActivityListModel;
class BlogVo;
class NoSearchView;
class PagedListController;
class TableView;

// The user's own sign-ups ("我的订单", activityListType 1) or the past
// activities ("活动回顾", 0) with a search by title.
class ActivityListViewController : public CommonViewController, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ActivityListViewController(QWidget *parent = nullptr);
    ~ActivityListViewController() override;

    // Set before the screen loads.
    void setActivityListType(qint64 type);
    ActivityListModel *model() const { return m_model; }
    TableView *tableView() const { return m_table; }
    // Null before the screen loads and for a kind without search, as is searchBar().
    TableView *searchResultsTable() const { return m_results; }
    QLineEdit *searchBar() const { return m_searchBar; }
    NoSearchView *emptyNote() const { return m_emptyNote; }

    // true reloads page 1, false loads the next page.
    void loadNewData(bool reload);
    // Sends the field's text to the model; does nothing without a search field.
    void doSearch();
    void openActivity(const std::shared_ptr<BlogVo> &activity);

    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Results;
    void layoutViews();
    void placeEmptyNote();

    ActivityListModel *m_model = nullptr;
    TableView *m_table = nullptr;
    TableView *m_results = nullptr;
    // Owned here because the results table holds only a plain pointer to it; the destructor
    // detaches the table first.
    std::unique_ptr<Results> m_resultsSource;
    QLineEdit *m_searchBar = nullptr;
    PagedListController *m_list = nullptr;
    NoSearchView *m_emptyNote = nullptr;
};

} // namespace kerav
