/*
 * Holds the one share client of the process and the desktop client it falls back to. shared()
 * makes a DesktopShareClient when the slot is empty, which is also the state the reset entry and a
 * null setShared() leave behind. A desktop share settles its state first and then hands the
 * callback to the main thread.
 */
#include "platform/share/ShareClient.h"

#include "platform/Dispatch.h"
#include "platform/ResetRegistry.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUrlQuery>

namespace kerav {

namespace {

std::unique_ptr<ShareClient> &sharedClient()
{
    static std::unique_ptr<ShareClient> client;
    return client;
}

void resetShareClient()
{
    sharedClient().reset();
}

const ResetRegistry::Entry kReset("ShareClient", &resetShareClient);

} // namespace

QList<SharePlatform> ShareClient::defaultPlatforms()
{
    return {SharePlatform::WeChatSession, SharePlatform::WeChatTimeline, SharePlatform::SinaWeibo,
            SharePlatform::SMS, SharePlatform::Mail};
}

QString ShareClient::platformName(SharePlatform platform)
{
    switch (platform) {
    case SharePlatform::WeChatSession:
        return QStringLiteral("微信好友");
    case SharePlatform::WeChatTimeline:
        return QStringLiteral("微信朋友圈");
    case SharePlatform::SinaWeibo:
        return QStringLiteral("新浪微博");
    case SharePlatform::SMS:
        return QStringLiteral("短信");
    case SharePlatform::Mail:
        return QStringLiteral("邮件");
    }
    return {};
}

ShareClient &ShareClient::shared()
{
    auto &client = sharedClient();
    if (!client)
        client = std::make_unique<DesktopShareClient>();
    return *client;
}

void ShareClient::setShared(std::unique_ptr<ShareClient> client)
{
    // Storing the new client destroys the old one, so a reference kept from shared() ends here.
    sharedClient() = std::move(client);
}

bool DesktopShareClient::isClientInstalled(SharePlatform platform) const
{
    return platform == SharePlatform::Mail;
}

QString DesktopShareClient::mailAddress(const ShareContent &content)
{
    QUrlQuery query;
    // Encoded before it enters the query, so that a delimiter in the title stays text: "a&b" goes
    // in as "a%26b" and does not start a new item.
    query.addQueryItem(QStringLiteral("subject"), QString(QUrl::toPercentEncoding(content.title)));
    QString body = content.text;
    // The link follows the text on a line of its own, or stands alone when there is no text.
    if (!content.url.isEmpty())
        body += (body.isEmpty() ? QString() : QStringLiteral("\n")) + content.url;
    query.addQueryItem(QStringLiteral("body"), QString(QUrl::toPercentEncoding(body)));
    return QStringLiteral("mailto:?") + query.toString(QUrl::FullyEncoded);
}

void DesktopShareClient::share(SharePlatform platform, const ShareContent &content, const ShareOptions &,
                               Outcome outcome)
{
    ShareState state = ShareState::NotInstalled;
    if (platform == SharePlatform::Mail)
        state = QDesktopServices::openUrl(QUrl(mailAddress(content), QUrl::StrictMode)) ? ShareState::Handed
                                                                                        : ShareState::Fail;
    // The closure holds copies and nothing of this client, so the client may be replaced before it
    // runs.
    Dispatch::main([platform, state, outcome = std::move(outcome)] {
        if (outcome)
            outcome(platform, state);
    });
}

} // namespace kerav
