#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/QNavigationViewController.h"

#include <QList>

#include <memory>

namespace kerav {

class KeyValueVo;
class TableView;

// Lists the skins, marks the one in use and saves another with "保存".
// Only the skins the app has are offered: day and night.
class SkinViewController : public QNavigationViewController,
                           public TableViewDataSource,
                           public TableViewDelegate
{
    Q_OBJECT
public:
    explicit SkinViewController(QWidget *parent = nullptr);
    ~SkinViewController() override;

    void saveSkinType();
    // The row of the skin marked as chosen.
    int nCurrSkin() const { return m_nCurrSkin; }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override { return 160; }
    double heightForFooter(TableView *tableView, int section) override { return 10; }

protected:
    void viewDidLoad() override;

private:
    QList<std::shared_ptr<KeyValueVo>> arySkin;
    int m_nCurrSkin = 0;
    TableView *tableViewSkin = nullptr;
};

} // namespace kerav
