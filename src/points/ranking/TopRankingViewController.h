#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace kerav {

class TopRankingModel;
class TableView;

// One leaderboard of the rankings page (its type: TopRankingModel::Type),
// loaded when first shown and again on pull-to-refresh.
class TopRankingViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TopRankingViewController(int pageType, QWidget *parent = nullptr);
    ~TopRankingViewController() override;

    int nPageType() const;
    TopRankingModel *model() const { return m_model; }

    // Whether a tap on the status bar scrolls this page's list up (the
    // page on screen only).
    void setScrollsToTop(bool scrolls);
    // Where the detail screens are pushed (weak).
    void setHomeViewController(ViewController *home) { homeViewController = home; }

    // Loads the rows while the list is empty.
    void refreshData();
    // The pull-to-refresh: always reloads.
    void refreshView();

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TableView *tableViewData = nullptr;
    // Where the detail screens are pushed.
    QPointer<ViewController> homeViewController;

    TopRankingModel *m_model;
};

} // namespace kerav
