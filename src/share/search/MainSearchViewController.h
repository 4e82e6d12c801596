/*
 * Ties one MainSearchModel to the table that shows its sections: the class can serve as that
 * table's data source and delegate, and it takes both the section type and the section count from
 * the model. Input enters through public methods for the search text, the section header buttons,
 * tags and saved records, so callers outside the class can drive the same actions. The field, the
 * table and the results view are held as plain pointers next to the model.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "share/search/MainSearchModel.h"
#include "ui/screens/QNavigationViewController.h"

#include <memory>

namespace kerav {

class Button;
class InsetsTextField;
class SearchContentView;
class TableView;
class TagVo;

// The search screen: a search field over the sections of its model, and
// the results laid over them once a search runs.
class MainSearchViewController : public QNavigationViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate
{
    Q_OBJECT
public:
    using Section = MainSearchModel::Section;
    // An unscoped enum, so its values convert to int without a cast, which suits the int tag that
    // sectionHeaderBtnAction takes.
    enum HeaderButton { HotSearchButton = 1002, HotTopicButton = 1003, RecommendButton = 1004 };

    MainSearchViewController();
    ~MainSearchViewController() override;

    // These accessors return the members as they are. Each member starts as null, so a caller must
    // not assume an object before the screen has set it up.
    MainSearchModel *model() const { return m_model; }
    InsetsTextField *searchField() const { return txtSearch; }
    TableView *sectionsTable() const { return tableViewContent; }
    SearchContentView *resultsView() const { return searchContentView; }

    // "换一批".
    void changeRecommend();
    void sectionHeaderBtnAction(int tag);
    void doSearchAction(const QString &text);
    // Opens the shares of a tag.
    void openTag(const std::shared_ptr<TagVo> &tag);
    void deleteSearchRecordByID(qint64 recordId);
    void cancelButtonClicked();

    bool textFieldShouldReturn();
    void textFieldDidBeginEditing();

    // TableViewDataSource
    int numberOfSections(TableView *) override { return MainSearchModel::kSectionCount; }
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
    // Qt calls this only for objects on which this screen was installed as an event filter;
    // returning true keeps the event from reaching the watched object.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initView();
    void pushScreen(ViewController *screen);

    MainSearchModel *m_model = nullptr;
    InsetsTextField *txtSearch = nullptr;
    Button *btnCancel = nullptr;
    TableView *tableViewContent = nullptr;
    SearchContentView *searchContentView = nullptr;
};

} // namespace kerav
