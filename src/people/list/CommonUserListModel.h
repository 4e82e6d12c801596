#pragma once

#include "net/ServerReturnInfo.h"
#include "ui/models/ServerModel.h"

#include <QString>

#include <functional>
#include <memory>

namespace kerav {

class BlogVo;
class PagedList;
class UserVo;

enum UserListType : qint64 {
    UserListTypeSignup = 0,
    UserListTypeFollowing = 1,
    UserListTypeFollowers = 2,
};

// A paged list of users without views: the people signed up for an
// activity, or whom a user follows, or a user's followers, twenty a page
// (an empty page keeps the rows), and the follows made from it. The list
// that shows the pages tells their waiting and failures; a follow is busy
// until answered.
class CommonUserListModel : public ServerModel
{
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 20;
    // Where the sign-up list comes from: (activity id, page, result).
    using SignupSource =
        std::function<void(const QString &activityId, qint64 page, ServerResultBlock result)>;

    explicit CommonUserListModel(QObject *parent = nullptr);
    ~CommonUserListModel() override;

    void setType(qint64 type) { m_type = type; }
    qint64 type() const { return m_type; }
    void setUserID(const QString &userID) { m_userID = userID; }
    QString userID() const { return m_userID; }
    void setBlog(const std::shared_ptr<BlogVo> &blog) { m_blog = blog; }
    std::shared_ptr<BlogVo> blog() const { return m_blog; }
    void setSignupSource(SignupSource source) { m_signupSource = std::move(source); }

    // The title of a list type.
    static QString titleFor(qint64 type);
    // Nobody is followed from the sign-up list.
    bool showsFollowButton() const { return m_type != UserListTypeSignup; }

    PagedList *list() const { return m_list; }
    // One page of the list (the first is 1). Without a sign-up source the
    // sign-up list is one empty last page.
    void fetchPage(int page, ServerResultBlock result) const;

    // Follows the user, or unfollows a followed one. The record (the list's
    // own) and the contacts store change once the server agrees, also when
    // the list has gone meanwhile.
    void toggleFollow(const std::shared_ptr<UserVo> &user);

signals:
    // The user's follow state changed.
    void followChanged(const std::shared_ptr<UserVo> &user);

private:
    qint64 m_type = UserListTypeSignup;
    QString m_userID;
    std::shared_ptr<BlogVo> m_blog;
    SignupSource m_signupSource;
    PagedList *m_list;
};

} // namespace kerav
