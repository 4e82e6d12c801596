/*
 * Declares a table screen that holds no job data itself: rows, title and page type are all read
 * from MyJobListModel. The model exists from construction on, the widgets only once the view has
 * loaded.
 */
#pragma once

#include "brand/jobs/MyJobListModel.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

namespace kerav {

class NoSearchView;
class TableView;

// The user's jobs, with a row that adds more (page type 0), or the jobs
// still open to the user (page type 1).
class MyJobListViewController : public CommonViewController,
                                public TableViewDataSource,
                                public TableViewDelegate
{
    Q_OBJECT
public:
    explicit MyJobListViewController(int jobListPageType = 0, QWidget *parent = nullptr);
    ~MyJobListViewController() override;

    MyJobListModel *model() const { return m_model; }
    // Null until viewDidLoad has run, like noDataView().
    TableView *tableViewJob() const { return m_table; }
    NoSearchView *noDataView() const { return m_noData; }

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Takes over the screen and may delete it at once, so set it up before the call and leave the
    // pointer alone afterwards.
    void push(ViewController *screen);
    void openBrandJob(const MyJobListModel::BrandJob &job);
    // Can be called before the widgets exist and then does nothing.
    void render();

    // A child of this screen, never null after construction.
    MyJobListModel *m_model = nullptr;
    TableView *m_table = nullptr;
    NoSearchView *m_noData = nullptr;
};

} // namespace kerav
