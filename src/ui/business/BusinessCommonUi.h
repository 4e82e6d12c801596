#pragma once

#include "platform/share/ShareClient.h"

#include <QList>
#include <QPushButton>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kerav {

class KeyValueVo;
class ShareInfoVo;
class ViewController;

// The business helpers that show something: sharing out, the points pop-up,
// the report reasons, link routing and two small screen helpers.
namespace BusinessCommon {

using ReportReasons = QList<std::shared_ptr<KeyValueVo>>;

// Fetches the record's picture first (with the waiting overlay) when it has
// an address, then shows the sheet; a failed fetch shows it without.
// No list means the five default platforms.
void shareContentToThirdPlatform(QWidget *screen, const std::shared_ptr<ShareInfoVo> &shareVo,
                                 const std::optional<QList<SharePlatform>> &shareList = std::nullopt);
// Shows the sheet at once with what the record holds. Only the platforms
// with a client here are offered. A share the platform reports done earns
// the sharer points (one call per success); nothing else is shown or paid.
void showShareActionSheet(QWidget *screen, const std::shared_ptr<ShareInfoVo> &shareVo,
                          const std::optional<QList<SharePlatform>> &shareList = std::nullopt);
// What goes out for the record: its text cut past 60 characters (the cut
// stays in the record), its picture or the app's icon, and the microblog's
// own text.
ShareContent shareContentOf(ShareInfoVo &shareVo);
// The sheet's options: its title, the edit view's buttons and keyboard.
ShareOptions shareOptions();
// A text longer than 60 characters becomes its first 50 (never splitting a
// character) and "..."; shorter texts stay as they are.
QString cutShareText(const QString &text);

// Shows the points pop-up over the view when points were gained (above 0):
// it fades in, stays 2 s and closes itself.
void addAnimation(double integral, double sum, QWidget *view);

// The report reasons of the server's dictionary: from the cache at once, or
// fetched as waitingCall fetches over the view. A failed fetch hands over
// nothing and shows the error; the next call fetches again.
void getReportUserInfoList(QWidget *view, std::function<void(const ReportReasons &)> result);
// The cached reasons, none until a fetch succeeded.
std::optional<ReportReasons> cachedReportUserInfo();

// The drawer button at the right edge of the screen's view, halfway down.
QPushButton *initRightDrawerMenu(QWidget *screen, std::function<void()> action);
// Plays the opening sound once.
void playingOpeningMusic();

// The link that shares carry to point at the football guessing page.
inline const QString kFootballMarkerLink = QStringLiteral("https://football.kerav.app/#/guess");

// What a link inside a share stands for. The markers are found ignoring
// case, in the order of the kinds.
struct ShareLinkTarget
{
    enum Kind { Nothing, ShareDetail, UserProfile, NoSuchUser, Activity, Football, WebPage, NotAWebAddress };
    Kind kind = Nothing;
    QString id; // the share, user or activity id
};
ShareLinkTarget shareLinkTarget(const QString &url);
// Opens the screen the link stands for, pushed with animation on the screen's
// navigation stack: a share, a profile, an activity, the football page or
// the web page; "用户不存在" for a profile link without a numeric id, and a
// refusal for a link that is not http or https.
void checkShareURLJump(const QString &url, ViewController *parent);
// Opens the notification list of a category a push can open (11, 12, 14,
// 15); other codes do nothing.
void jumpToNotifyListByJPUSH(int type, ViewController *viewController);
// Plays the video full screen over the screen.
void presentVideoViewController(const QString &url, ViewController *viewController);

} // namespace BusinessCommon
} // namespace kerav
