#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <QList>

#include <memory>

namespace kerav {

class TableView;
class TagVo;

// The week's full list of hot searches or hot topics, ranked in the order
// it was given; a row opens the shares of its tag.
class SearchRankViewController : public CommonViewController,
                                 public TableViewDataSource,
                                 public TableViewDelegate
{
    Q_OBJECT
public:
    SearchRankViewController();
    ~SearchRankViewController() override;

    // "hotSearch" or "hotTag".
    void setStrPageType(const QString &type) { m_strPageType = type; }
    QString strPageType() const { return m_strPageType; }
    void setAryData(const QList<std::shared_ptr<TagVo>> &data) { m_aryData = data; }
    const QList<std::shared_ptr<TagVo>> &aryData() const { return m_aryData; }

    // TableViewDataSource
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    // TableViewDelegate
    double heightForRow(TableView *, const IndexPath &) override { return 45; }
    double heightForHeader(TableView *, int) override { return 15; }
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_strPageType;
    QList<std::shared_ptr<TagVo>> m_aryData;
    TableView *tableViewRank = nullptr;
};

} // namespace kerav
