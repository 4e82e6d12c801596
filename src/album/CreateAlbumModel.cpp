#include "album/CreateAlbumModel.h"

#include "album/AlbumNotices.h"
#include "net/provider/ServerProviderAlbum.h"
#include "platform/NotificationCenter.h"
#include "ui/models/WritesInFlight.h"

namespace kerav {

namespace {

// Every creation is one key: the form makes one album at a time.
constexpr WritesInFlight kCreations{AlbumNotices::kCreateAlbumInFlight, WritesInFlight::Tell::BeginAndEnd};
const QString kCreationKey = QStringLiteral("album");

} // namespace

CreateAlbumModel::CreateAlbumModel(QObject *parent) : ServerModel(parent)
{
    sendsKnownAs(kCreations.notice(), [] { return kCreations.contains(kCreationKey); });
}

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
    if (isSending())
        return;
    ServerProvider::createAlbumFolder(
        name, 3, QString(), QString(),
        kCreations
            .out(kCreationKey, serverCall(Wait::send(), [this](const auto &) { emit created(); })
                                   .whenLeft(QStringLiteral("新建相册"), QStringLiteral("相册创建成功")))
            .afterwards([](const ServerReturnInfo &info) {
                // The albums show the new one, whether or not this form is open.
                if (info.bSuccess)
                    NotificationCenter::defaultCenter().postNotification(AlbumNotices::kRefreshAlbumList);
            }));
}

} // namespace kerav
