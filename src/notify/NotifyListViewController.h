#pragma once

#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <QPointF>
#include <QPointer>

#include <memory>
#include <optional>

namespace kerav {

class NoSearchView;
class NotifyListModel;
class NotifyVo;
class PagedListController;
class TableView;

// The reminds of one category, ten a page: read, mark, delete, and open
// what a remind is about.
class NotifyListViewController : public CommonViewController, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit NotifyListViewController(QWidget *parent = nullptr);
    ~NotifyListViewController() override;

    // Set before the screen loads.
    void setNotifyMainType(qint64 mainType);
    NotifyListModel *model() const { return m_model; }
    TableView *tableView() const { return m_table; }
    NoSearchView *emptyNote() const { return m_emptyNote; }

    // The screen's title for a main type; empty for other codes.
    static QString titleFor(qint64 mainType);

    // true reloads page 1, false loads the next page.
    void loadNewData(bool reload);
    void setSingleNoticeToReadOrNot(const std::shared_ptr<NotifyVo> &notify, qint64 state);
    void deleteSingleNotice(const std::shared_ptr<NotifyVo> &notify);
    // The "编辑" item: "全部已读", "全部删除" (after a confirmation), "取消".
    void righBarClick() override;
    void setAllRead();
    void deleteAll();
    // Opens what the remind is about; true when a screen opened.
    bool openTarget(const NotifyVo &notify);

    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeEmptyNote();
    void closeSwipes();

    NotifyListModel *m_model = nullptr;
    TableView *m_table = nullptr;
    PagedListController *m_list = nullptr;
    NoSearchView *m_emptyNote = nullptr;

    std::optional<QPointF> m_pressAt;
    bool m_swiped = false;
};

} // namespace kerav
