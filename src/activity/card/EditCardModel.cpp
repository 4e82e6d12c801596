/*
 * Runs a chain in which each step may end it: a null picture stops silently, a file that cannot be
 * written gives a tip, and a finished upload emits the script.
 */
#include "activity/card/EditCardModel.h"

#include "activity/card/CardBridge.h"
#include "activity/card/CardPhotoService.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "ui/Utils.h"

namespace kerav {

EditCardModel::EditCardModel(QObject *parent) : ServerModel(parent)
{}

QUrl EditCardModel::pageUrl()
{
    const auto user = Common::getCurrentUserVo();
    return CardBridge::editPageUrl(user ? user->strUserID : QString());
}

void EditCardModel::photoPicked(const QImage &picture)
{
    if (picture.isNull())
        return;
    const QString path = CardBridge::writeCardPhoto(CardBridge::cardPhoto(picture), Utils::tmpDirectory());
    if (path.isEmpty()) {
        tip(QStringLiteral("图片保存失败，请重试"));
        return;
    }
    upload(path);
}

void EditCardModel::upload(const QString &path)
{
    CardPhotoService::uploadWeixinCardPhoto(
        path, serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
                  // data is the whole address CardPhotoService put there. It leaves as a script
                  // because the model has no page to run it in.
                  emit uploaded(CardBridge::uploadCallbackScript(info->data.toString()));
              }).whenLeft(QStringLiteral("上传图片"), nothingToTell));
}

} // namespace kerav
