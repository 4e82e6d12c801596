/*
 * Holds the shown user's record and its three paged lists, and turns server replies and follow
 * notifications into signals. load() fills m_user; until then follow changes are ignored and
 * another user's collection counts as hidden. The lists fetch through callbacks set in the
 * constructor, and loadMore() picks between a first and a following page. followTaken() brings the
 * record in line with a follow made elsewhere, while changeCover() updates both this record and
 * the session's.
 */
#include "users/profile/UserProfileModel.h"

#include "core/CommonSession.h"
#include "core/Counts.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderUser.h"
#include "people/FollowWrite.h"
#include "people/GroupAndUserDao.h"
#include "people/PeopleNotices.h"
#include "platform/NotificationCenter.h"
#include "ui/lists/PagedList.h"
#include "users/UsersNotices.h"
#include "users/profile/ProfileImagePrep.h"

namespace kerav {

UserProfileModel::UserProfileModel(QString userID, QObject *parent)
    : ServerModel(parent), m_userID(std::move(userID))
{
    // A follow from any screen or row, on this record or another of the
    // same people: the counts shown follow it.
    NotificationCenter::defaultCenter().addObserver(
        PeopleNotices::kFollowChanged, this, [this](const Notification &n) {
            const QVariantMap what = n.object.toMap();
            followTaken(what.value(QStringLiteral("user")).toString(),
                        what.value(QStringLiteral("follow")).toBool(),
                        what.value(QStringLiteral("changed")).toBool());
        });
    // The lists are made here and owned by the model, so list() has a valid pointer to return for
    // the model's whole life.
    for (PagedList *&list : m_lists) {
        list = new PagedList(PagedList::LastPageFlag, this);
        list->setRecordType<BlogVo>();
    }
    PagedList *shares = m_lists[ProfileListTypeShares];
    // A next page starts after the last share held.
    shares->setFetch([this, shares](int page, ServerResultBlock result) {
        const QList<std::shared_ptr<BlogVo>> held = shares->records<BlogVo>();
        // Page 1 sends a null id even when shares are held, so a refresh starts over. With 20
        // shares held, page 2 sends the 20th one's streamId; the page number itself is not sent.
        const QString lastId = page == 1 || held.isEmpty() ? QString() : held.last()->streamId;
        ServerProvider::getShareBlog(lastId, 0, QString(), m_userID, std::move(result));
    });
    m_lists[ProfileListTypePraised]->setFetch([this](int page, ServerResultBlock result) {
        ServerProvider::getPraiseShareBlog(page, m_userID, std::move(result));
    });
    m_lists[ProfileListTypeCollected]->setFetch([this](int page, ServerResultBlock result) {
        ServerProvider::getCollectionBlog(page, m_userID, std::move(result));
    });
}

PagedList *UserProfileModel::list(qint64 type) const
{
    // Any value other than 0 and 1 becomes index 2, so a type such as 7 or -1 cannot reach outside
    // the three-element array.
    return m_lists[type == ProfileListTypeShares || type == ProfileListTypePraised
                       ? type
                       : ProfileListTypeCollected];
}

bool UserProfileModel::isCollectionHidden() const
{
    return !m_user || (!isOwnUserID(m_user->strUserID) && !m_user->bViewFavorite);
}

void UserProfileModel::loadMore(qint64 type)
{
    if (type == ProfileListTypeCollected && isCollectionHidden())
        return;
    PagedList *paged = list(type);
    if (paged->isLoading())
        return;
    if (paged->pageNumber() == 0)
        paged->refresh();
    else
        paged->loadMore();
}

bool UserProfileModel::isCompleted(qint64 type) const
{
    const PagedList *paged = list(type);
    if (type == ProfileListTypeCollected)
        return isCollectionHidden() || paged->pageNumber() == 0 || paged->isLastPage();
    return paged->isLastPage();
}

int UserProfileModel::pendingLoads() const
{
    // isLoading() adds 0 or 1 per list, so the result lies between 0 and 3.
    int pending = 0;
    for (const PagedList *list : m_lists)
        pending += list->isLoading();
    return pending;
}

bool UserProfileModel::isOwnUserID(const QString &id)
{
    const std::shared_ptr<UserVo> current = Common::getCurrentUserVo();
    // A null id matches nobody. QString treats null and empty as equal, so without this test a
    // null id would match a session record whose id is empty.
    return current && !id.isNull() && current->strUserID == id;
}

bool UserProfileModel::isOwnProfile() const
{
    return isOwnUserID(m_user ? m_user->strUserID : m_userID);
}

bool UserProfileModel::isFollowed() const
{
    return m_user && m_user->bAttentioned;
}

void UserProfileModel::load()
{
    ServerProvider::getUserDetail(
        m_userID, serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            // A reply that holds no user record leaves the shown one in place and emits nothing.
            std::shared_ptr<UserVo> user = recordOf<UserVo>(info->data);
            if (!user)
                return;
            m_user = std::move(user);
            // The session record is set before userChanged() goes out, so that slots asking for
            // the current user do not meet the previous one.
            if (isOwnUserID(m_user->strUserID))
                Common::setCurrentUserVo(m_user);
            emit userChanged();
        }));
}

void UserProfileModel::toggleFollow()
{
    if (!m_user)
        return;
    const bool follow = !m_user->bAttentioned;
    // The shared pointer keeps this record alive until the reply, even if load() replaces m_user
    // meanwhile.
    const std::shared_ptr<UserVo> user = m_user;
    FollowWrite::send(
        user, follow,
        serverCall(Wait::overlay(), [this, user, follow](const std::shared_ptr<ServerReturnInfo> &) {
            // After such a replacement the reply concerns a record no longer shown, so the page is
            // not told.
            if (user == m_user)
                emit followChanged(follow);
        }));
}

void UserProfileModel::followTaken(const QString &userID, bool follow, bool changed)
{
    if (!m_user)
        return;
    if (m_user->strUserID == userID) {
        // Taken on this record, the page's own follow has told it.
        if (FollowWrite::apply(*m_user, follow))
            emit followChanged(follow);
    } else if (changed && isOwnProfile() && m_user != Common::getCurrentUserVo()) {
        // Somebody else was followed or unfollowed from one's own account: a following count of 10
        // goes to 11 or 9. The step is left out when m_user is the session's own object.
        m_user->nAttentionCount = Counts::plus(m_user->nAttentionCount, follow ? 1 : -1);
    }
    emit countsChanged();
}

void UserProfileModel::changeCover(const QImage &picked)
{
    // The same square is uploaded and later handed to coverChanged(), so the page can show it
    // without downloading it.
    const QImage square = ProfileImagePrep::squareImage(picked, ProfileImagePrep::kCoverSide);
    const QString path = ProfileImagePrep::writeToTempFile(ProfileImagePrep::jpegData(square));
    // An empty path means that the file was not written, so no upload starts.
    if (path.isEmpty()) {
        tip(QStringLiteral("图片保存失败，请重试"));
        return;
    }
    ServerProvider::updateUserCoverImage(
        path, serverCall(Wait::overlay(),
                         [this, square](const std::shared_ptr<ServerReturnInfo> &info) {
                             if (m_user)
                                 m_user->strCoverImageURL = info->data.toString();
                             emit coverChanged(square);
                         })
                  .whenLeft(QStringLiteral("更换封面"), QStringLiteral("封面已更换"))
                  .afterwards([](const ServerReturnInfo &info) {
                      // The own record and those that show it follow, whether or not the profile is open.
                      if (!info.bSuccess)
                          return;
                      // The session record can be a different object from m_user, so the new
                      // address is written to it as well, and before the notification, whose
                      // observers may read it.
                      if (const auto me = Common::getCurrentUserVo())
                          me->strCoverImageURL = info.data.toString();
                      NotificationCenter::defaultCenter().postNotification(UsersNotices::kRefreshUserDetail);
                  }));
}

} // namespace kerav
