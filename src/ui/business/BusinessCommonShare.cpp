/*
 * Sends a record out to other platforms: its picture is loaded if it has an address, a sheet
 * offers the platforms with a client here, and the chosen one gets text, picture and link. The
 * record is shared, not copied: the loaded picture and the shortened text are written back into
 * it, so a second share finds them there. What goes out is fixed when the sheet is built. A share
 * reported as done then asks the server for points, apart from any screen.
 */
#include "ui/business/BusinessCommonUi.h"

#include "core/image/ImageScale.h"
#include "core/model/ShareInfoVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderPoints.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageLoader.h"
#include "ui/UiNotices.h"
#include "ui/alerts/CommonAlerts.h"

#include <QPointer>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace kerav {

namespace {

// Lengths in UTF-16 units: a text of 60 stays whole, one of 61 usually becomes 50 and three dots,
// 53 in all.
constexpr qsizetype kLongText = 60;
constexpr qsizetype kCutLength = 50;

QImage appIcon()
{
    return ImageScale::roundedWithSize(SkinManage::imageNamed(QStringLiteral("icon_120")).toImage(),
                                       QSizeF(120, 120));
}

} // namespace

QString BusinessCommon::cutShareText(const QString &text)
{
    if (text.size() <= kLongText)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(kCutLength);
    // A cut inside a character moves on to its end: with an emoji in units 49 and 50, counted from
    // 0, position 50 is no boundary and the text is cut at 51.
    if (!finder.isAtBoundary())
        finder.toNextBoundary();
    // The position is -1 when no boundary is left, which means the whole text. A cut that lands on
    // the end adds no dots, since nothing was dropped.
    const qsizetype end = finder.position() < 0 ? text.size() : finder.position();
    return end < text.size() ? text.left(end) + QStringLiteral("...") : text;
}

ShareContent BusinessCommon::shareContentOf(ShareInfoVo &shareVo)
{
    shareVo.strContent = cutShareText(shareVo.strContent);
    ShareContent content;
    content.text = shareVo.strContent;
    content.image = shareVo.imgData.isNull() ? appIcon() : shareVo.imgData;
    content.title = shareVo.strTitle;
    content.url = shareVo.strLinkURL;
    // All three values go into one arg call, so a "%2" typed in the title is left as it is and not
    // filled in.
    content.weiboText =
        QStringLiteral("%1\u3000-\u3000%2 %3").arg(shareVo.strTitle, shareVo.strContent, shareVo.strLinkURL);
    content.weiboImage = content.image;
    return content;
}

ShareOptions BusinessCommon::shareOptions()
{
    ShareOptions options;
    options.title = QStringLiteral("分享内容");
    options.oneKeyShare = false;
    options.showQQ = false;
    options.showWeChat = true;
    options.autoShowKeyboard = true;
    options.statusBarTips = true;
    return options;
}

void BusinessCommon::showShareActionSheet(QWidget *screen, const std::shared_ptr<ShareInfoVo> &shareVo,
                                          const std::optional<QList<SharePlatform>> &shareList)
{
    if (!shareVo)
        return;
    ShareClient &client = ShareClient::shared();
    QList<SharePlatform> offered;
    QStringList names;
    for (SharePlatform platform : shareList.value_or(ShareClient::defaultPlatforms())) {
        if (!client.isClientInstalled(platform))
            continue;
        // Both lists grow together, so a button's place in names is also its platform's place in
        // offered.
        offered << platform;
        names << ShareClient::platformName(platform);
    }
    const ShareOptions options = shareOptions();
    auto *sheet = new AlertView(options.title,
                                offered.isEmpty() ? QStringLiteral("本机没有可以分享的客户端") : QString(),
                                nullptr, QStringLiteral("取消"), names);
    sheet->setObjectName(QStringLiteral("ShareActionSheet"));
    // Built before the sheet opens and captured by value, so a change to the record while it is up
    // does not alter what is sent.
    const ShareContent content = shareContentOf(*shareVo);
    const QString resID = shareVo->strResID;
    QObject::connect(
        sheet, &AlertView::clickedButtonAtIndex, sheet, [offered, content, options, resID](int index) {
            // Index 0 is "取消".
            if (index < 1 || index > offered.size())
                return;
            // The buttons count from 1 and the list from 0: index 3 takes offered.at(2).
            ShareClient::shared().share(
                offered.at(index - 1), content, options, [resID](SharePlatform platform, ShareState state) {
                    // A mail that no program took would otherwise end in silence.
                    if (state == ShareState::Fail && platform == SharePlatform::Mail)
                        Common::tipAlert(DesktopShareClient::noMailText());
                    if (state == ShareState::Success)
                        // Points for sharing out: nobody waits on them.
                        ServerProvider::getIntegralByShareToThird(
                            resID, ServerResultBlock::detached(nullptr)
                                       .whenLeft(QStringLiteral("分享积分"), nothingToTell)
                                       .afterwards([](const ServerReturnInfo &info) {
                                           // Only a successful answer tells the rest of the app
                                           // that the points moved.
                                           if (info.bSuccess)
                                               NotificationCenter::defaultCenter().postNotification(
                                                   UiNotices::kPointsMoved);
                                       }));
                });
        });
    sheet->show(screen ? screen->window() : nullptr);
}

void BusinessCommon::shareContentToThirdPlatform(QWidget *screen, const std::shared_ptr<ShareInfoVo> &shareVo,
                                                 const std::optional<QList<SharePlatform>> &shareList)
{
    if (!shareVo)
        return;
    if (shareVo->strImageURL.isEmpty()) {
        showShareActionSheet(screen, shareVo, shareList);
        return;
    }
    Common::showProgressView(QString(), screen, false);
    QPointer<QWidget> guard(screen);
    ImageLoader::shared().load(screen, QUrl(shareVo->strImageURL),
                               [guard, shareVo, shareList](const QImage &image) {
                                   if (!guard)
                                       return;
                                   // A null image is a failed load; the record then keeps the
                                   // picture it had, and without one the app icon goes out.
                                   if (!image.isNull())
                                       shareVo->imgData = image;
                                   Common::hideProgressView(guard);
                                   showShareActionSheet(guard, shareVo, shareList);
                               });
}

} // namespace kerav
