/*
 * Turns each push into an unread count, a notification or an alert, and opens the screen a click
 * asks for. The payload is stored in AppState first; deciding what to show, replaying a held push
 * and handling the click then read it from there. The payload's type picks the branch, while
 * nStartModal tells whether the push met a starting or resumed app, and m_heldForHome marks a push
 * waiting for the home screen.
 */
#include "app/AppDelegate.h"

#include "app/AppNotices.h"
#include "app/Log.h"
#include "chat/ChatNotices.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/AppState.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/Routes.h"

namespace kerav {

namespace {

// A key that is absent gives an invalid value and an explicit null a valid but null one; both
// count as missing.
bool hasValue(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    return value.isValid() && !value.isNull();
}

// The payload's "type", -1 when missing or null.
int typeOf(const QVariantMap &payload)
{
    if (!hasValue(payload, QStringLiteral("type")))
        return -1;
    // toInt() gives 0 on failure, and 0 is a chat type, so text such as "abc" is turned into -1,
    // which ends at the plain alert.
    bool ok = false;
    const int type = payload.value(QStringLiteral("type")).toInt(&ok);
    return ok ? type : -1;
}

QString textOf(const QVariant &value)
{
    return value.toString();
}

bool loggedIn()
{
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    return user && !user->strUserID.isEmpty();
}

// Takes over the screen: it is pushed, or deleted when home is null or has no navigation
// controller.
void push(ViewController *home, ViewController *screen, bool animated)
{
    NavigationController *navigation = home ? home->navigationController() : nullptr;
    if (!screen)
        return;
    if (!navigation) {
        delete screen;
        return;
    }
    navigation->pushViewController(screen, animated);
}

} // namespace

void AppDelegate::networkDidReceiveMessage(const QVariantMap &userInfo)
{
    AppState::setPushPayload(userInfo);
    if (!loggedIn())
        nStartModal = START_BY_PUSH;
    tackleJPUSHMessage();
}

void AppDelegate::showPushAlert(const QString &title, const QString &message, const QStringList &buttons,
                                int tag)
{
    clearOtherAlertView();
    auto *alert = buttons.size() > 1 ? new AlertView(title, message, this, buttons.first(), buttons.mid(1))
                                     : new AlertView(title, message, this, QString(), buttons);
    Views::setTag(alert, tag);
    aryAlertView << alert;
    alert->show(window);
}

void AppDelegate::tackleJPUSHMessage()
{
    const QVariantMap payload = AppState::pushPayload();
    if (payload.isEmpty())
        return;
    const QVariantMap aps = payload.value(QStringLiteral("aps")).toMap();
    const QString alert = aps.value(QStringLiteral("alert")).toString();
    const int type = typeOf(payload);
    const QString ok = QStringLiteral("确定");
    const QStringList cancelAndView = {QStringLiteral("取消"), QStringLiteral("查看")};

    if (type == 0 || type == 5) {
        // Counted before the notifications below, so observers that read the count find the new
        // value.
        saveUnseeChatNum(payload);
        const qint32 page = AppState::currentPageName();
        if (page == AppState::PAGE_CHAT_LIST) {
            NotificationCenter::defaultCenter().postNotification(ChatNotices::kPushRefreshChatList);
        } else if (page == AppState::PAGE_CHAT_CONTENT) {
            NotificationCenter::defaultCenter().postNotification(ChatNotices::kPushRefreshChatContent,
                                                                 payload);
        } else {
            showPushAlert(QStringLiteral("聊天"), alert, cancelAndView,
                          type == 0 ? TAG_CHAT : TAG_GROUP_CHAT);
        }
        nStartModal = START_PUSH_HANDLED;
        NotificationCenter::defaultCenter().postNotification(ChatNotices::kUnreadChanged, payload);
        return;
    }
    if (type == 6 || type == 13 || type == 15) {
        if (!loggedIn()) {
            // Kept for the login to replay.
            nStartModal = START_PUSH_HANDLED;
            return;
        }
        if (nStartModal == START_BY_PUSH || nStartModal == START_RESUMED) {
            NotificationCenter::defaultCenter().postNotification(AppNotices::kPushEnterApp, payload);
            // Not swallowed: shown now, or once the home screen is there.
            if (!AppState::homeViewController()) {
                // For type 15 on a resumed app with no home screen, the mode goes from 2 to 3
                // here. The replay then skips this block, so kPushEnterApp is not posted twice,
                // and goes straight to the alert.
                m_heldForHome = true;
                nStartModal = START_PUSH_HANDLED;
                return;
            }
        }
        if (type == 15)
            showPushAlert(QString(), alert, cancelAndView, TAG_NOTIFY);
        else
            showPushAlert(QString(), alert,
                          hasValue(payload, QStringLiteral("refId")) ? cancelAndView : QStringList{ok},
                          TAG_SHARE);
        nStartModal = START_PUSH_HANDLED;
        return;
    }
    showPushAlert(QString(), alert, {ok}, TAG_PLAIN);
    nStartModal = START_PUSH_HANDLED;
}

void AppDelegate::homeScreenDidAppear()
{
    if (!m_heldForHome)
        return;
    // Cleared before the replay, which may hold the push again.
    m_heldForHome = false;
    tackleJPUSHMessage();
}

void AppDelegate::saveUnseeChatNum(const QVariantMap &userInfo)
{
    const int type = typeOf(userInfo);
    // Type 0 with uid 42 counts under "vest_42", type 5 with team 7 under "group_7"; without its
    // id the key stays empty and nothing is counted.
    QString key;
    if (type == 0 && hasValue(userInfo, QStringLiteral("uid")))
        key = QStringLiteral("vest_%1").arg(textOf(userInfo.value(QStringLiteral("uid"))));
    else if (type == 5 && hasValue(userInfo, QStringLiteral("team")))
        key = QStringLiteral("group_%1").arg(textOf(userInfo.value(QStringLiteral("team"))));
    if (key.isEmpty())
        return;
    if (!AppState::countUnseenChat(key))
        qCWarning(lcApp) << "push: no unread chat counter set";
}

void AppDelegate::clearOtherAlertView()
{
    while (!aryAlertView.isEmpty()) {
        // Taken out of the list and cut off from the delegate before it is dismissed, so the
        // dismissal does not come back as a click. An alert already deleted leaves a null pointer
        // and is skipped.
        const QPointer<AlertView> alert = aryAlertView.takeLast();
        if (alert) {
            alert->setDelegate(nullptr);
            alert->dismissWithClickedButtonIndex(0, false);
        }
    }
}

void AppDelegate::clickedButtonAtIndex(AlertView *alertView, int buttonIndex)
{
    aryAlertView.removeAll(alertView);
    // Only index 1 goes on to open a screen, and then only for the tags below; a plain alert ends
    // at the default.
    if (buttonIndex != 1)
        return;
    const QVariantMap payload = AppState::pushPayload();
    ViewController *home = AppState::homeViewController();
    switch (Views::tag(alertView)) {
    case TAG_NOTIFY:
        BusinessCommon::jumpToNotifyListByJPUSH(typeOf(payload), home);
        break;
    case TAG_CHAT:
    case TAG_GROUP_CHAT:
        push(home, Routes::chatList(true), false);
        break;
    case TAG_SHARE:
        if (hasValue(payload, QStringLiteral("refId")))
            push(home, Routes::shareDetail(textOf(payload.value("refId"))), true);
        break;
    default:
        break;
    }
}

} // namespace kerav
