/*
 * Turns links, push codes and video addresses into screens. A link is first sorted by its text
 * alone into a kind and an id, with nothing opened, and the jump then maps that kind to a route or
 * a short bubble. The pushed screens go through one helper that also settles what becomes of a
 * screen that cannot be pushed.
 */
#include "ui/business/BusinessCommonUi.h"

#include "core/model/PostKind.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "ui/Log.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/screens/RotateNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/web/ContentWebView.h"
#include "ui/web/FullScreenWebViewController.h"

#include <QUrl>

namespace kerav {

namespace {

// Takes over the screen: it ends up on the parent's navigation stack or is deleted here, so
// callers must not touch it afterwards. A null screen is ignored, and a null parent counts as
// having no stack.
void push(ViewController *parent, ViewController *screen)
{
    NavigationController *navigation = parent ? parent->navigationController() : nullptr;
    if (!screen)
        return;
    if (!navigation) {
        qCWarning(lcUi) << "routing: no navigation container to push on";
        delete screen;
        return;
    }
    navigation->pushViewController(screen, true);
}

// The text after the first marker, found ignoring case; null when absent.
QString after(const QString &text, const QString &marker)
{
    // Only the first marker counts: "a/show/7/show/8" with "/show/" gives "7/show/8".
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : text.mid(at + marker.size());
}

bool contains(const QString &text, const QString &marker)
{
    return text.contains(marker, Qt::CaseInsensitive);
}

} // namespace

BusinessCommon::ShareLinkTarget BusinessCommon::shareLinkTarget(const QString &url)
{
    if (url.isEmpty())
        return {};
    // The order matters: the first marker that matches decides, and the web address test comes
    // last because a marked link may be a web address as well.
    if (contains(url, QStringLiteral("#/articles/show/")))
        return {ShareLinkTarget::ShareDetail, after(url, QStringLiteral("/show/"))};
    if (contains(url, QStringLiteral("#/me/"))) {
        const QString rest = after(url, QStringLiteral("#/me/"));
        qsizetype digits = 0;
        // isDigit also accepts digits of other scripts, so the test below 128 keeps to 0-9.
        // "#/me/0042?tab=1" gives "0042" and then the id "42"; no digits at all, or a number too
        // big for 64 bits, fails the conversion.
        while (digits < rest.size() && rest.at(digits).isDigit() && rest.at(digits).unicode() < 128)
            ++digits;
        bool ok = false;
        const qlonglong id = rest.left(digits).toLongLong(&ok);
        // A link without a number in it names nobody (the number 0 is no user).
        if (!ok)
            return {ShareLinkTarget::NoSuchUser, QString()};
        return {ShareLinkTarget::UserProfile, QString::number(id)};
    }
    if (contains(url, QStringLiteral("#/events/detail/")))
        return {ShareLinkTarget::Activity, after(url, QStringLiteral("/detail/"))};
    if (contains(url, kFootballMarkerLink))
        return {ShareLinkTarget::Football, QString()};
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || !ContentWebView::isWebAddress(address))
        return {ShareLinkTarget::NotAWebAddress, QString()};
    return {ShareLinkTarget::WebPage, QString()};
}

void BusinessCommon::checkShareURLJump(const QString &url, ViewController *parent)
{
    const ShareLinkTarget target = shareLinkTarget(url);
    switch (target.kind) {
    case ShareLinkTarget::Nothing:
        return;
    case ShareLinkTarget::ShareDetail:
        push(parent, Routes::shareDetail(target.id));
        return;
    case ShareLinkTarget::Activity:
        push(parent, Routes::shareDetail(target.id, postKindWord(PostKind::Activity)));
        return;
    case ShareLinkTarget::UserProfile:
        push(parent, Routes::userProfile(target.id));
        return;
    case ShareLinkTarget::NoSuchUser:
        if (parent)
            Common::bubbleTip(QStringLiteral("用户不存在"), parent);
        return;
    case ShareLinkTarget::Football:
        push(parent, Routes::footballLottery());
        return;
    case ShareLinkTarget::NotAWebAddress:
        if (parent)
            Common::bubbleTip(FullScreenWebViewController::kRefusedText, parent);
        return;
    case ShareLinkTarget::WebPage: {
        auto *page = new FullScreenWebViewController;
        // Parsed in the same mode as in shareLinkTarget, so the page gets the very address that
        // was tested there.
        page->setUrlFile(QUrl(url, QUrl::StrictMode));
        push(parent, page);
        return;
    }
    }
}

void BusinessCommon::jumpToNotifyListByJPUSH(int type, ViewController *viewController)
{
    if (type != 11 && type != 12 && type != 14 && type != 15)
        return;
    push(viewController, Routes::notifyList(type));
}

void BusinessCommon::presentVideoViewController(const QString &url, ViewController *viewController)
{
    if (!viewController)
        return;
    ViewController *player = Routes::videoPlayer(url);
    if (!player)
        return;
    auto *container = new RotateNavigationController(player);
    container->setNavigationBarHidden(true);
    // Presented rather than pushed, so no navigation stack of the calling screen is looked up
    // here.
    viewController->presentViewController(container, true);
}

} // namespace kerav
