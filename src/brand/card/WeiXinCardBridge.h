#pragma once

#include "activity/card/CardBridge.h"

#include <QUrl>

namespace kerav {

// What the brand's business-card page does with a navigation: the card
// pages may ask for an upload, a share or a return, on any of its pages.
namespace WeiXinCardBridge {

enum class Action { Load, Upload, Share, Return };

// The card's public view for nType 1, its editor otherwise.
QUrl pageUrl(int nType, const QString &userId);
// Only link activations, reloads and other navigations are read, and only
// while the page shown lies on the card host.
Action decide(const QUrl &url, CardBridge::NavigationType type, const QUrl &current);

} // namespace WeiXinCardBridge

} // namespace kerav
