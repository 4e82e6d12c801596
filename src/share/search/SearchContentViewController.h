#pragma once

#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "share/ShareOpen.h"
#include "share/rows/ShareRowHeights.h"
#include "share/search/SearchContentModel.h"
#include "share/search/SearchResultPage.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace kerav {

class BlogVo;
class NoSearchView;
class PagedListController;
class TableView;
class UserVo;

// One tab of the search results: the shares (page type 0) or the users
// (any other) of a keyword, ten at a time.
class SearchContentViewController : public ViewController,
                                    public TableViewDelegate,
                                    public ShareRowOpener,
                                    public SearchResultPage
{
    Q_OBJECT
public:
    static constexpr int kPageSize = SearchContentModel::kPageSize;
    static inline const QString kNoResultText = QStringLiteral("没有搜索到数据");

    explicit SearchContentViewController(int pageType, QWidget *parent = nullptr);
    ~SearchContentViewController() override;

    // The screen whose navigation container shows the details.
    void setParentController(ViewController *owner) { parentController = owner; }
    // "没有搜索到数据" over an empty result; null until one.
    NoSearchView *placeholder() const { return noSearchView; }

    // Loads page 1 of a keyword unless its rows are shown already.
    void refreshData(const QString &keyword);
    // Forgets the keyword and its rows.
    void clearData();
    // YES: page 1; NO: the next page.
    void loadNewData(bool first);

    bool isUserList() const { return nPageType != 0; }
    QList<std::shared_ptr<BlogVo>> aryShare() const;
    QList<std::shared_ptr<UserVo>> aryUser() const;
    PagedListController *pagedList() const { return m_list; }
    const ShareRowHeights &rowHeights() const { return m_heights; }

    // SearchResultPage
    QWidget *pageView() override { return this; }
    void showResults(const QString &keyword) override { refreshData(keyword); }
    void clearResults() override { clearData(); }
    void setScrollsToTop(bool scrolls) override;

    // ShareRowOpener
    void shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog) override;
    QWidget *cellActionView() override { return this; }
    ViewController *shareRowScreen() override { return parentController; }

    // TableViewDelegate
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int nPageType = 0;
    SearchContentModel *m_model = nullptr;
    QPointer<ViewController> parentController;
    TableView *tableViewData = nullptr;
    NoSearchView *noSearchView = nullptr;

    void showPlaceholder(bool shown);
    void clearRows();

    PagedListController *m_list = nullptr;
    ShareRowHeights m_heights;
};

} // namespace kerav
