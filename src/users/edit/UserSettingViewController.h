/*
 * Declares the settings screen, which acts as data source and delegate of its own table. Before
 * viewDidLoad runs the table pointer is null and there are no sections, so callers of the
 * accessors must allow for both.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <QList>

#include <memory>

namespace kerav {

class TableView;
class UserEditVo;

// "个人资料设置": the fields of one's own profile, each opening its editor.
class UserSettingViewController : public CommonViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT
public:
    explicit UserSettingViewController(QWidget *parent = nullptr);
    ~UserSettingViewController() override;

    // Redraws from the row objects already held; it does not read the current user again.
    void refreshUserInfo();
    // The rows shown, by section, and their table.
    QList<QList<std::shared_ptr<UserEditVo>>> sections() const { return arySection; }
    TableView *userInfoTable() const { return tableViewUserInfo; }

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    // Leaves a gap of 15 under each section.
    double heightForFooter(TableView *tableView, int section) override { return 15; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Owned by the screen as its child widget.
    TableView *tableViewUserInfo = nullptr;
    // Shared with the editors: a value written to a row there appears here at the next reload.
    QList<QList<std::shared_ptr<UserEditVo>>> arySection;
};

} // namespace kerav
