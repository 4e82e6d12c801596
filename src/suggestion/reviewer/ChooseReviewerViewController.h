/*
 * Declares a search screen whose controller is both data source and delegate of its results table:
 * the table asks it for row counts, cells and heights, and reports a tapped row to it. A cell gets
 * its user through initWithUserVo() and not through its constructor, which leaves it open to reuse
 * under kReuseIdentifier. The detail controller has to be handed over separately, as the
 * constructor takes only a parent.
 */
#pragma once

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <memory>

class QLineEdit;

namespace kerav {

class ChooseReviewerModel;
class ImageView;
class Label;
class SuggestionDetailViewController;
class TableView;
class UserVo;

// A found user: head, real name and alias.
class ChooseReviewerCell : public TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "UserListFilterCell"
    static constexpr double kHeight = 60;

    explicit ChooseReviewerCell(QWidget *parent = nullptr);
    void initWithUserVo(const std::shared_ptr<UserVo> &user);

private:
    ImageView *m_head = nullptr;
    Label *m_realName = nullptr;
    Label *m_aliasName = nullptr;
};

// The reviewer search by real name; a tapped user goes back to the detail.
class ChooseReviewerViewController : public QNavigationViewController,
                                     public TableViewDataSource,
                                     public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ChooseReviewerViewController(QWidget *parent = nullptr);
    ~ChooseReviewerViewController() override;

    void setSuggestionDetailViewController(SuggestionDetailViewController *detail) { m_detail = detail; }
    // This and the next two accessors answer the bare member, which is null until it is assigned.
    ChooseReviewerModel *model() const { return m_model; }
    QLineEdit *searchBar() const { return m_searchBar; }
    TableView *resultsTable() const { return m_results; }
    void chooseUser(const std::shared_ptr<UserVo> &user);

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    ChooseReviewerModel *m_model = nullptr;
    // Weak: it turns null when the detail screen is destroyed and is null before the setter runs,
    // so test it before each use.
    QPointer<SuggestionDetailViewController> m_detail;
    QLineEdit *m_searchBar = nullptr;
    TableView *m_results = nullptr;
};

} // namespace kerav
