/*
 * Chooses the card address for a type and sorts a navigation into an action by asking CardBridge
 * which pseudo address it matches.
 */
#include "brand/card/WeiXinCardBridge.h"

namespace kerav::WeiXinCardBridge {

QUrl pageUrl(int nType, const QString &userId)
{
    return nType == 1 ? CardBridge::cardPageUrl(userId) : CardBridge::editPageUrl(userId);
}

Action decide(const QUrl &url, CardBridge::NavigationType type, const QUrl &current)
{
    using Type = CardBridge::NavigationType;
    if (type != Type::LinkClicked && type != Type::Reload && type != Type::Other)
        return Action::Load;
    // The host test looks at the page on show, not at the target: the same link tapped on another
    // host simply loads.
    if (url.isEmpty() || !CardBridge::isOnCardHost(current))
        return Action::Load;
    if (CardBridge::isBridgeAddress(url, CardBridge::uploadPseudoUrl()))
        return Action::Upload;
    if (CardBridge::isBridgeAddress(url, CardBridge::sharePseudoUrl()))
        return Action::Share;
    if (CardBridge::isBridgeAddress(url, CardBridge::returnPseudoUrl()))
        return Action::Return;
    return Action::Load;
}

} // namespace kerav::WeiXinCardBridge
