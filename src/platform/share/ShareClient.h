#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace kerav {

// The outside platforms a post, a card or a page can be shared out to.
enum class SharePlatform {
    WeChatSession,
    WeChatTimeline,
    SinaWeibo,
    SMS,
    Mail,
};

// How a share out ended. Only Success means the platform took the share;
// Handed means another program was opened with it and nothing more is known.
enum class ShareState {
    Success,
    Fail,
    Cancel,
    NotInstalled,
    Handed,
};

// What goes out: a news item (a link with title, text and picture), with a
// text and picture of its own for the microblog.
struct ShareContent
{
    QString text;
    QString defaultText;
    QImage image;
    QString title;
    QString url;
    QString description;
    QString weiboText;
    QImage weiboImage;
};

// How the sheet and the edit view look.
struct ShareOptions
{
    QString title;
    bool oneKeyShare = false;
    bool showQQ = false;
    bool showWeChat = true;
    bool autoShowKeyboard = true;
    bool statusBarTips = true;
};

// The social-sharing client: which platforms have a client here, and the
// share itself. The app's client is the desktop one; tests put in their own.
class ShareClient
{
public:
    using Outcome = std::function<void(SharePlatform platform, ShareState state)>;

    virtual ~ShareClient() = default;
    // Start-up registers the app with the sharing service and connects each
    // platform with its keys ("appKey", "appSecret", "redirectUri", "client").
    virtual void registerApp(const QString &appKey) { Q_UNUSED(appKey); }
    virtual void connectPlatform(SharePlatform platform, const QVariantMap &keys)
    {
        Q_UNUSED(platform);
        Q_UNUSED(keys);
    }

    virtual bool isClientInstalled(SharePlatform platform) const = 0;
    // Reports the outcome once, on the main thread.
    virtual void share(SharePlatform platform, const ShareContent &content, const ShareOptions &options,
                       Outcome outcome) = 0;

    // The five platforms in the sheet's order.
    static QList<SharePlatform> defaultPlatforms();
    static QString platformName(SharePlatform platform);

    static ShareClient &shared();
    // Replaces the app's client (null puts the desktop one back).
    static void setShared(std::unique_ptr<ShareClient> client);
};

// A desktop has no messenger, microblog or SMS client: those are not
// installed. Mail opens the mail program with the title, text and address;
// whether the mail is sent is not known, so it never reports Success, and
// it reports Fail when no program takes the address.
class DesktopShareClient : public ShareClient
{
public:
    bool isClientInstalled(SharePlatform platform) const override;
    void share(SharePlatform platform, const ShareContent &content, const ShareOptions &options,
               Outcome outcome) override;

    // The "mailto:" address the mail platform opens.
    static QString mailAddress(const ShareContent &content);
    // Why a mail share failed here: no program took the address.
    static QString noMailText() { return QStringLiteral("这台电脑没有可用的邮件程序，不能发送邮件。"); }
};

} // namespace kerav
