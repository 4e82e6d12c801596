/*
 * Chooses the card address for a type and sorts a navigation into load, upload, share or return by
 * the pseudo address it begins with, ignoring case.
 */
#include "brand/WeiXinCardBridge.h"

namespace kerav::WeiXinCardBridge {

QUrl pageUrl(int nType, const QString &userId)
{
    return nType == 1 ? CardBridge::cardPageUrl(userId) : CardBridge::editPageUrl(userId);
}

Action decide(const QUrl &url, CardBridge::NavigationType type, const QUrl &current)
{
    using Type = CardBridge::NavigationType;
    // Form submissions and back or forward moves end here, so they load even when their address is
    // a pseudo one.
    if (type != Type::LinkClicked && type != Type::Reload && type != Type::Other)
        return Action::Load;
    const QString address = url.toString();
    if (address.isEmpty() || !CardBridge::isOnCardHost(current))
        return Action::Load;
    if (address.startsWith(CardBridge::uploadPseudoUrl(), Qt::CaseInsensitive))
        return Action::Upload;
    if (address.startsWith(CardBridge::sharePseudoUrl(), Qt::CaseInsensitive))
        return Action::Share;
    if (address.startsWith(CardBridge::returnPseudoUrl(), Qt::CaseInsensitive))
        return Action::Return;
    return Action::Load;
}

} // namespace kerav::WeiXinCardBridge
