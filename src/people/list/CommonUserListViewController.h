#pragma once

#include "people/list/CommonUserListModel.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class BlogVo;
class PagedListController;
class TableView;

// A paged list of users (CommonUserListModel): the people signed up for an
// activity, or whom a user follows, or a user's followers. A row opens that
// user's profile.
class CommonUserListViewController : public CommonViewController, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = CommonUserListModel::kPageSize;

    explicit CommonUserListViewController(QWidget *parent = nullptr);
    ~CommonUserListViewController() override;

    // Set by the opener before the screen loads.
    void setUserListType(qint64 type) { m_model->setType(type); }
    qint64 userListType() const { return m_model->type(); }
    void setStrUserID(const QString &userID) { m_model->setUserID(userID); }
    QString strUserID() const { return m_model->userID(); }
    void setBlogVo(const std::shared_ptr<BlogVo> &blog) { m_model->setBlog(blog); }
    std::shared_ptr<BlogVo> blogVo() const { return m_model->blog(); }

    // Where the sign-up list comes from. The activity service lives above
    // this library; the feature that opens the sign-up list sets it once,
    // and every list made after takes it.
    using SignupSource = CommonUserListModel::SignupSource;
    static void setSignupSource(SignupSource source);

    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    TableView *userTable() const { return tableViewUser; }
    PagedListController *pages() const { return list; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CommonUserListModel *m_model;
    TableView *tableViewUser = nullptr;
    PagedListController *list = nullptr;
};

} // namespace kerav
