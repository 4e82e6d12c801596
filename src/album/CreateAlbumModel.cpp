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
    ServerProvider::createAlbumFolder(name, 3, QString(), QString(), busyCall([this](const auto &) {
                                          NotificationCenter::defaultCenter().postNotification(
                                              AlbumNotices::kRefreshAlbumList);
                                          emit created();
                                      }));
}

} // namespace kerav
