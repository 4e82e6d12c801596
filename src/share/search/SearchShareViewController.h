/*
 * Declares a screen that is its own table delegate and row opener, so taps, heights and row
 * actions all arrive at one object. The opener sets the page type and tag first; loading the view
 * then creates the table, model and list controller, which stay null until that point.
 */
#pragma once

#include "platform/ui/TableViewDelegate.h"
#include "share/ShareOpen.h"
#include "share/rows/ShareRowHeights.h"
#include "ui/screens/CommonViewController.h"

#include <QString>

#include <memory>

namespace kerav {

class BlogVo;
class PagedListController;
class SearchShareModel;
class TableView;
class TagVo;

// The shares of one content type, tag or hot keyword, ten at a time.
class SearchShareViewController : public CommonViewController, public TableViewDelegate, public ShareRowOpener
{
    Q_OBJECT
public:
    SearchShareViewController();
    ~SearchShareViewController() override;

    // "categoryBlog", "essence", "hotTag" or "hotSearch".
    void setStrPageType(const QString &type) { m_strPageType = type; }
    QString strPageType() const { return m_strPageType; }
    // Set this and the page type before the view loads: viewDidLoad reads both once for the title
    // and the model, and a later call changes neither.
    void setTagVo(const std::shared_ptr<TagVo> &tag) { m_tagVo = tag; }
    std::shared_ptr<TagVo> tagVo() const { return m_tagVo; }

    // YES: page 1; NO: the next page.
    void loadNewData(bool first);
    // Empty until the view has loaded, as there is no model to ask.
    QList<std::shared_ptr<BlogVo>> aryShare() const;
    PagedListController *pagedList() const { return m_list; }
    const ShareRowHeights &rowHeights() const { return m_heights; }

    // ShareRowOpener
    void shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog) override;
    QWidget *cellActionView() override { return this; }
    ViewController *shareRowScreen() override { return this; }

    // TableViewDelegate
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_strPageType;
    std::shared_ptr<TagVo> m_tagVo;
    TableView *tableViewShare = nullptr;
    SearchShareModel *m_model = nullptr;
    PagedListController *m_list = nullptr;
    // Trimmed with keepOnly after each loaded page and each removal, so it keeps to the shares in
    // the list.
    ShareRowHeights m_heights;
};

} // namespace kerav
