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
    ServerProvider::signInByDay(serverCall(Wait::overlay(),
                                           [this](const std::shared_ptr<ServerReturnInfo> &info) {
                                               emit signedIn(info->data.toDouble(), info->data2.toDouble());
                                           })
                                    .whenLeft(QStringLiteral("签到"), QStringLiteral("签到成功"))
                                    .afterwards([](const ServerReturnInfo &info) {
                                        // The day's flag is kept whatever became of the home, so another
                                        // home of this login starts signed in.
                                        const auto user = Common::getCurrentUserVo();
                                        if (!info.bSuccess || !user)
                                            return;
                                        user->bDaySign = true;
                                        // The new total is the account's: 我的积分 reads it.
                                        if (const double total = info.data2.toDouble(); total > 0)
                                            user->fIntegrationCount = total;
                                        // The points screens read the total again.
                                        NotificationCenter::defaultCenter().postNotification(
                                            UiNotices::kPointsMoved);
                                    }));
}

} // namespace kerav
