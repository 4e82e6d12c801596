/*
 * Declares the tag list screen and the interface through which it returns its result. The screen
 * is data source and delegate of its own table and answers both from the model it holds by value.
 * A caller sets the delegate before the user finishes; without one the page still closes, but the
 * choice goes nowhere.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "publish/tags/TagListModel.h"
#include "ui/screens/CommonViewController.h"

namespace kerav {

class TableView;

// Receives the chosen tags, in the list's order.
class TagListViewDelegate
{
public:
    virtual ~TagListViewDelegate() = default;
    virtual void completeChooseTagAction(const QList<std::shared_ptr<TagVo>> &tags) = 0;
};

// Up to three tags for a share, from the server's list.
class TagListViewController : public CommonViewController,
                              public TableViewDataSource,
                              public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 58;

    explicit TagListViewController(QWidget *parent = nullptr);

    // Kept as a plain pointer and not owned, so it must outlive this screen or be reset to null.
    void setDelegate(TagListViewDelegate *value) { delegate = value; }
    TagListModel *model() { return &m_model; }

    void righBarClick() override;
    int numberOfRows(TableView *tableView, int section) override { return int(m_model.tags().size()); }
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // Null until viewDidLoad() has run.
    TableView *table() const { return m_tableViewTag; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TagListModel m_model;
    TagListViewDelegate *delegate = nullptr;

    void render();

    TableView *m_tableViewTag = nullptr;
};

} // namespace kerav
