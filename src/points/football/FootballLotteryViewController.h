/*
 * Declares a table screen that acts as its own data source and delegate, so the table asks it
 * directly for sections, rows, headers and heights. The fixtures' state sits in a separate model
 * that model() hands out, while the view pointers start as null and give the methods a way to tell
 * whether the views exist yet.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

namespace kerav {

class Button;
class FootballLotteryModel;
class Label;
class NoSearchView;
class TableView;

// "竞猜": the fixtures open for guessing by day; up to four picks make a
// bet, confirmed on the next screen.
class FootballLotteryViewController : public CommonViewController,
                                      public TableViewDataSource,
                                      public TableViewDelegate
{
    Q_OBJECT
public:
    explicit FootballLotteryViewController(QWidget *parent = nullptr);
    ~FootballLotteryViewController() override;

    FootballLotteryModel *model() const { return m_model; }

    // The user's own guesses.
    void righBarClick() override;
    // Receives the button that was tapped, so one handler can serve several buttons and tell them
    // apart.
    void touchBottomButton(Button *sender);
    // Opens the share composer with the guessing page's link.
    void copyLinkSharing();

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
    QWidget *viewBottom = nullptr;
    QWidget *sepView = nullptr;
    Label *lblSelectedNum = nullptr;
    Button *btnClear = nullptr;
    Button *btnConfirm = nullptr;
    NoSearchView *noSearchView = nullptr;

    void fixturesChanged();
    void updateSelectNum();
    void openConfirmation();
    void layoutViews();

    // Has no default value, unlike the view pointers above, so the constructor must set it before
    // anything calls model().
    FootballLotteryModel *m_model;
    double m_bottomHeight = 49;
};

} // namespace kerav
