#include "users/edit/EditUserHeaderModel.h"

#include "core/CommonSession.h"
#include "core/model/UserEditVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/NotificationCenter.h"
#include "users/UsersNotices.h"
#include "users/profile/ProfileImagePrep.h"

#include <QJsonObject>

namespace kerav {

EditUserHeaderModel::EditUserHeaderModel(QObject *parent) : ServerModel(parent)
{}

EditUserHeaderModel::~EditUserHeaderModel() = default;

void EditUserHeaderModel::start()
{
    m_changed = false;
    m_user = Common::getCurrentUserVo();
}

void EditUserHeaderModel::changePicture(const QImage &picked)
{
    const QImage square = ProfileImagePrep::squareImage(picked, ProfileImagePrep::kAvatarSide);
    const QString path = ProfileImagePrep::writeToTempFile(ProfileImagePrep::jpegData(square));
    if (path.isEmpty()) {
        tip(QStringLiteral("图片保存失败，请重试"));
        return;
    }
    upload(path);
}

void EditUserHeaderModel::upload(const QString &path)
{
    if (!m_user)
        return;
    const QJsonObject dictionary{{QStringLiteral("id"), m_user->strUserID},
                                 {QStringLiteral("HeaderImagePath"), path}};
    ServerProvider::updateUserInfoByDictionary(
        dictionary, busyCall([this, user = m_user, path](const std::shared_ptr<ServerReturnInfo> &info) {
            user->strHeadImageURL = info->data.toString();
            user->strMaxHeadImageURL = info->data2.toString();
            m_changed = true;
            emit pictureChanged(path);
        }));
}

void EditUserHeaderModel::leave()
{
    if (!m_changed)
        return;
    if (m_row && m_user)
        m_row->strValue = m_user->strHeadImageURL;
    NotificationCenter::defaultCenter().postNotification(UsersNotices::kRefreshUserDetail);
    m_changed = false;
}

} // namespace kerav
