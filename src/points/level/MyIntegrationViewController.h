#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <QList>

#include <memory>
#include <optional>

class QProgressBar;

namespace kerav {

class ImageView;
class Label;
class MenuVo;
class PointsLevel;
class PointsTotalModel;
class TableView;

// "积分详情": the user's level, the way to the next one and the ladder, for
// the total read again as it opens and after every movement.
class MyIntegrationViewController : public CommonViewController,
                                    public TableViewDataSource,
                                    public TableViewDelegate
{
    Q_OBJECT
public:
    explicit MyIntegrationViewController(QWidget *parent = nullptr);
    ~MyIntegrationViewController() override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<std::shared_ptr<MenuVo>> aryLevel;
    TableView *tableViewIntegral = nullptr;
    QWidget *headerView = nullptr;
    QWidget *sep2View = nullptr;
    QWidget *footerSepView = nullptr;
    ImageView *imgViewLastLevel = nullptr;
    Label *lblLastLevel = nullptr;
    ImageView *imgViewNextLevel = nullptr;
    Label *lblNextLevel = nullptr;
    QProgressBar *progressIntegral = nullptr;
    Label *lblCurrentIntegral = nullptr;
    Label *vipLabel = nullptr;
    Label *rangeLabel = nullptr;
    Label *rangeMemLabel = nullptr;
    Label *alerLabel = nullptr;
    Label *alertTextLabel = nullptr;

    void buildHeader(const PointsLevel &level);
    // The header again for the total as last read.
    void showTotal();

    PointsTotalModel *m_total = nullptr;
    void layoutHeader();

    bool m_topLevel = false;
};

} // namespace kerav
