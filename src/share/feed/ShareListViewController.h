#pragma once

#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "share/ShareOpen.h"
#include "share/feed/ShareHomeViewController.h"
#include "share/rows/ShareRowHeights.h"

#include <QPointer>

#include <memory>

namespace kerav {

class BlogVo;
class PagedListController;
class ShareCoverFlowView;
class ShareListCell;
class ShareListModel;
class TableView;

// One page of the share home: all shares (with the top-share carousel
// above them) or the shares of followed users, ten at a time.
class ShareListViewController : public ViewController, public TableViewDelegate, public ShareRowOpener
{
    Q_OBJECT
public:
    enum ShareListType : unsigned { ShareListTypeAll = 0, ShareListTypeAttention = 1 };

    ShareListViewController();
    ~ShareListViewController() override;

    void setShareListType(unsigned type) { shareListType = type; }
    void setShareHomeViewController(ShareHomeViewController *home) { shareHomeViewController = home; }

    TableView *shareTable() const { return tableViewShare; }
    // The carousel over the all-shares list; null on the other.
    ShareCoverFlowView *coverFlow() const { return shareCoverFlowView; }

    // YES: page 1 replaces the rows; NO: the next page is appended.
    void loadNewData(bool first);
    void refreshShareList();
    void refreshShareListFromDetail(const std::shared_ptr<BlogVo> &deleted);
    void refreshSkin();

    QList<std::shared_ptr<BlogVo>> aryShare() const;
    PagedListController *pagedList() const { return m_list; }
    // Rows whose heights are kept (one per record shown since the last prune).
    int cachedHeightCount() const { return m_heights.size(); }

    // ShareRowOpener
    void shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog) override;
    QWidget *cellActionView() override { return this; }
    // What a row opens opens over the home (over the list without one),
    // the home hiding its tabs first.
    ViewController *shareRowScreen() override;
    void shareRowWillPush() override;

    // TableViewDelegate
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    void pushViewController(ViewController *screen);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    unsigned shareListType = ShareListTypeAll;
    QPointer<ShareHomeViewController> shareHomeViewController;
    TableView *tableViewShare = nullptr;
    ShareCoverFlowView *shareCoverFlowView = nullptr;

    void initView();
    void initData();
    void initTableHeaderView();
    // A top share's card and its row show one record.
    void shareTopWithRows();
    void pruneHeights();

    ShareListModel *m_model = nullptr;
    PagedListController *m_list = nullptr;
    ShareRowHeights m_heights;
};

} // namespace kerav
