/*
 * Builds a fixed menu whose row ids double as dispatch keys: menuSelected compares the tapped id
 * and pushes the matching screen. The scan row takes a longer path: this controller makes itself
 * the scanner's delegate, gets the scanned text back and hands it to its model, which asks the
 * server.
 */
#include "settings/menu/DiscoveryViewController.h"

#include "core/model/MenuVo.h"
#include "settings/menu/DiscoveryModel.h"
#include "settings/menu/MenuAnalytics.h"
#include "settings/scan/BarCodeScanViewController.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"

namespace kerav {

DiscoveryViewController::DiscoveryViewController(QWidget *parent)
    : MenuRootViewController(parent), m_model(new DiscoveryModel(this))
{
    followModelCalls(m_model, this);
}

void DiscoveryViewController::viewDidLoad()
{
    MenuRootViewController::viewDidLoad();
    setTitle(QStringLiteral("发现"));
}

QList<MenuRootViewController::Section> DiscoveryViewController::initData()
{
    // The ids must match those tested in menuSelected; a row whose id has no branch there does
    // nothing when tapped. They need not be consecutive: 5 is not used.
    return {
        {menu("0", QStringLiteral("活动"), "menu_activity"),
         menu("1", QStringLiteral("竞猜"), "menu_lottery"),
         menu("2", QStringLiteral("排行"), "menu_ranking")},
        {menu("3", QStringLiteral("扫一扫"), "menu_scan"),
         menu("4", QStringLiteral("会议室预订"), "menu_meeting")},
        {menu("6", QStringLiteral("合理化建议"), "menu_suggestion")},
    };
}

void DiscoveryViewController::menuSelected(const MenuVo &row)
{
    const QString &id = row.strID;
    if (id == QLatin1String("0")) {
        MenuAnalytics::event(QStringLiteral("activityEntry"),
                             {{QStringLiteral("type"), QStringLiteral("activity")}});
        pushScreen(Routes::activityHome());
    } else if (id == QLatin1String("1")) {
        pushScreen(Routes::footballLottery());
    } else if (id == QLatin1String("2")) {
        pushScreen(Routes::pointsRanking());
    } else if (id == QLatin1String("3")) {
        auto *scanner = new BarCodeScanViewController;
        // Set before the push, so that no result can arrive while the scanner has no delegate.
        scanner->setDelegate(this);
        pushScreen(scanner);
    } else if (id == QLatin1String("4")) {
        pushScreen(Routes::meetingBooking());
    } else if (id == QLatin1String("6")) {
        pushScreen(Routes::suggestionList(0));
    }
}

void DiscoveryViewController::completeBarCodeScanAction(const QString &text)
{
    m_model->signInWithCode(text);
}

} // namespace kerav
