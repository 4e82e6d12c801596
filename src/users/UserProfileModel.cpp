/*
 * Loads one user's record and toggles following, reporting results by signals. Both requests pass
 * through begin and end, which share a counter, so overlapping requests give one busy period. The
 * record is replaced only by a successful load, and a failure leaves the state as it was.
 */
#include "users/UserProfileModel.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "people/GroupAndUserDao.h"

namespace kerav {

UserProfileModel::UserProfileModel(QString userID, QObject *parent)
    : QObject(parent), m_userID(std::move(userID))
{}

bool UserProfileModel::isOwnUserID(const QString &id)
{
    const std::shared_ptr<UserVo> current = Common::getCurrentUserVo();
    // Qt treats null and empty strings as equal, so without the isNull test a missing id would
    // match a current user whose id is empty.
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
    // Signals only on the step from 0 to 1. With a load and a follow change together the count
    // goes 1, 2, 1, 0, and listeners hear true once and false once.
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
                                      // Comes before the result is looked at, so every outcome,
                                      // even an answer without a record, ends the wait.
                                      end();
                                      if (!info->bSuccess) {
                                          emit failed(info->strErrorMsg);
                                          return;
                                      }
                                      std::shared_ptr<UserVo> user = recordOf<UserVo>(info->data);
                                      if (!user)
                                          return;
                                      m_user = std::move(user);
                                      // Done before userChanged, so listeners that ask for the
                                      // current user already get the new record.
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
    // Holds the record the request is about, since a load may replace m_user before the answer
    // comes.
    const std::shared_ptr<UserVo> user = m_user;
    begin();
    ServerProvider::attentionUserAction(
        follow, user->strUserID, guarded(this, [this, user, follow](std::shared_ptr<ServerReturnInfo> info) {
            end();
            if (!info->bSuccess) {
                emit failed(info->strErrorMsg);
                return;
            }
            // The flag turns only after success, so isFollowed stays right when the request fails.
            user->bAttentioned = follow;
            GroupAndUserDao().updateUserAfterAttentionAction(user, follow);
            // If another record is shown by now, the old one and the contacts store are updated
            // but the page is not told.
            if (user == m_user)
                emit followChanged(follow);
        }));
}

} // namespace kerav
