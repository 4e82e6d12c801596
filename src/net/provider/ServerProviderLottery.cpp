/*
 * Draws a prize with a GET that ends in the draw's id and converts the reply into an option; a
 * reply that is no object is converted as an empty one.
 */
#include "net/provider/ServerProviderLottery.h"

#include "net/ServerURL.h"
#include "net/provider/MessageConverter.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonObject>

namespace kerav::ServerProvider {

void drawLotteryAction(const QString &lotteryID, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getDrawLotteryActionURL(), lotteryID), writing(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(getLotteryOptionByJSON(reply.toObject()));
                  });
}

} // namespace kerav::ServerProvider
