#pragma once

#include "core/model/HistorySearchVo.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "share/search/ContentTypeVo.h"
#include "share/search/HistorySearchDao.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/QNavigationViewController.h"

#include <QList>

#include <memory>

namespace kerav {

class Button;
class InsetsTextField;
class SearchContentView;
class TableView;
class TagVo;
class UserVo;

// The search screen: a search field over six sections (history, featured
// tags, content types, the week's hot searches and hot topics, recommended
// users), and the results laid over them once a search runs.
class MainSearchViewController : public QNavigationViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate
{
    Q_OBJECT
public:
    enum Section {
        SectionHistory,
        SectionEssence,
        SectionBlogType,
        SectionHotSearch,
        SectionHotTopic,
        SectionRecommend
    };
    enum HeaderButton { HotSearchButton = 1002, HotTopicButton = 1003, RecommendButton = 1004 };
    static constexpr qint64 kRecommendPageSize = 5;
    // The tags a tag section shows (two rows of two).
    static constexpr int kMaxTagRows = 2;

    MainSearchViewController();
    ~MainSearchViewController() override;

    InsetsTextField *txtSearch = nullptr;
    Button *btnCancel = nullptr;
    TableView *tableViewContent = nullptr;
    SearchContentView *searchContentView = nullptr;
    HistorySearchDao searchDao;
    QList<std::shared_ptr<HistorySearchVo>> aryHistorySearch;
    bool bAllSearchRecord = false;
    QList<std::shared_ptr<TagVo>> aryEssence;
    QList<ContentTypeVo> aryBlogType;
    QList<std::shared_ptr<TagVo>> aryHotSearch;
    QList<std::shared_ptr<TagVo>> aryHotTopic;
    // The recommended users shown: one batch (page) at a time.
    QList<std::shared_ptr<UserVo>> aryRecommend() const;
    PagedList *recommendList() const { return m_recommend; }
    // The page the next "换一批" asks for.
    qint64 nRecommendPage() const { return m_recommend->pageNumber() + 1; }

    void loadSearchData();
    // YES: the first page, without the waiting overlay.
    void loadRecommendUser(bool first);
    // "换一批".
    void changeRecommend();
    void sectionHeaderBtnAction(int tag);
    void doSearchAction(const QString &text);
    // Opens the shares of a tag.
    void openTag(const std::shared_ptr<TagVo> &tag);

    void addSearchRecord(const QString &text);
    void deleteSearchRecordByID(qint64 recordId);
    void clearSearchRecord();
    void getSearchRecord();
    void cancelButtonClicked();

    bool textFieldShouldReturn();
    void textFieldDidBeginEditing();

    // TableViewDataSource
    int numberOfSections(TableView *) override { return 6; }
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;

    // TableViewDelegate
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;
    double heightForFooter(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initView();
    void initData();
    const QList<std::shared_ptr<TagVo>> *tagsOf(int section) const;
    void pushScreen(ViewController *screen);

    PagedList *m_recommend = nullptr;
    bool m_recommendOverlay = false;
};

} // namespace kerav
