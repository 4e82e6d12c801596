#pragma once

#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

namespace kerav {

class MyLotteryModel;
class PagedListController;
class TableView;

// "竞猜记录": the user's own guesses by day, ten a page, growing by
// load-more.
class MyLotteryViewController : public CommonViewController, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit MyLotteryViewController(QWidget *parent = nullptr);
    ~MyLotteryViewController() override;

    MyLotteryModel *model() const { return m_model; }

    // true reloads page 1, false loads the next page.
    void loadNewData(bool refresh);

    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TableView *tableViewRecord = nullptr;

    MyLotteryModel *m_model;
    PagedListController *m_list = nullptr;
};

} // namespace kerav
