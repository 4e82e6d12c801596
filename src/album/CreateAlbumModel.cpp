#include "album/CreateAlbumModel.h"

#include "album/AlbumNotices.h"
#include "net/provider/ServerProviderAlbum.h"
#include "platform/NotificationCenter.h"

namespace kerav {

CreateAlbumModel::CreateAlbumModel(QObject *parent) : ServerModel(parent)
{}

QString CreateAlbumModel::refusal(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("相册名不能为空") : QString();
}

void CreateAlbumModel::create(const QString &name)
{
    if (const QString why = refusal(name); !why.isEmpty()) {
        tip(why);
        return;
    }
    if (isBusy())
        return;
    ServerProvider::createAlbumFolder(
        name, 3, QString(), QString(),
        busyCall([this](const auto &) { emit created(); })
            .whenLeft(QStringLiteral("新建相册"), QStringLiteral("相册创建成功"))
            .afterwards([](const ServerReturnInfo &info) {
                // The albums show the new one, whether or not this form is open.
                if (info.bSuccess)
                    NotificationCenter::defaultCenter().postNotification(AlbumNotices::kRefreshAlbumList);
            }));
}

} // namespace kerav
