/*
 * Decides what a card page's navigation asks of the app and prepares what passes between them:
 * page addresses, share details, the cropped photo and the callback script. decide looks at the
 * target and the page now shown and returns an Action for the caller to carry out. For an upload,
 * cardPhoto's picture goes to writeCardPhoto, whose path can be uploaded, and uploadCallbackScript
 * takes the resulting address. The functions keep no state in memory, but writeCardPhoto replaces
 * a folder on disk.
 */
#include "activity/card/CardBridge.h"

#include "core/CommonDate.h"
#include "core/CommonImage.h"
#include "core/CommonJson.h"
#include "net/ServerURL.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace kerav::CardBridge {

namespace {

constexpr int kPhotoSide = 320;

bool beginsWith(const QString &address, const QString &prefix)
{
    return address.startsWith(prefix, Qt::CaseInsensitive);
}

// Also escapes "/" and "?", so an id such as "a/b" is sent as "a%2Fb" and stays one piece of the
// address.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Numbers and booleans become their text, such as true to "true"; null, missing, array and object
// values give an empty string.
QString payloadText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() || value.isBool())
        return value.toVariant().toString();
    return QString(QLatin1String(""));
}

} // namespace

QString sharePseudoUrl()
{
    return QStringLiteral("http://share.card.kerav");
}

QString returnPseudoUrl()
{
    return QStringLiteral("http://return.card.kerav");
}

QString uploadPseudoUrl()
{
    return QStringLiteral("http://upload.card.kerav");
}

QUrl cardPageUrl(const QString &userId)
{
    return QUrl(ServerURL::getViewWeixinCardURL() + encoded(userId));
}

QUrl editPageUrl(const QString &userId)
{
    return QUrl(ServerURL::getEditWeixinCardURL() + encoded(userId));
}

bool isOnCardHost(const QUrl &url)
{
    const QString host = QUrl(ServerURL::getViewWeixinCardURL()).host();
    // Without the empty check, a page that has no host would match a card address that has none
    // either.
    return !host.isEmpty() && url.host().compare(host, Qt::CaseInsensitive) == 0;
}

bool isBridgeAddress(const QUrl &url, const QString &bridge)
{
    // The whole host: neither a longer host nor one behind a user name.
    const QUrl own(bridge);
    // Path and query are not compared, so a share address matches with its "/?infoJSON=" payload
    // attached.
    return url.scheme() == own.scheme() && url.host().compare(own.host(), Qt::CaseInsensitive) == 0;
}

Action decide(Page page, const QUrl &url, NavigationType type, const QUrl &current)
{
    // Form posts and moves through the history load at once, without a look at the address.
    if (type != NavigationType::LinkClicked && type != NavigationType::Reload &&
        type != NavigationType::Other)
        return Action::Load;
    const QString address = url.toString();
    if (address.isEmpty())
        return Action::Load;
    // May come before the host check because the page is still loaded; the action changes just how
    // the app frames it.
    if (page == Page::Card && address.contains(QLatin1String("pageName=wx-company")))
        return Action::CompanyPage;
    // Another site shown in the view cannot drive the app.
    if (!isOnCardHost(current))
        return Action::Load;
    // Each page has its own request: an upload address on the card page, or a share address on the
    // edit page, simply loads.
    if (isBridgeAddress(url, page == Page::Card ? sharePseudoUrl() : uploadPseudoUrl()))
        return page == Page::Card ? Action::Share : Action::Upload;
    if (isBridgeAddress(url, returnPseudoUrl()))
        return Action::Return;
    return Action::Load;
}

std::shared_ptr<ShareInfoVo> shareInfo(const QString &address, const QString &userId)
{
    auto share = std::make_shared<ShareInfoVo>();
    share->strImageURL = ServerURL::getShareWeixinCardImageURL();
    share->strTitle = QStringLiteral("微信名片");
    share->strContent = QStringLiteral("微信名片");
    // The whole address is decoded first, so the prefix and the JSON behind it can be read as
    // plain text.
    const QString text = QUrl::fromPercentEncoding(address.toUtf8());
    const QString prefix = sharePseudoUrl() + QStringLiteral("/?infoJSON=");
    if (beginsWith(text, prefix)) {
        const QJsonValue payload = Common::getObjectFromJSONString(text.mid(prefix.size()));
        // An object replaces all three defaults together: {"title":"A"} gives the title "A" and an
        // empty content and image address. Any other payload keeps the defaults.
        if (payload.isObject()) {
            const QJsonObject info = payload.toObject();
            share->strImageURL = payloadText(info.value(QStringLiteral("imgUrl")));
            share->strTitle = payloadText(info.value(QStringLiteral("title")));
            share->strContent = payloadText(info.value(QStringLiteral("content")));
        }
    }
    share->strLinkURL = cardPageUrl(userId).toString();
    return share;
}

QImage cardPhoto(const QImage &picked)
{
    if (picked.isNull())
        return QImage();
    // The picker hands pictures upright; at most 1024 on the longer side.
    const QImage upright = Common::rotateImage(picked);
    const float w = float(upright.width());
    const float h = float(upright.height());
    // A 400 x 600 picture gives the square at (0, 100) with side 400; a 600 x 400 one gives it at
    // (100, 0).
    const QRectF square = w < h ? QRectF(0, (h - w) * 0.5f, w, w) : QRectF((w - h) * 0.5f, 0, h, h);
    QImage photo(kPhotoSide, kPhotoSide, QImage::Format_RGB32);
    // The card's photo is a file sent to the server: what a transparent
    // picture leaves shows white, whatever the skin.
    const QColor kPhotoGround(Qt::white);
    photo.fill(kPhotoGround);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, kPhotoSide, kPhotoSide), upright, square);
    return photo;
}

QString writeCardPhoto(const QImage &photo, const QString &tmpRoot)
{
    QDir folder(QDir(tmpRoot).filePath(QStringLiteral("TempFile")));
    // One photo at a time: an earlier one goes with its folder.
    folder.removeRecursively();
    if (!QDir().mkpath(folder.path()))
        return QString();
    const QString path = folder.filePath(Common::createImageNameByDateTime());
    return photo.save(path, "JPEG", 100) ? path : QString();
}

QString uploadCallbackScript(const QString &address)
{
    // A JSON string is a script string literal: quotes and line breaks
    // cannot end it early.
    QByteArray literal = QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact);
    literal = literal.mid(1, literal.size() - 2);
    return QStringLiteral("uploadCallback(%1);").arg(QString::fromUtf8(literal));
}

} // namespace kerav::CardBridge
