/*
 * Turns a picked picture into a script for the card page: CardBridge cuts and writes it, the
 * server takes the file, and the answer's text goes into the callback script sent with uploaded.
 */
#include "brand/card/WeiXinCardModel.h"

#include "brand/VelMoraService.h"
#include "ui/Utils.h"

#include <QDir>
#include <QTemporaryDir>

namespace kerav {

WeiXinCardModel::WeiXinCardModel(int nType, const QString &userId, QObject *parent)
    : ServerModel(parent), m_type(nType), m_userId(userId), m_url(WeiXinCardBridge::pageUrl(nType, userId))
{}

// Defined here because the header only declares QTemporaryDir, and unique_ptr needs the whole type
// to delete it.
WeiXinCardModel::~WeiXinCardModel() = default;

void WeiXinCardModel::photoPicked(const QImage &picture)
{
    if (picture.isNull())
        return;
    // A folder of this page's own: the photo waits there for its upload.
    if (!m_photos) {
        QDir().mkpath(Utils::tmpDirectory());
        m_photos = std::make_unique<QTemporaryDir>(
            QDir(Utils::tmpDirectory()).filePath(QStringLiteral("Card-XXXXXX")));
    }
    // An invalid folder gives an empty path, so it ends in the same tip as a failed write.
    const QString path = m_photos->isValid()
                             ? CardBridge::writeCardPhoto(CardBridge::cardPhoto(picture), m_photos->path())
                             : QString();
    if (path.isEmpty()) {
        tip(QStringLiteral("图片保存失败，请重试"));
        return;
    }
    VelMoraService::uploadWeixinCardPhoto(
        path, serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
                  emit uploaded(CardBridge::uploadCallbackScript(info->data.toString()));
              }).whenLeft(QStringLiteral("上传图片"), nothingToTell));
}

} // namespace kerav
