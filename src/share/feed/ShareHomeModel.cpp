#include "share/feed/ShareHomeModel.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderPoints.h"
#include "platform/NotificationCenter.h"
#include "ui/UiNotices.h"

namespace kerav {

ShareHomeModel::ShareHomeModel(QObject *parent) : ServerModel(parent)
{}

ShareHomeModel::~ShareHomeModel() = default;

bool ShareHomeModel::signedInToday() const
{
    const auto user = Common::getCurrentUserVo();
    return user && user->bDaySign;
}

void ShareHomeModel::signIn()
{
    if (signedInToday() || isBusy())
        return;
    ServerProvider::signInByDay(busyCall([this](const std::shared_ptr<ServerReturnInfo> &info) {
                                    const double integral = info->data.toDouble();
                                    const double total = info->data2.toDouble();
                                    // Mended: the day's flag is kept, so another home of this login
                                    // starts signed in.
                                    if (const auto user = Common::getCurrentUserVo()) {
                                        user->bDaySign = true;
                                        // The new total is the account's: 我的积分 reads it.
                                        if (total > 0)
                                            user->fIntegrationCount = total;
                                    }
                                    emit signedIn(integral, total);
                                }).afterwards([](const ServerReturnInfo &info) {
        // The points screens read the total again.
        if (info.bSuccess)
            NotificationCenter::defaultCenter().postNotification(UiNotices::kPointsMoved);
    }));
}

} // namespace kerav
