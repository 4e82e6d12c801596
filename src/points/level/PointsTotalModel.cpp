/*
 * Fetches the account's points from the server and writes them onto the current user's record,
 * from which the static getters read. An instance serves to run the request and to announce the
 * result; the figures themselves live on that record.
 */
#include "points/level/PointsTotalModel.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderUser.h"
#include "platform/NotificationCenter.h"
#include "ui/UiNotices.h"

namespace kerav {

PointsTotalModel::PointsTotalModel(QObject *parent) : ServerModel(parent)
{
    NotificationCenter::defaultCenter().addObserver(UiNotices::kPointsMoved, this,
                                                    [this](const Notification &) { refresh(); });
}

PointsTotalModel::~PointsTotalModel() = default;

void PointsTotalModel::refresh()
{
    const std::shared_ptr<UserVo> account = Common::getCurrentUserVo();
    // Without an account nothing is asked and no signal follows.
    if (!account || account->strUserID.isEmpty())
        return;
    ServerProvider::getUserDetail(
        account->strUserID,
        serverAnswer(Wait::none(),
                     successOnly([this, account](const std::shared_ptr<ServerReturnInfo> &info) {
                         // The captured account ties the answer to the user it was asked for, even
                         // if the current one has changed since. Unusable data leaves the old
                         // figures in place.
                         const auto read = recordOf<UserVo>(info->data);
                         if (!read)
                             return;
                         account->fIntegrationCount = read->fIntegrationCount;
                         account->fBadgeIntegral = read->fBadgeIntegral;
                         account->fIntegralDaily = read->fIntegralDaily;
                         // Sent after the fields are written, because listeners read total() at
                         // once.
                         emit totalChanged();
                     })));
}

double PointsTotalModel::total()
{
    const std::shared_ptr<UserVo> account = Common::getCurrentUserVo();
    return account ? account->fIntegrationCount : 0;
}

double PointsTotalModel::moderatorTotal()
{
    const std::shared_ptr<UserVo> account = Common::getCurrentUserVo();
    return account ? account->fBadgeIntegral : 0;
}

} // namespace kerav
