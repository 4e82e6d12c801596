/*
 * Shows the signed-in user's card and acts on what its page asks for: a company page, sharing or
 * going back. The title and edit button are put back before each decision, and a company page then
 * changes them, so the next navigation restores them with no record of the earlier state.
 */
#include "activity/card/CardWebViewController.h"

#include "activity/card/EditCardViewController.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/share/ShareClient.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "ui/business/BusinessCommonUi.h"

namespace kerav {

namespace {

// Empty when nobody is signed in; the page address and the share are both built from it.
QString userId()
{
    const auto user = Common::getCurrentUserVo();
    return user ? user->strUserID : QString();
}

} // namespace

CardWebViewController::CardWebViewController(QWidget *parent)
    : CardPageViewController(CardBridge::Page::Card, parent)
{}

void CardWebViewController::viewDidLoad()
{
    // The bar is set up first because the base call already starts the page load.
    setUpNavigationBar();
    CardPageViewController::viewDidLoad();
}

QUrl CardWebViewController::pageUrl() const
{
    return CardBridge::cardPageUrl(userId());
}

void CardWebViewController::setUpNavigationBar()
{
    setTitle(QStringLiteral("我的名片"));
    BarButtonItem *edit = ImageRegistry::contains(QStringLiteral("editCard"))
                              ? rightBtnItemWithImage(QStringLiteral("editCard"))
                              : rightBtnItemWithTitle(QStringLiteral("编辑"));
    navigationItem()->setRightBarButtonItem(edit);
}

void CardWebViewController::righBarClick()
{
    navigationController()->pushViewController(new EditCardViewController, true);
}

void CardWebViewController::perform(CardBridge::Action action, const QUrl &url)
{
    switch (action) {
    case CardBridge::Action::CompanyPage:
        // The company page loads in this same web view, so the screen changes its title and drops
        // the edit button instead of pushing another screen.
        setTitle(QStringLiteral("公司详情"));
        navigationItem()->setRightBarButtonItem(nullptr);
        break;
    case CardBridge::Action::Share:
        // FullyEncoded keeps characters outside ASCII percent-encoded, where the default form
        // would decode them.
        doShareToWeixin(url.toString(QUrl::FullyEncoded));
        break;
    case CardBridge::Action::Return:
        backForePage();
        break;
    default:
        break;
    }
}

void CardWebViewController::doShareToWeixin(const QString &address)
{
    BusinessCommon::shareContentToThirdPlatform(
        this, CardBridge::shareInfo(address, userId()),
        QList<SharePlatform>{SharePlatform::WeChatSession, SharePlatform::WeChatTimeline});
}

} // namespace kerav
