#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <QList>

#include <memory>

namespace kerav {

class MenuVo;
class TableView;

// A settings screen of grouped SettingViewCell rows: 44-point rows, 15-point
// section headers, no footers, skinned page and separators.
class SettingsTableViewController : public CommonViewController,
                                    public TableViewDataSource,
                                    public TableViewDelegate
{
    Q_OBJECT
public:
    using Section = QList<std::shared_ptr<MenuVo>>;

    explicit SettingsTableViewController(QWidget *parent = nullptr);
    ~SettingsTableViewController() override;

    TableView *settingTable() const { return tableViewSetting; }
    // The row with the key, or nullptr.
    std::shared_ptr<MenuVo> rowWithID(const QString &strID) const;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForHeader(TableView *tableView, int section) override { return 15; }
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    // The rows shown, by section; the caller reloads the table.
    void setSettingSections(const QList<Section> &sections) { arySetting = sections; }
    // The table's area in the view.
    virtual QRectF tableFrame() const;
    virtual void rowSelected(const MenuVo &row) {}
    virtual void configureCell(class SettingViewCell *cell) {}

    static std::shared_ptr<MenuVo> row(const QString &strID, const QString &strName,
                                       const QString &strRemark = {}, bool bBoolValue = false);

private:
    QList<Section> arySetting;
    TableView *tableViewSetting = nullptr;
};

} // namespace kerav
