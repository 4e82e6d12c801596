#pragma once

#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace kerav {

class IntegrationDetailModel;
class Label;
class PagedListController;
class TableView;

// One tab of the points history: received (0), spent (1) or moderator (2)
// points, ten a page, with pull-to-refresh and load-more.
class IntegrationDetailViewController : public ViewController, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit IntegrationDetailViewController(qint64 pageType, QWidget *parent = nullptr);
    ~IntegrationDetailViewController() override;

    qint64 nPageType() const;
    IntegrationDetailModel *model() const { return m_model; }

    // Whether a tap on the status bar scrolls this page's list up (the
    // page on screen only).
    void setScrollsToTop(bool scrolls);
    // Loads the first page while the list is empty.
    void refreshData();
    // true reloads page 1, false loads the next page.
    void loadNewData(bool refresh);
    void setModeratorText(double points);

    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TableView *tableViewData = nullptr;
    QWidget *viewTableHeader = nullptr;
    Label *lblModeratorIntegral = nullptr;

    IntegrationDetailModel *m_model;
    PagedListController *m_list = nullptr;
    QWidget *m_headerLine = nullptr;
};

} // namespace kerav
