/*
 * Puts a tappable user header above the fixed menu. The header is built once after the base has
 * loaded the table; later calls only refill it (showUser), recolour it (applyHeaderColors) or
 * place it again (layoutMenu). Each of these can be asked for before the header exists, so their
 * callers or the method itself check viewHeader first. Menu taps are dispatched on the row's id,
 * and a header tap opens the current user's profile.
 */
#include "settings/menu/PersonalViewController.h"

#include "core/BusinessCommon.h"
#include "core/CommonImage.h"
#include "core/CommonSession.h"
#include "core/model/IntegralInfoVo.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "settings/menu/MenuAnalytics.h"
#include "ui/screens/Routes.h"
#include "ui/views/AvatarLook.h"
#include "users/UsersNotices.h"

namespace kerav {

PersonalViewController::PersonalViewController(QWidget *parent) : MenuRootViewController(parent)
{}

void PersonalViewController::viewDidLoad()
{
    // The base must run first: it loads the menu, and initHeader needs the table to hang the
    // header on. The closing layoutMenu gives the header's views their frames, most of which
    // initHeader leaves unset.
    MenuRootViewController::viewDidLoad();
    setTitle(QStringLiteral("个人"));
    // A notice may come before the header is built; refreshUserInfo then does nothing, and
    // initHeader fills in the user itself.
    NotificationCenter::defaultCenter().addObserver(UsersNotices::kRefreshUserDetail, this,
                                                    [this](const Notification &) { refreshUserInfo(); });
    initHeader();
    layoutMenu();
}

QList<MenuRootViewController::Section> PersonalViewController::initData()
{
    return {
        {menu("Personal0", QStringLiteral("我的工作"), "menu_job"),
         menu("Personal1", QStringLiteral("我的名片"), "menu_vcard")},
        {menu("Personal2", QStringLiteral("我的积分"), "menu_integral")},
        {menu("Personal3", QStringLiteral("我的订单"), "menu_order"),
         menu("Personal4", QStringLiteral("我的建议"), "menu_suggestion")},
        {menu("Personal5", QStringLiteral("夜间模式"), "menu_night"),
         menu("Personal6", QStringLiteral("设置"), "menu_setting")},
    };
}

void PersonalViewController::initHeader()
{
    viewHeader = new QWidget;
    // The gap above the first group is part of the header widget: 80 + 12 gives a height of 92,
    // and the header's contents start at y = 12.
    viewHeader->resize(int(width()), int(kHeaderHeight + kSectionGap));
    viewTopLine = Views::makeView(viewHeader, QRectF(0, kSectionGap, width(), 0.5));
    viewBottomLine = Views::makeView(viewHeader, QRectF(0, kHeaderHeight + kSectionGap - 0.5, width(), 0.5));
    // Created before the avatar, name and pictures, so that as an earlier sibling it lies beneath
    // them and serves as the background of the whole header.
    btnTapBK = new Button(Button::Custom, viewHeader);
    btnTapBK->setObjectName(QStringLiteral("btnTapBK"));
    btnTapBK->setBackgroundImage(QPixmap::fromImage(Common::getImageWithColor(
                                     SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")))),
                                 Button::Highlighted);
    connect(btnTapBK, &Button::clicked, this, [this] { buttonAction(); });
    imgViewHeader = new ImageView(viewHeader);
    imgViewHeader->setObjectName(QStringLiteral("personalAvatar"));
    AvatarLook::apply(imgViewHeader);
    lblName = new Label(viewHeader);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont font = lblName->font();
    font.setPixelSize(17);
    lblName->setFont(font);
    imgViewLevel = new ImageView(viewHeader);
    imgViewLevel->setContentMode(ImageView::ScaleAspectFit);
    imgViewIndicator = new ImageView(viewHeader);
    imgViewIndicator->setContentMode(ImageView::ScaleAspectFit);
    // These views lie on top of the button. Letting mouse events through means a tap on the avatar
    // or the name still reaches btnTapBK.
    for (QWidget *view : {static_cast<QWidget *>(imgViewHeader), static_cast<QWidget *>(lblName),
                          static_cast<QWidget *>(imgViewLevel), static_cast<QWidget *>(imgViewIndicator)})
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyHeaderColors();
    showUser();
    // Handed over last, when the header already has its height, colours and content.
    menuTable()->setTableHeaderView(viewHeader);
}

void PersonalViewController::layoutMenu()
{
    MenuTabViewController::layoutMenu();
    // The base layout can run before initHeader has made the views, and the frames below would
    // then be set on null pointers.
    if (!viewHeader)
        return;
    const double w = width();
    viewHeader->resize(int(w), int(kHeaderHeight + kSectionGap));
    Views::setFrame(viewTopLine, QRectF(0, kSectionGap, w, 0.5));
    Views::setFrame(viewBottomLine, QRectF(0, kHeaderHeight + kSectionGap - 0.5, w, 0.5));
    Views::setFrame(btnTapBK, QRectF(0, kSectionGap, w, kHeaderHeight));
    Views::setFrame(imgViewHeader, QRectF(15, kSectionGap + 10, 60, 60));
    // The name starts right of the avatar (15 + 60, then a gap of 15) and leaves 40 free for the
    // arrow: at a width of 375 it is 245 wide and ends at 335, while the arrow starts at 351.
    Views::setFrame(lblName, QRectF(90, kSectionGap + 18, w - 90 - 40, 22));
    Views::setFrame(imgViewLevel, QRectF(90, kSectionGap + 46, 16, 16));
    // Centred in the 80 below the gap: (80 - 14) / 2 is 33, so the arrow's top is at 45.
    Views::setFrame(imgViewIndicator, QRectF(w - 15 - 9, kSectionGap + (kHeaderHeight - 14) / 2, 9, 14));
}

void PersonalViewController::showUser()
{
    // The user is read from the session on each call, so a changed profile shows up. Without a
    // user the name is empty, the picture address is empty and the level is looked up for 0
    // points.
    userVo = Common::getCurrentUserVo();
    ImageLoader::shared().loadInto(imgViewHeader, QUrl(userVo ? userVo->strHeadImageURL : QString()),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));
    lblName->setText(userVo ? userVo->strUserName : QString());
    const auto level = BusinessCommon::getIntegralInfo(userVo ? userVo->fIntegrationCount : 0);
    m_strLevelImage = level ? level->strLevelImage : QString();
    // An empty level name clears the picture, so the level of an earlier user does not stay on
    // show.
    imgViewLevel->setImage(m_strLevelImage.isEmpty() ? QPixmap() : SkinManage::imageNamed(m_strLevelImage));
}

void PersonalViewController::applyHeaderColors()
{
    // The arrow is a skin picture and not just a colour, so it is looked up again with each
    // recolouring.
    imgViewIndicator->setImage(SkinManage::imageNamed(QStringLiteral("table_accessory")));
    QPalette palette = lblName->palette();
    palette.setColor(QPalette::WindowText, skin("Menu_Title_Color"));
    lblName->setPalette(palette);
    Views::setBackgroundColor(viewHeader, skin("Page_BK_Color"));
    btnTapBK->setBackgroundColor(skin("Function_BK_Color"));
    Views::setBackgroundColor(viewTopLine, skin("Wire_Frame_Color"));
    Views::setBackgroundColor(viewBottomLine, skin("Wire_Frame_Color"));
}

void PersonalViewController::refreshUserInfo()
{
    if (viewHeader)
        showUser();
}

void PersonalViewController::refreshSkin()
{
    // Runs instead of the base's refreshSkin, which is not called, so bar, header and table
    // colours are each set here.
    applyBarColors();
    if (viewHeader)
        applyHeaderColors();
    if (menuTable()) {
        // The rows re-skin themselves; the table is not reloaded.
        menuTable()->setBackgroundColor(skin("Page_BK_Color"));
        menuTable()->setSeparatorColor(skin("Wire_Frame_Color"));
    }
}

void PersonalViewController::buttonAction()
{
    // Asks the session again instead of using userVo, which dates from the last showUser. Without
    // a user the route gets an empty id.
    const auto user = Common::getCurrentUserVo();
    pushScreen(Routes::userProfile(user ? user->strUserID : QString()));
}

void PersonalViewController::menuSelected(const MenuVo &row)
{
    // Personal5 has no branch: a tap on the night-mode row itself does nothing here, as the switch
    // in its cell does the work.
    const QString &id = row.strID;
    if (id == QLatin1String("Personal0")) {
        pushScreen(Routes::myJobList(0));
    } else if (id == QLatin1String("Personal1")) {
        pushScreen(Routes::businessCard());
    } else if (id == QLatin1String("Personal2")) {
        pushScreen(Routes::points());
    } else if (id == QLatin1String("Personal3")) {
        // Orders are shown by the activity list, so the event shares its name with the discovery
        // tab's activity entry and differs in the type.
        MenuAnalytics::event(QStringLiteral("activityEntry"),
                             {{QStringLiteral("type"), QStringLiteral("order")}});
        pushScreen(Routes::activityList(1));
    } else if (id == QLatin1String("Personal4")) {
        pushScreen(Routes::suggestionList(1));
    } else if (id == QLatin1String("Personal6")) {
        pushScreen(Routes::settings());
    }
}

} // namespace kerav
