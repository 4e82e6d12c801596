/*
 * Opens one address in either of two views, chosen once in viewDidLoad. A media address that may
 * be opened gets a MoviePlayerView over the whole screen; everything else, refused media included,
 * goes to a ContentWebView below the bar. The two static checks make that choice from the address
 * alone, without reading the file. Only one of the two views is ever created, so the other pointer
 * stays null.
 */
#include "message/viewer/DocViewController.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "message/viewer/MoviePlayerView.h"
#include "platform/AppFolders.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Views.h"
#include "ui/web/ContentWebView.h"

#include <QPushButton>

namespace kerav {

DocViewController::DocViewController(QWidget *parent) : QNavigationViewController(parent)
{}

// Lowercased before comparing: "/a/Clip.MP4?x=1" counts as media, while "/get?f=clip.mp4" does
// not, since its path is only "/get".
bool DocViewController::isMediaAddress(const QUrl &url)
{
    // The path alone: a query or a fragment names no file type.
    const QString path = url.path().toLower();
    for (const char *ending : {".mp4", ".mov", ".mp3", ".caf"}) {
        if (path.endsWith(QLatin1String(ending)))
            return true;
    }
    return false;
}

bool DocViewController::mayOpen(const QUrl &url)
{
    if (ContentWebView::isWebAddress(url))
        return true;
    return url.isLocalFile() && AppFolders::holds(url.toLocalFile());
}

// Defined here, not in the header, because converting the QPointer needs the complete
// MoviePlayerView type.
MoviePlayerView *DocViewController::playerView() const
{
    return playerViewController;
}

void DocViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    Views::setBackgroundColor(this, SkinManage::dayColorOr(Qt::white, QStringLiteral("Page_BK_Color")));
    setTopNavBarTitle(strDocName);
    const double W = kScreenWidth > 0 ? kScreenWidth : 320;
    const double H = kScreenHeight > 0 ? kScreenHeight : 568;

    if (isMediaAddress(urlFile) && mayOpen(urlFile)) {
        docType = 0;
        playerViewController = new MoviePlayerView(urlFile, this);
        // Covers the navigation bar as well, which is why the player is raised below and brings
        // its own way out.
        playerViewController->setGeometry(rect());
        connect(playerViewController, &MoviePlayerView::userExited, this, [this] { leavePlayer(); });
        // The player's done button is the way back.
        setBackControl(playerViewController->doneButton());
        playerViewController->show();
        playerViewController->raise();
        playerViewController->play();
        // No web view is made for media, so documentView() stays null.
        return;
    }
    webViewDoc = new ContentWebView(this);
    webViewDoc->setObjectName(QStringLiteral("webViewDoc"));
    Views::setFrame(webViewDoc, QRectF(0, NAV_BAR_HEIGHT, W, H - NAV_BAR_HEIGHT));
    webViewDoc->setPageBackgroundColor(FixedColors::kClear);
    connect(webViewDoc, &ContentWebView::loadStarted, this, [this] { isHideActivity(false); });
    connect(webViewDoc, &ContentWebView::loadFinished, this, [this](bool ok) {
        // Runs for failed loads too, or the activity display would stay on.
        isHideActivity(true);
        if (ok)
            webViewDoc->followNightSkin();
    });
    Views::addSubview(this, webViewDoc);
    // A file outside the app's folders is not allowed: the view refuses it,
    // as any address but a web page's, and says so.
    if (mayOpen(urlFile) && urlFile.isLocalFile())
        webViewDoc->setAllowedLocalFile(urlFile);
    webViewDoc->load(urlFile);
}

void DocViewController::resizeEvent(QResizeEvent *event)
{
    QNavigationViewController::resizeEvent(event);
    // A resize can come before viewDidLoad or while the web view is in use; there is no player
    // then.
    if (playerViewController)
        playerViewController->setGeometry(rect());
}

// Reached from the player's userExited, which is emitted after playback has been stopped.
void DocViewController::leavePlayer()
{
    // Presented it closes; pushed it goes back.
    if (presentingViewController())
        dismissViewController(true);
    else
        backButtonClicked();
}

} // namespace kerav
