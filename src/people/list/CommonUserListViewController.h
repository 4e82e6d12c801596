#pragma once

#include "net/ServerReturnInfo.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/CommonViewController.h"

#include <functional>
#include <memory>

namespace kerav {

class BlogVo;
class PagedListController;
class TableView;

enum UserListType : qint64 {
    UserListTypeSignup = 0,
    UserListTypeFollowing = 1,
    UserListTypeFollowers = 2,
};

// A paged list of users: the people signed up for an activity, or whom a
// user follows, or a user's followers. A row opens that user's profile.
class CommonUserListViewController : public CommonViewController, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 20;

    explicit CommonUserListViewController(QWidget *parent = nullptr);
    ~CommonUserListViewController() override;

    // Set by the opener before the screen loads.
    void setUserListType(qint64 type) { m_userListType = type; }
    qint64 userListType() const { return m_userListType; }
    void setStrUserID(const QString &userID) { m_strUserID = userID; }
    QString strUserID() const { return m_strUserID; }
    void setBlogVo(const std::shared_ptr<BlogVo> &blog) { m_blogVo = blog; }
    std::shared_ptr<BlogVo> blogVo() const { return m_blogVo; }

    // The title of a list type.
    static QString titleFor(qint64 type);
    // Where the sign-up list comes from: (activity id, page, result). The
    // activity service lives above this library; the feature that opens the
    // sign-up list sets it once.
    using SignupSource =
        std::function<void(const QString &activityId, qint64 page, ServerResultBlock result)>;
    static void setSignupSource(SignupSource source);
    // One page of the list (the first is 1).
    void fetchPage(int page, ServerResultBlock result) const;

    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    TableView *userTable() const { return tableViewUser; }
    PagedListController *pages() const { return list; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qint64 m_userListType = UserListTypeSignup;
    QString m_strUserID;
    std::shared_ptr<BlogVo> m_blogVo;
    TableView *tableViewUser = nullptr;
    PagedListController *list = nullptr;
};

} // namespace kerav
