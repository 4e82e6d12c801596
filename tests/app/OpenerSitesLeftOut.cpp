// The opener sites whose buttons the double-click table leaves out, and why.
#include "WriteSites.h"

namespace kerav::test {

const QList<std::pair<QString, QString>> &openerRowsLeftOut()
{
    static const QList<std::pair<QString, QString>> sites{
        // Helpers that open for many buttons; their callers are the rows.
        {"ui/screens/CommonNavigationController.cpp CommonNavigationController::presentWithoutBar",
         "the presentation every presentWithoutBar caller goes through"},
        {"ui/screens/CommonNavigationController.cpp CommonNavigationController",
         "a container's own root, placed without a slide"},
        {"share/feed/ShareListViewController.cpp ShareListViewController::pushViewController",
         "the list's push, which its rows' sites call"},
        // Screens that open on an answer, not on a click: the write buttons'
        // table double clicks the button whose answer opens them.
        {"login/signin/LoginViewController.cpp LoginViewController::enterHomeViewController",
         "opens on the login's answer"},
        {"login/register/RegisterCodeViewController.cpp RegisterCodeViewController::goOn",
         "opens on the code's answer"},
        {"login/register/RegisterPhoneViewController.cpp RegisterPhoneViewController::goOn",
         "opens on the phone's answer"},
        {"points/football/LotteryCommitViewController.cpp LotteryCommitViewController",
         "opens on the bet's answer"},
        {"activity/signup/ActivityProjectViewController.cpp ActivityProjectViewController::viewDidLoad",
         "opens on the sign-up's answer"},
        {"app/AppDelegatePush.cpp push", "opens on a push notification"},
        // No button reaches it.
        {"publish/share/EditShareBodyViewController.cpp EditShareBodyViewController::previewAttachedPhoto",
         "the body editor's link panel, the one panel that calls it, hides its photo button: it holds no "
         "picture to preview"},
        // Not yet driven by a double click: each goes through the stack's or
        // the presentation's slide, which holds every click until it stands.
        {"share/ShareOpen.cpp profile", "not yet driven"},
        {"share/SharePictures.cpp present", "not yet driven"},
        {"share/SharePictures.cpp pushPager", "not yet driven"},
        {"share/detail/ReplyUserViewController.cpp ReplyUserViewController::presentOver", "not yet driven"},
        {"share/detail/ShareDetailActions.cpp ShareDetailViewController::addAnswer", "not yet driven"},
        {"share/detail/ShareDetailActions.cpp ShareDetailViewController::connectHeader", "not yet driven"},
        {"share/detail/ShareDetailActions.cpp ShareDetailViewController::inviteAnswer", "not yet driven"},
        {"share/detail/ShareDetailViewController.cpp ShareDetailViewController::didSelectRow",
         "not yet driven"},
        {"share/feed/CollectionShareViewController.cpp CollectionShareViewController::didSelectItem",
         "not yet driven"},
        {"share/feed/ShareHomeViewController.cpp ShareHomeViewController::buttonAction",
         "not yet driven; presents the search without a slide"},
        {"share/feed/ShareListViewController.cpp ShareListViewController::initTableHeaderView",
         "not yet driven"},
        {"share/search/MainSearchViewController.cpp MainSearchViewController::pushScreen", "not yet driven"},
        {"share/search/SearchContentViewController.cpp SearchContentViewController::didSelectRow",
         "not yet driven"},
        {"share/search/SearchRankViewController.cpp SearchRankViewController::didSelectRow",
         "not yet driven"},
        {"share/search/SearchShareViewController.cpp SearchShareViewController::didSelectRow",
         "not yet driven"},
    };
    return sites;
}

} // namespace kerav::test
