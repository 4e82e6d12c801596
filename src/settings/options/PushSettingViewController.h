#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <QList>

#include <memory>

class QLabel;

namespace kerav {

class NotifyVo;
class PushSettingModel;
class TableView;

// The kinds of reminders the server may push, in groups, one switch each
// (PushSettingModel).
class PushSettingViewController : public CommonViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT
public:
    explicit PushSettingViewController(QWidget *parent = nullptr);
    ~PushSettingViewController() override;

    // The kinds shown, by group.
    QList<QList<std::shared_ptr<NotifyVo>>> aryData() const;

    // Saves after the record changed; a failure turns that record back.
    void updatePushSetting(const std::shared_ptr<NotifyVo> &changed);

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForFooter(TableView *tableView, int section) override { return 10; }
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PushSettingModel *m_model;
    TableView *tableViewPush = nullptr;
    QLabel *headerLabel = nullptr;
    QLabel *footerLabel = nullptr;
};

} // namespace kerav
