/*
 * Declares the list screen, which is its own delegate for the table, the relation menu and the
 * filter panel. The public button handlers open or close the menu and panel, and the overridden
 * delegate methods receive what was chosen in them. The model exists from construction on, the
 * views only after viewDidLoad().
 */
#pragma once

#include "platform/ui/TableViewDelegate.h"
#include "suggestion/list/SuggestionFilterView.h"
#include "ui/screens/QNavigationViewController.h"
#include "ui/views/DropDownListView.h"

#include <QPointer>

namespace kerav {

class Button;
class NoSearchView;
class PagedListController;
class SuggestionListModel;
class SuggestionVo;
class TableView;

// The suggestion list: all suggestions with the relation menu and the
// status × department panel (kind 0, "合理化建议") or the user's own (kind 1,
// "我的建议"). Rows open the detail; the write button the writing screen.
class SuggestionListViewController : public QNavigationViewController,
                                     public TableViewDelegate,
                                     public DropDownListViewDelegate,
                                     public SuggestionFilterViewDelegate
{
    Q_OBJECT
public:
    explicit SuggestionListViewController(QWidget *parent = nullptr);
    ~SuggestionListViewController() override;

    // Set before the screen loads.
    void setSuggestionListType(qint64 type);
    SuggestionListModel *model() const { return m_model; }
    // Null until the view has loaded, as are the other view getters; the filter buttons stay null
    // in the user's own list.
    TableView *tableView() const { return m_table; }
    NoSearchView *emptyNote() const { return m_emptyNote; }
    Button *relationButton() const { return m_btnRelation; }
    Button *filterButton() const { return m_btnFilter; }
    // Menu and panel are made at the first tap on their buttons, so both getters give null before
    // that.
    DropDownListView *relationMenu() const { return m_menu; }
    SuggestionFilterView *filterView() const { return m_filter; }

    void relationButtonClicked();
    void filterButtonClicked();
    void openDetail(const std::shared_ptr<SuggestionVo> &suggestion);
    void openWriting();

    // The menu's answer: a row that was picked, or a cancel that leaves the model as it is. The
    // next pair does the same for the panel.
    void completedChooseMenu(const std::shared_ptr<MenuVo> &menu) override;
    void cancelChooseMenu() override;
    void completedChooseState(const std::shared_ptr<DropDownDataVo> &state,
                              const std::shared_ptr<DropDownDataVo> &department) override;
    void cancelChooseFilter() override;

    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // Sets colour and arrow for an open or closed state; a null button is ignored.
    void styleFilterButton(Button *button, bool open);
    void placeEmptyNote();
    QRectF belowFilterBar() const;

    SuggestionListModel *m_model = nullptr;
    TableView *m_table = nullptr;
    PagedListController *m_list = nullptr;
    NoSearchView *m_emptyNote = nullptr;
    QWidget *m_filterBar = nullptr;
    Button *m_btnRelation = nullptr;
    Button *m_btnFilter = nullptr;
    // The menu may be deleted while this screen lives, and QPointer then turns null by itself. The
    // panel below is kept once made, so a plain pointer will do.
    QPointer<DropDownListView> m_menu;
    SuggestionFilterView *m_filter = nullptr;
};

} // namespace kerav
