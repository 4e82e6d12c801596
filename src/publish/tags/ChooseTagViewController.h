#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "publish/tags/TagListModel.h"
#include "ui/screens/QNavigationViewController.h"

namespace kerav {

class TableView;

// Receives the chosen tags of the chooser without a limit, in the list's
// order.
class ChooseTagViewControllerDelegate
{
public:
    virtual ~ChooseTagViewControllerDelegate() = default;
    virtual void completeChooseTagAction(const QList<std::shared_ptr<TagVo>> &tags) = 0;
};

// Any number of tags from the server's list, under its own top bar.
class ChooseTagViewController : public QNavigationViewController,
                                public TableViewDataSource,
                                public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ChooseTagViewController(QWidget *parent = nullptr);

    void setDelegate(ChooseTagViewControllerDelegate *delegate) { m_delegate = delegate; }
    // The tags chosen before, marked once the list is there.
    void initBindChoosedData(const QList<std::shared_ptr<TagVo>> &chosen)
    {
        m_model.initBindChoosedData(chosen);
    }
    const TagListModel &model() const { return m_model; }
    TableView *table() const { return m_tableViewTag; }
    // Hands the marked tags to the delegate and goes back; nothing before
    // the list has come.
    void done();

    int numberOfRows(TableView *tableView, int section) override { return int(m_model.tags().size()); }
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void render();

    TagListModel m_model;
    ChooseTagViewControllerDelegate *m_delegate = nullptr;
    TableView *m_tableViewTag = nullptr;
};

} // namespace kerav
