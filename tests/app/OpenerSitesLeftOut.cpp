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
        // A screen that opens on a key: no button leads to it.
        {"share/detail/ReplyUserViewController.cpp ReplyUserViewController::presentOver",
         "opens on an @ typed into a comment"},
        // A picture that lets clicks through to its row: double clicked where
        // it shows, by its own test.
        {"share/SharePictures.cpp pushPager",
         "a feed row's picture (ShareOpenerButtonsTest.ASecondClickOnAFeedPictureActsOnNothingInThePager)"},
        // A screen that comes without a slide by design.
        {"share/feed/ShareHomeViewController.cpp ShareHomeViewController::buttonAction",
         "the search comes at once in place of 搜索, for the keys typed at once; a double click opens "
         "one (ShareOpenerButtonsTest.ADoubleClickOnTheFeedsSearchOpensOneSearch)"},
    };
    return sites;
}

} // namespace kerav::test
