/*
 * Shows one chat message in a table row and computes that row's height without needing a cell.
 * initWithChatContent places the views for the message's type, then lays a hold button over the
 * bubble, which turns presses into a tap, handed to topNavController, or a long press, which
 * offers copying. strLastChatTime has to be set before it, since it decides whether the time line
 * shows. calculateCellHeight repeats the measures of the layout methods, so a change of size
 * belongs in both. Pictures may arrive later and are checked against the message then shown.
 */
#include "chat/conversation/ChatContentCell.h"

#include "chat/conversation/ChatContentCellHost.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/conversation/HoldButton.h"
#include "core/CommonDate.h"
#include "core/CommonFile.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/ChatContentVo.h"
#include "core/model/FileVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/faces/FaceLabel.h"
#include "ui/views/AvatarLook.h"
#include "ui/views/InsetsLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <utility>

namespace kerav {

namespace {

// Passed as the bound in which a text may grow freely, so that just the other bound wraps it.
constexpr double kUnlimited = 100000;
// The side of the square a picture message fills.
constexpr double kPictureSide = 76;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The size is in pixels, not points, so that text keeps to the fixed distances of the layout
// whatever the font resolution.
QFont systemFont(int size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(size);
    return font;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// The font of the bubble's text, for drawing and measuring alike.
QFont contentFont()
{
    return systemFont(16);
}

// Measured by a FaceLabel because the bubble's text is drawn by one; plain text metrics could give
// a row height that does not match.
QSizeF textSize(const QString &text, double width)
{
    return FaceLabel::getFaceLabelInstanceWithFont(contentFont())
        ->calculateTextHeight(text, QSizeF(width, kUnlimited));
}

double wrappedHeight(const QString &text, int fontSize, double width)
{
    return Common::getStringSize(text, systemFont(fontSize), QSizeF(width, kUnlimited),
                                 LineBreakMode::ByWordWrapping)
        .height();
}

QSizeF wrappedSize(const QString &text, int fontSize, double width)
{
    return Common::getStringSize(text, systemFont(fontSize), QSizeF(width, kUnlimited),
                                 LineBreakMode::ByWordWrapping);
}

// The size that fits the picture's square at the screen's pixel ratio: a
// message keeps no more of a picture than its bubble shows.
QSize bubbleSize(const QSize &size, qreal ratio)
{
    // At ratio 2 the side is 152 pixels, so a picture of 1520 x 760 becomes 152 x 76. Smaller
    // pictures are not enlarged.
    const int side = int(std::ceil(kPictureSide * ratio));
    if (!size.isValid() || (size.width() <= side && size.height() <= side))
        return size;
    // A very thin picture would round to nothing: 10000 x 20 scales to 152 x 0, and is raised to
    // 152 x 1.
    return size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage bubblePicture(const QImage &image, qreal ratio)
{
    const QSize size = bubbleSize(image.size(), ratio);
    if (size == image.size())
        return image;
    // The size already has the picture's proportions, apart from rounding, so the ratio need not
    // be kept again.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Without a signed-in user or a sender id the message counts as someone else's and goes to the
// left.
bool isOwn(const ChatContentVo &message)
{
    const auto user = Common::getCurrentUserVo();
    return user && !message.strVestId.isEmpty() && message.strVestId == user->strUserID;
}

} // namespace

ChatContentCell::ChatContentCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Subtitle, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionNone);
    setBackgroundColor(FixedColors::kClear);
    QWidget *content = contentView();

    imgViewHead = new ImageView(content);
    AvatarLook::apply(imgViewHead);
    lblName = new QLabel(content);
    lblName->setTextFormat(Qt::PlainText);
    lblName->setFont(systemFont(12));
    lblName->setAlignment(Qt::AlignCenter);
    imgViewChatBK = new ImageView(content);
    txtViewContent = new FaceLabel(content);
    txtViewContent->initLabelWithFont(contentFont());
    txtViewContent->bShowGIF = true;
    imgViewChat = new ImageView(content);
    imgViewChat->setContentMode(ImageView::ScaleAspectFit);
    imgViewChat->setCornerRadius(5);
    lblDateTime = new QLabel(content);
    lblDateTime->setTextFormat(Qt::PlainText);
    lblDateTime->setFont(systemFont(12));
    imgViewAttachmentIcon = new ImageView(content);
    lblAttachmentName = new QLabel(content);
    lblAttachmentName->setTextFormat(Qt::PlainText);
    lblAttachmentName->setFont(systemFont(16));
    lblAttachmentName->setWordWrap(true);
    setTextColor(lblAttachmentName, SkinManage::dayColorOr(Qt::black, QStringLiteral("Menu_Title_Color")));
    lblAudioDuration = new QLabel(content);
    lblAudioDuration->setTextFormat(Qt::PlainText);
    lblAudioDuration->setFont(systemFont(13));
    imgViewAudioIcon = new ImageView(content);
    lblChatNotification = new InsetsLabel(5, 10, 5, 10, content);
    lblChatNotification->setFont(systemFont(14));
    lblChatNotification->setWordWrap(true);
    // White on a grey that it reads on (4.5:1 at least) in both skins.
    const QString noticeGround = SkinManage::colorNamed(QStringLiteral("Swipe_Button_Color")).name();
    lblChatNotification->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border: 0.5px solid %2; border-radius: 5px;")
            .arg(FixedColors::css(FixedColors::kOnFill), noticeGround));
    btnConCover = new HoldButton(content);

    connect(btnConCover, &HoldButton::touchDown, this, &ChatContentCell::touchButtonDown);
    connect(btnConCover, &HoldButton::touchUpInside, this, &ChatContentCell::touchButtonUpInside);
    // Releasing outside, dragging off and cancelling all end the press without acting; the tap
    // action hangs on touchUpInside alone.
    connect(btnConCover, &HoldButton::touchUpOutside, this, &ChatContentCell::touchButtonUp);
    connect(btnConCover, &HoldButton::dragExit, this, &ChatContentCell::touchButtonUp);
    connect(btnConCover, &HoldButton::touchCancel, this, &ChatContentCell::touchButtonUp);

    m_longPressTimer = new QTimer(this);
    m_longPressTimer->setSingleShot(true);
    m_longPressTimer->setInterval(500);
    connect(m_longPressTimer, &QTimer::timeout, this, &ChatContentCell::longPressChat);
    m_audioTimer = new QTimer(this);
    m_audioTimer->setInterval(250);
    // The counter just grows; updateAudioIcon wraps it to the number of pictures.
    connect(m_audioTimer, &QTimer::timeout, this, [this] {
        ++m_audioFrame;
        updateAudioIcon();
    });
}

// Loads are asked for under three keys: the cell for clipboard copies and the two image views for
// their own pictures. The callback for the bubble's picture captures this cell, so its load must
// not outlive it.
ChatContentCell::~ChatContentCell()
{
    ImageLoader::shared().cancel(this);
    ImageLoader::shared().cancel(imgViewHead);
    ImageLoader::shared().cancel(imgViewChat);
}

bool ChatContentCell::isOwnMessage() const
{
    return m_chatContentVo && isOwn(*m_chatContentVo);
}

// Gives the y at which the message starts: 43 leaves room for the time line, 14 does not. After a
// message at 10:00:00, one at 10:00:59 gets 14 and one at 10:01:00 gets 43. A time that cannot be
// read, such as that before the first message, gives 43.
double ChatContentCell::contentTop(const ChatContentVo &message, const QString &lastChatTime)
{
    const QDateTime last = Common::getDateFromString(lastChatTime, kTimeFormat);
    const QDateTime now = Common::getDateFromString(message.strChatTime, kTimeFormat);
    if (last.isValid() && now.isValid() && last.secsTo(now) < 60)
        return 14;
    return 43;
}

// The width grows with the logarithm of the seconds. The factor 10 and the - 1 cancel out, so 1
// second gives 66. As log10(60) is about 1.778, 60 seconds give kScreenWidth - 98, and the cap of
// 600 holds longer recordings there. On a 375-point screen 10 seconds give about 185. Text that is
// no number counts as 1 second.
double ChatContentCell::getAudioBKLength(const QString &length)
{
    bool ok = false;
    const qint64 seconds = std::max<qint64>(1, length.trimmed().toLongLong(&ok));
    const double v = std::min<double>(10.0 * double(ok ? seconds : 1), 600);
    return (kScreenWidth - 164) / 1.778 * (std::log10(v) - 1) + 66;
}

double ChatContentCell::calculateCellHeight(const ChatContentVo &message, const QString &lastChatTime)
{
    double height = contentTop(message, lastChatTime);
    const double W = kScreenWidth;
    switch (message.nContentType) {
    case ChatContentTypeText:
        // The 35 is what layoutText adds around the text for the bubble; the 5 below the switch is
        // the gap under it.
        height += std::ceil(textSize(message.strContent, W - 135).height()) + 35;
        break;
    case ChatContentTypeImage:
        height += 111;
        break;
    case ChatContentTypeFile: {
        const double nh = wrappedHeight(message.strFileName, 16, W - 165);
        // With the 5 added below, the row ends 10 points under the bubble of layoutFile: a name 38
        // high gives 73 here and a bubble of 68. Both places must use the same limit of 30.
        height += nh < 30 ? 65 : nh + 35;
        break;
    }
    case ChatContentTypeAudio:
        height += 53;
        break;
    case ChatContentTypeNotice:
        // Follows layoutNotice: 2 points above the label, 10 for its upper and lower insets, and
        // 10 of space below.
        height += 2 + (wrappedHeight(message.strContent, 14, W - 68) + 10) + 10;
        break;
    default:
        break;
    }
    height += 5;
    // Rows with little in them still need room for the avatar: an unknown type without a time line
    // would come to 14 + 5 = 19 and is raised to 71. Notices have no avatar and stay as low as
    // their text.
    if (message.nContentType != ChatContentTypeNotice)
        height = std::max(height, 71.0);
    return height;
}

// The row is about to show another message, so loads for the old one are dropped and both timers
// stop. Clearing imgTransfer keeps a copy from taking the old picture.
void ChatContentCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    ImageLoader::shared().cancel(imgViewHead);
    ImageLoader::shared().cancel(imgViewChat);
    m_audioTimer->stop();
    m_longPressTimer->stop();
    imgTransfer = QImage();
}

void ChatContentCell::setBubble(bool own, bool pressed)
{
    QString name = own ? QStringLiteral("chat_send_text") : QStringLiteral("chat_receive_text");
    name += pressed ? QStringLiteral("_press_bk") : QStringLiteral("_bk");
    imgViewChatBK->setImage(SkinManage::imageNamed(name));
}

void ChatContentCell::initWithChatContent(const std::shared_ptr<ChatContentVo> &message)
{
    // Stored even when null, in which case the views stay as they are and the press handlers find
    // no message to act on.
    m_chatContentVo = message;
    if (!message)
        return;
    const ChatContentVo &vo = *message;
    const double W = kScreenWidth;
    const bool own = isOwn(vo);

    lblDateTime->setText(Common::getChatTimeStr2(vo.strChatTime));
    setTextColor(lblDateTime, SkinManage::colorNamed(QStringLiteral("Notify_Date_Color")));
    double top = contentTop(vo, strLastChatTime);
    // The offset doubles as the sign that the time line shows, so this 43 must stay equal to the
    // one contentTop returns.
    if (top == 43) {
        const QSizeF size =
            Common::getStringSize(lblDateTime->text(), lblDateTime->font(), QSizeF(kUnlimited, 20));
        Views::setFrame(lblDateTime, QRectF((W - size.width()) / 2, 15, size.width(), size.height()));
        lblDateTime->show();
    } else {
        Views::setFrame(lblDateTime, QRectF());
        lblDateTime->hide();
    }

    // Only the elements of the message's type show.
    const auto type = vo.nContentType;
    const bool notice = type == ChatContentTypeNotice;
    txtViewContent->setVisible(type == ChatContentTypeText);
    imgViewChat->setVisible(type == ChatContentTypeImage);
    imgViewAttachmentIcon->setVisible(type == ChatContentTypeFile);
    lblAttachmentName->setVisible(type == ChatContentTypeFile);
    lblAudioDuration->setVisible(type == ChatContentTypeAudio);
    imgViewAudioIcon->setVisible(type == ChatContentTypeAudio);
    lblChatNotification->setVisible(notice);
    imgViewHead->setVisible(!notice);
    lblName->setVisible(!notice);
    imgViewChatBK->setVisible(!notice);
    m_audioTimer->stop();

    if (!notice) {
        ImageLoader::shared().cancel(imgViewHead);
        // The sender's picture as the message names it; the chat's own two
        // pictures stand in where it names none (a message just sent) and
        // until it comes.
        const QPixmap known = own ? imgHeadSelf : vo.nChatType == 1 ? imgHeadOther : QPixmap();
        // The other side's known picture is used just for nChatType 1; for other types the default
        // picture stands in.
        const QPixmap shown = known.isNull() ? SkinManage::imageNamed(QStringLiteral("default_m")) : known;
        if (vo.strHeadImg.isEmpty())
            imgViewHead->setImage(shown);
        else
            ImageLoader::shared().loadInto(imgViewHead, QUrl(vo.strHeadImg), shown);
        lblName->setText(vo.strName);
        setTextColor(lblName, SkinManage::colorNamed(QStringLiteral("Chat_Name_Label")));
        Views::setFrame(imgViewHead, own ? QRectF(W - 50, top, 40, 40) : QRectF(10, top, 40, 40));
        // The name's 60 points are centred under the avatar: both have their middle 30 points from
        // the screen's edge on either side.
        Views::setFrame(lblName, own ? QRectF(W - 60, top + 43, 60, 15) : QRectF(0, top + 43, 60, 15));
        setBubble(own, false);
    }

    // A reused cell may still be waiting for a picture that this message does not have.
    if (type != ChatContentTypeImage) {
        ImageLoader::shared().cancel(imgViewChat);
        Views::setFrame(imgViewChat, QRectF());
    }
    switch (type) {
    case ChatContentTypeText:
        layoutText(top, own);
        break;
    case ChatContentTypeImage:
        // These full-size frames come before setImageContent because resetImageViewFrame reads
        // positions back from them: the y on both sides, and the x as well for a received picture.
        Views::setFrame(imgViewChat, own ? QRectF(W - 161, top + 11, 76, 76) : QRectF(79, top + 11, 76, 76));
        Views::setFrame(imgViewChatBK, own ? QRectF(W - 176, top, 111, 106) : QRectF(58, top, 111, 106));
        setImageContent(own ? 1 : 2);
        break;
    case ChatContentTypeFile:
        layoutFile(top, own);
        break;
    case ChatContentTypeAudio:
        layoutAudio(top, own);
        break;
    case ChatContentTypeNotice:
        layoutNotice(top);
        break;
    default:
        Views::setFrame(imgViewChatBK, QRectF());
        break;
    }
    // Taken from the bubble once it is placed, so presses cover just the bubble. A notice gets an
    // empty frame and cannot be pressed.
    Views::setFrame(btnConCover, notice ? QRectF() : Views::frame(imgViewChatBK));
    // The button has to lie above the text and pictures to receive the presses made on them.
    btnConCover->raise();
}

void ChatContentCell::layoutText(double top, bool own)
{
    const double W = kScreenWidth;
    const QString &text = m_chatContentVo->strContent;
    // Measured in the label's own font and rounded up to whole points: the
    // label wraps at its pixel width, and a fraction too narrow sends the
    // last character to a line it does not show.
    const QSizeF size = txtViewContent->calculateTextHeight(text, QSizeF(W - 135, kUnlimited));
    const double tw = std::ceil(size.width());
    // On a 375-point screen, a text measured at 100.2 x 18.6 becomes 101 x 19 in a bubble of 138 x
    // 54. An own bubble then starts at 375 - 61 - 138 = 176. The lower bounds keep a bubble for a
    // single character, or for an empty text, at 66 x 54.
    const double th = std::max(std::ceil(size.height()), 19.0);
    const double bw = std::max(tw + 37, 66.0);
    const QRectF bubble(own ? W - 61 - bw : 58, top, bw, th + 35);
    Views::setFrame(imgViewChatBK, bubble);
    Views::setFrame(txtViewContent, QRectF(bubble.x() + (own ? 15 : 20), top + 14, tw, th));
    setTextColor(txtViewContent, SkinManage::colorNamed(own ? QStringLiteral("Function_BK_Color")
                                                            : QStringLiteral("Menu_Title_Color")));
    txtViewContent->setText(text);
    txtViewContent->update();
}

void ChatContentCell::layoutFile(double top, bool own)
{
    const double W = kScreenWidth;
    const QString &name = m_chatContentVo->strFileName;
    // The name is measured at the width its label gets below, and at the one calculateCellHeight
    // uses, so the wrapped lines fit both the label and the row.
    const double nh = wrappedHeight(name, 16, W - 165);
    const double height = nh < 30 ? 60 : nh + 30;
    Views::setFrame(imgViewChatBK, QRectF(own ? 37 : 58, top, W - 98, height));
    Views::setFrame(imgViewAttachmentIcon, QRectF(own ? 54 : 75, top + 10, 30, 30));
    Views::setFrame(lblAttachmentName, QRectF(own ? 87 : 108, top + 10, W - 165, nh));
    imgViewAttachmentIcon->setImage(SkinManage::imageNamed(Common::getFileIconImageByName(name)));
    lblAttachmentName->setText(name);
    // Black by day; the night skin's text colour keeps it readable.
    setTextColor(lblAttachmentName, SkinManage::dayColorOr(Qt::black, QStringLiteral("Menu_Title_Color")));
}

void ChatContentCell::layoutAudio(double top, bool own)
{
    const double W = kScreenWidth;
    const double b = getAudioBKLength(m_chatContentVo->strContent);
    const double x = own ? W - 61 - b : 58;
    Views::setFrame(imgViewChatBK, QRectF(x, top, b, 54));
    lblAudioDuration->setText(QStringLiteral("%1''").arg(m_chatContentVo->strContent));
    setTextColor(lblAudioDuration, SkinManage::colorNamed(QStringLiteral("myjob_Button_title_color")));
    // The duration stands outside the bubble, on the side towards the middle of the screen, and
    // the icon sits 20 points inside the bubble's outer edge.
    if (own) {
        lblAudioDuration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // 2 points off the bubble, as the other side's.
        Views::setFrame(lblAudioDuration, QRectF(x - 2 - 40, top + 16, 40, 13));
        Views::setFrame(imgViewAudioIcon, QRectF(x + b - 40, top + 12.5, 20, 20));
    } else {
        lblAudioDuration->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Views::setFrame(lblAudioDuration, QRectF(58 + b + 2, top + 16, 40, 13));
        Views::setFrame(imgViewAudioIcon, QRectF(78, top + 12.5, 20, 20));
    }
    m_audioFrame = 0;
    // The first picture is set here at once; the timer would bring it only after 250 ms. The timer
    // was stopped in initWithChatContent, so a message that is not playing keeps its still icon.
    updateAudioIcon();
    if (m_chatContentVo->bAudioPlaying)
        m_audioTimer->start();
}

void ChatContentCell::updateAudioIcon()
{
    const bool own = isOwnMessage();
    if (m_chatContentVo && m_chatContentVo->bAudioPlaying && topNavController) {
        const QList<QPixmap> frames =
            own ? topNavController->senderAudioIcons() : topNavController->receiverAudioIcons();
        // An empty list falls through to the still icon, which also avoids a remainder by zero.
        // With three pictures, frame 7 shows picture 1.
        if (!frames.isEmpty()) {
            imgViewAudioIcon->setImage(frames.at(m_audioFrame % frames.size()));
            return;
        }
    }
    imgViewAudioIcon->setImage(SkinManage::imageNamed(own ? QStringLiteral("SenderVoiceNodePlaying")
                                                          : QStringLiteral("ReceiverVoiceNodePlaying")));
}

void ChatContentCell::layoutNotice(double top)
{
    const double W = kScreenWidth;
    const QString &text = m_chatContentVo->strContent;
    // The width leaves out the label's side insets: its widest frame is W - 48, less 10 on each
    // side. calculateCellHeight measures with the same value.
    const QSizeF size = wrappedSize(text, 14, W - 68);
    for (QWidget *view : {static_cast<QWidget *>(imgViewHead), static_cast<QWidget *>(lblName),
                          static_cast<QWidget *>(imgViewChatBK), static_cast<QWidget *>(imgViewChat)})
        Views::setFrame(view, QRectF());
    lblChatNotification->setText(text);
    // Above 25 points the text is taken as wrapped and is set left over the full width. A shorter
    // one is centred in a label that hugs it: 100 points of text on a 375-point screen give a
    // label 120 wide at 127.5.
    if (size.height() > 25) {
        lblChatNotification->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Views::setFrame(lblChatNotification, QRectF(24, top + 2, W - 48, size.height() + 10));
    } else {
        lblChatNotification->setAlignment(Qt::AlignCenter);
        Views::setFrame(lblChatNotification,
                        QRectF((W - size.width() - 20) / 2, top + 2, size.width() + 20, size.height() + 10));
    }
}

void ChatContentCell::setImageContent(int side)
{
    const auto message = m_chatContentVo;
    const qreal ratio = ImageLoader::shownRatio(this);
    // Emptying the member while withdrawing leaves no old handle behind, even when the picture
    // kept by the message is used and no new decode starts.
    ImageDecode::withdraw(std::exchange(m_ownDecode, {}));
    // A message that was shown before keeps its reduced picture, so scrolling back to it needs no
    // further load.
    if (!message->imgChatTemp.isNull()) {
        showImage(message->imgChatTemp);
        resetImageViewFrame(side);
        return;
    }
    imgViewChat->setImage(SkinManage::imageNamed(QStringLiteral("timeline_image_loading")));
    // While this is null, copyAction does nothing for the picture and the frame falls back to the
    // full square.
    imgTransfer = QImage();
    // Held weakly, so a pending load does not keep a message alive that the conversation has
    // dropped.
    const std::weak_ptr<ChatContentVo> asked = message;
    const auto arrived = [this, asked, side, ratio](const QImage &image) {
        const auto vo = asked.lock();
        if (!vo || image.isNull())
            return;
        // Stored in the message even if the cell has moved on, so the work is not lost; the
        // comparison below keeps it from being drawn in another message's row.
        vo->imgChatTemp = bubblePicture(image, ratio);
        if (m_chatContentVo == vo) {
            showImage(vo->imgChatTemp);
            resetImageViewFrame(side);
        }
    };
    // A picture on the device is read from its main path, with the small one as the fallback. One
    // from the network is taken the other way round, as the bubble needs few pixels.
    if (message->nImgSource == 1) {
        // A picture on the device, read at the bubble's size where its format can.
        const QString path = message->strImgURL.isEmpty() ? message->strSmallImgURL : message->strImgURL;
        const int pixels = int(std::ceil(kPictureSide * ratio));
        m_ownDecode = ImageDecode::runOwnFile(imgViewChat, path, QSize(pixels, pixels), arrived);
    } else {
        const QString address =
            message->strSmallImgURL.isEmpty() ? message->strImgURL : message->strSmallImgURL;
        ImageLoader::shared().load(imgViewChat, QUrl(address), arrived);
    }
    // Until the picture comes this gives the 76-point square; arrived calls it again with the real
    // proportions.
    resetImageViewFrame(side);
}

void ChatContentCell::showImage(const QImage &image)
{
    imgViewChat->setImage(QPixmap::fromImage(image));
    imgTransfer = image;
}

// Fits the longer side to 76 points: 152 x 76 pixels become 76 x 38. An own bubble is placed anew
// from the right, so its right edge stays at W - 65 whatever the width; a received one keeps its
// left edge. The height does not exceed 106, so a late picture does not outgrow the row computed
// beforehand.
void ChatContentCell::resetImageViewFrame(int side)
{
    const QSizeF size = imgTransfer.size();
    double width = 76;
    double height = 76;
    if (size.width() > 0 && size.height() > 0) {
        if (size.width() > size.height())
            height = size.height() * 76 / size.width();
        else
            width = size.width() * 76 / size.height();
    }
    const QRectF picture = Views::frame(imgViewChat);
    const QRectF bubble = Views::frame(imgViewChatBK);
    const double W = kScreenWidth;
    if (side == 1) {
        Views::setFrame(imgViewChat, QRectF(W - 85 - width, picture.y(), width, height));
        Views::setFrame(imgViewChatBK, QRectF(W - 100 - width, bubble.y(), width + 35, height + 30));
    } else {
        Views::setFrame(imgViewChat, QRectF(picture.x(), picture.y(), width, height));
        Views::setFrame(imgViewChatBK, QRectF(bubble.x(), bubble.y(), width + 37, height + 30));
    }
    // The bubble can change size long after initWithChatContent has placed the button, so the
    // button has to follow it here.
    Views::setFrame(btnConCover, Views::frame(imgViewChatBK));
}

void ChatContentCell::touchButtonDown()
{
    FaceToolBar *bar = topNavController ? topNavController->chatFaceToolBar() : nullptr;
    if (bar && bar->bBottomShow) {
        // This press only closes the keyboard or panel.
        bar->dismissKeyBoard();
        // Remembered until the release, which would otherwise open the picture, file or recording
        // under the finger.
        m_pressClosedBar = true;
        m_longPressOn = false;
        m_longPressTimer->stop();
        return;
    }
    m_pressClosedBar = false;
    m_longPressOn = true;
    m_longPressTimer->start();
    setBubble(isOwnMessage(), true);
}

// Ends a press of whatever kind: the long press can no longer fire and the bubble gets its normal
// picture back.
void ChatContentCell::touchButtonUp()
{
    m_longPressTimer->stop();
    if (m_chatContentVo && m_chatContentVo->nContentType != ChatContentTypeNotice)
        setBubble(isOwnMessage(), false);
}

void ChatContentCell::touchButtonUpInside()
{
    m_longPressTimer->stop();
    // When the press closed the bar, the bubble was not drawn as pressed, so there is nothing to
    // restore.
    if (!m_chatContentVo || m_pressClosedBar)
        return;
    switch (m_chatContentVo->nContentType) {
    case ChatContentTypeImage:
        showChatImage();
        break;
    case ChatContentTypeFile:
        showDocView();
        break;
    case ChatContentTypeAudio:
        if (topNavController)
            topNavController->tackleAudioAction(m_chatContentVo, imgViewAudioIcon);
        break;
    // A tap on a text does nothing more than release the bubble.
    default:
        break;
    }
    touchButtonUp();
}

// Gives the menu's y in the content view. For a bubble over 370 points high the edges may be off
// screen, so the menu follows the finger: a touch at 200 gives 230. Otherwise it goes 5 points off
// the top edge, or off the bottom edge when the cell's top is scrolled out.
double ChatContentCell::getPopMenuYOffset(double touchY) const
{
    const QRectF bubble = Views::frame(imgViewChatBK);
    if (bubble.height() > 370)
        return touchY + 30;
    // A table scrolled past the cell's top hides the bubble's top edge.
    const auto *table = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    // The table is taken to be two parents up; without such a widget the top edge is used.
    if (table && table->mapFromGlobal(mapToGlobal(QPoint(0, 0))).y() < 0)
        return bubble.bottom() + 5;
    return bubble.top() - 5;
}

void ChatContentCell::longPressChat()
{
    if (!m_longPressOn || !m_chatContentVo)
        return;
    const auto type = m_chatContentVo->nContentType;
    // Files and recordings offer no copying, so holding them opens no menu.
    if (type == ChatContentTypeFile || type == ChatContentTypeAudio)
        return;
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->addAction(QStringLiteral("复制"), this, &ChatContentCell::copyAction);
    const QRectF cover = Views::frame(btnConCover);
    // The press point is counted from the button's top, so the button's own offset brings it into
    // the content view's coordinates.
    const double touchY = cover.top() + btnConCover->pressPoint().y();
    const QPoint at(int(cover.center().x()), int(getPopMenuYOffset(touchY)));
    m_menu->popup(contentView()->mapToGlobal(at));
    // The menu takes the press: the bubble lets go of it.
    btnConCover->cancelPress();
}

void ChatContentCell::copyAction()
{
    if (!m_chatContentVo)
        return;
    QClipboard *clipboard = QApplication::clipboard();
    if (m_chatContentVo->nContentType == ChatContentTypeImage) {
        // The bubble keeps a small copy; the clipboard gets the picture as
        // it came, read again from the device or the image cache.
        if (imgTransfer.isNull())
            return;
        const ChatContentVo &vo = *m_chatContentVo;
        if (vo.nImgSource == 1) {
            const QString path = vo.strImgURL.isEmpty() ? vo.strSmallImgURL : vo.strImgURL;
            // No size limit is given, unlike for the bubble. The small picture is captured by
            // value because the cell may show another message by the time the read ends; it goes
            // to the clipboard if the read fails.
            ImageDecode::runOwnFile(this, path, {}, [small = imgTransfer](const QImage &picture) {
                QApplication::clipboard()->setImage(picture.isNull() ? small : picture);
            });
            return;
        }
        const QString address = vo.strSmallImgURL.isEmpty() ? vo.strImgURL : vo.strSmallImgURL;
        // Asked for under the cell and not under imgViewChat, so reusing the row, which cancels
        // the view's loads, does not cancel the copy. A failed load leaves the clipboard as it
        // was.
        ImageLoader::shared().load(this, QUrl(address), [](const QImage &picture) {
            if (!picture.isNull())
                QApplication::clipboard()->setImage(picture);
        });
        return;
    }
    // The content may carry markup, so it is turned into plain text first.
    clipboard->setText(Common::htmlTextToPlainText(m_chatContentVo->strContent));
}

void ChatContentCell::showChatImage()
{
    if (!m_chatContentVo || m_chatContentVo->strImgURL.isEmpty() || !topNavController)
        return;
    // The host takes one address string for both sources, so a path on the device is turned into a
    // file URL.
    topNavController->openChatPicture(m_chatContentVo->nImgSource == 1
                                          ? QUrl::fromLocalFile(m_chatContentVo->strImgURL).toString()
                                          : m_chatContentVo->strImgURL);
}

void ChatContentCell::showDocView()
{
    if (!m_chatContentVo || m_chatContentVo->strFileURL.isEmpty() || !topNavController)
        return;
    // Without a file id there is just an address and a name to open. With one, the host gets a
    // whole file record, including its size.
    if (m_chatContentVo->strFileID.isEmpty()) {
        topNavController->openChatDocument(m_chatContentVo->strFileURL, m_chatContentVo->strFileName);
        return;
    }
    auto file = std::make_shared<FileVo>();
    file->strID = m_chatContentVo->strFileID;
    file->strName = m_chatContentVo->strFileName;
    file->strFileURL = m_chatContentVo->strFileURL;
    file->lFileSize = m_chatContentVo->lFileSize;
    topNavController->openChatFile(file);
}

} // namespace kerav
