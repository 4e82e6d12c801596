/*
 * Squares a picked photo, writes it to a file and sends it, keeping the outcome apart from the
 * screen's lifetime. Two flags decide who posts the refresh: m_changed lets leave do it after an
 * answered upload, and m_left lets the answer do it when it arrives after leaving. start must run
 * before an upload, since it supplies the user.
 */
#include "users/edit/EditUserHeaderModel.h"

#include "core/CommonSession.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/NotificationCenter.h"
#include "users/UsersNotices.h"
#include "users/profile/ProfileImagePrep.h"

#include <QJsonObject>
#include <QPointer>

namespace kerav {

EditUserHeaderModel::EditUserHeaderModel(QObject *parent) : ServerModel(parent)
{}

EditUserHeaderModel::~EditUserHeaderModel() = default;

void EditUserHeaderModel::start()
{
    m_changed = false;
    m_left = false;
    m_user = Common::getCurrentUserVo();
}

void EditUserHeaderModel::changePicture(const QImage &picked)
{
    const QImage square = ProfileImagePrep::squareImage(picked, ProfileImagePrep::kAvatarSide);
    const QString path = ProfileImagePrep::writeToTempFile(ProfileImagePrep::jpegData(square));
    // Writing failed, so the upload is not started and m_changed stays as it was.
    if (path.isEmpty()) {
        tip(QStringLiteral("图片保存失败，请重试"));
        return;
    }
    upload(path);
}

void EditUserHeaderModel::upload(const QString &path)
{
    // Without a user there is no id to send, and the call ends silently.
    if (!m_user)
        return;
    // Shown again: the screen tells the others as it leaves.
    m_left = false;
    const QJsonObject dictionary{{QStringLiteral("id"), m_user->strUserID},
                                 {QStringLiteral("HeaderImagePath"), path}};
    ServerProvider::updateUserInfoByDictionary(
        dictionary,
        serverCall(Wait::overlay(),
                   [this, path](const std::shared_ptr<ServerReturnInfo> &) {
                       m_changed = true;
                       emit pictureChanged(path);
                   })
            .whenLeft(QStringLiteral("更换头像"), QStringLiteral("头像已更换"))
            .afterwards([self = QPointer<EditUserHeaderModel>(this), user = m_user,
                         row = m_row](const ServerReturnInfo &info) {
                // The own record and the settings row take the new picture
                // whatever became of this screen, which tells the others as it
                // leaves, or now once it has left.
                if (!info.bSuccess)
                    return;
                user->strHeadImageURL = info.data.toString();
                user->strMaxHeadImageURL = info.data2.toString();
                if (row)
                    row->strValue = user->strHeadImageURL;
                // While the model is alive and not left, posting is left to leave.
                if (!self || self->m_left)
                    NotificationCenter::defaultCenter().postNotification(UsersNotices::kRefreshUserDetail);
            }));
}

void EditUserHeaderModel::leave()
{
    // Set before the early return, so an upload still waiting for its answer knows that it has to
    // post by itself.
    m_left = true;
    if (!m_changed)
        return;
    // The pending call captured the row it started with; this also covers a row set afterwards.
    if (m_row && m_user)
        m_row->strValue = m_user->strHeadImageURL;
    NotificationCenter::defaultCenter().postNotification(UsersNotices::kRefreshUserDetail);
    // A second leave without a new picture then posts nothing.
    m_changed = false;
}

} // namespace kerav
