#include "users/profile/UserProfileModel.h"

#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderQuestion.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderUser.h"
#include "people/GroupAndUserDao.h"
#include "ui/lists/PagedList.h"

namespace kerav {

UserProfileModel::UserProfileModel(QString userID, QObject *parent)
    : QObject(parent), m_userID(std::move(userID))
{
    for (PagedList *&list : m_lists) {
        list = new PagedList(PagedList::LastPageFlag, this);
        list->setRecordType<BlogVo>();
    }
    PagedList *shares = m_lists[ProfileListTypeShares];
    // A next page starts after the last share held.
    shares->setFetch([this, shares](int page, ServerResultBlock result) {
        const QList<std::shared_ptr<BlogVo>> held = shares->records<BlogVo>();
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
    int pending = 0;
    for (const PagedList *list : m_lists)
        pending += list->isLoading();
    return pending;
}

bool UserProfileModel::isOwnUserID(const QString &id)
{
    const std::shared_ptr<UserVo> current = Common::getCurrentUserVo();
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

void UserProfileModel::begin()
{
    if (m_pending++ == 0)
        emit busyChanged(true);
}

void UserProfileModel::end()
{
    if (--m_pending == 0)
        emit busyChanged(false);
}

void UserProfileModel::load()
{
    begin();
    ServerProvider::getUserDetail(m_userID, guarded(this, [this](std::shared_ptr<ServerReturnInfo> info) {
                                      end();
                                      if (!info->bSuccess) {
                                          emit failed(info->strErrorMsg);
                                          return;
                                      }
                                      std::shared_ptr<UserVo> user = recordOf<UserVo>(info->data);
                                      if (!user)
                                          return;
                                      m_user = std::move(user);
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
    const std::shared_ptr<UserVo> user = m_user;
    begin();
    ServerProvider::attentionUserAction(
        follow, user->strUserID, guarded(this, [this, user, follow](std::shared_ptr<ServerReturnInfo> info) {
            end();
            if (!info->bSuccess) {
                emit failed(info->strErrorMsg);
                return;
            }
            user->bAttentioned = follow;
            GroupAndUserDao().updateUserAfterAttentionAction(user, follow);
            if (user == m_user)
                emit followChanged(follow);
        }));
}

} // namespace kerav
