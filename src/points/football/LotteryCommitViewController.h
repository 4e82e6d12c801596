/*
 * Declares the screen on which a bet over chosen fixtures gets its stake and is sent. The screen
 * is data source and delegate of its own table, so the table calls back here for sections, rows,
 * cells, headers and heights. The bet and the allowed stakes come in through the constructor, and
 * the model and widgets are kept as plain pointers.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "points/football/LeagueVo.h"
#include "ui/screens/CommonViewController.h"

#include <QList>

#include <memory>

namespace kerav {

class Button;
class Label;
class LotteryCommitModel;
class ScrollView;
class TableView;

// "竞猜详情": the chosen fixtures, one stake among the allowed ones, what
// the bet can win and cost, and the button that sends it.
class LotteryCommitViewController : public CommonViewController,
                                    public TableViewDataSource,
                                    public TableViewDelegate
{
    Q_OBJECT
public:
    // The bet is shared with whoever else holds the pointer, while the stakes are passed by value,
    // so later changes to the caller's list do not reach this one.
    LotteryCommitViewController(std::shared_ptr<LeagueSelectVo> bet, QList<qint64> stakes,
                                QWidget *parent = nullptr);
    explicit LotteryCommitViewController(QWidget *parent = nullptr);
    ~LotteryCommitViewController() override;

    LotteryCommitModel *model() const { return m_model; }

    // One button per stake the balance covers, in order.
    QList<Button *> stakeButtons() const { return betButtons; }

    void chooseBetAction(int index);
    void commitLottery();

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TableView *tableViewLottery = nullptr;
    QWidget *middleView = nullptr;
    ScrollView *betScroll = nullptr;
    QWidget *viewBetContainer = nullptr;
    // stakeButtons() hands out a copy of this list, but the pointers in it are the live buttons.
    QList<Button *> betButtons;
    Label *lblBetting = nullptr;
    Label *lblReward = nullptr;
    QWidget *bottomView = nullptr;
    Label *alertTipLab = nullptr;
    Label *alertTipTextLab = nullptr;
    Label *lblIntegral = nullptr;
    Button *btnCommit = nullptr;

    void initBetView();
    void updateIntegralInfo();
    void showCommitState();
    void layoutViews();

    // Unlike the widget pointers this one has no default, so each constructor has to set it before
    // model() is called.
    LotteryCommitModel *m_model;
};

} // namespace kerav
