#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class ActivityHomeModel;
class BlogVo;
class TableView;

// The activities' entry: the latest activities and a row of posters of past
// ones with "更多" for all of them.
class ActivityHomeViewController : public CommonViewController,
                                   public TableViewDataSource,
                                   public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ActivityHomeViewController(QWidget *parent = nullptr);
    ~ActivityHomeViewController() override;

    ActivityHomeModel *model() const { return m_model; }
    TableView *tableView() const { return m_table; }

    // Opens the activity's detail; a record without id is refused with a tip.
    void openActivity(const std::shared_ptr<BlogVo> &activity);
    void getMoreActivity();

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ActivityHomeModel *m_model = nullptr;
    TableView *m_table = nullptr;
};

} // namespace kerav
