/*
 * Draws one mailbox row from a MessageVo. The constructor creates the labels and pictures once;
 * initWithMessageVo then sets their texts, colours and frames for each message the reused cell
 * shows. Because of that reuse, each optional part has to be cleared when a message lacks it,
 * which place() does for the icons. calculateCellHeight is static, so a table can ask for the
 * height of a row that has no cell yet. Its constants and the fixed positions in initWithMessageVo
 * depend on each other and have to change together.
 */
#include "message/list/MessageListCell.h"

#include "core/BusinessCommon.h"
#include "core/CommonDate.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/MessageVo.h"
#include "core/skin/SkinManage.h"
#include "message/MessageTexts.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/views/AvatarLook.h"

#include <QFontDatabase>
#include <QLabel>
#include <QUrl>

namespace kerav {

namespace {

// The size is cut to whole pixels, 14.7 becoming 14, and kept at 1 or more because Qt rejects a
// pixel size of 0 or less.
QFont systemFont(double size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(qMax(1, int(size)));
    return font;
}

QLabel *label(QWidget *parent, double fontSize)
{
    auto *l = new QLabel(parent);
    // By default QLabel guesses the format, and a message text with tags in it would be drawn as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(systemFont(fontSize));
    return l;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// The fallback serves a skin that gives no valid colour for the key.
QColor skinOr(const char *key, const QColor &fallback)
{
    const QColor color = SkinManage::colorNamed(QString::fromLatin1(key));
    return color.isValid() ? color : fallback;
}

// The height of 10000 is just a generous bound; the width is what makes the text wrap, so the
// result is the height of the whole text, not of the part shown.
double textHeight(const QString &text, const QFont &font, double width)
{
    return Common::getStringSize(text, font, QSizeF(width, 10000), LineBreakMode::ByCharWrapping).height();
}

// An empty name removes both the picture and the frame. Without this a reused cell would keep the
// icon of the message it showed before.
void place(ImageView *view, const QString &name, const QRectF &frame)
{
    view->setImage(name.isEmpty() ? QPixmap() : SkinManage::imageNamed(name));
    Views::setFrame(view, name.isEmpty() ? QRectF() : frame);
}

} // namespace

MessageListCell::MessageListCell(QWidget *parent) : TableViewCell(Subtitle, kReuseIdentifier, parent)
{
    QWidget *content = contentView();
    imgViewHead = new ImageView(content);
    imgViewHead->setObjectName(QStringLiteral("messageAvatar"));
    AvatarLook::apply(imgViewHead);
    lblSender = label(content, TextH(15));
    lblFromGroup = label(content, TextH(13));
    lblDateTime = label(content, TextH(13));
    lblDateTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    imgViewAttachmentIcon = new ImageView(content);
    lblTitle = label(content, TextH(14));
    imgViewMsgType = new ImageView(content);
    imgViewStarIcon = new ImageView(content);
    lblContent = label(content, TextH(14));
    lblContent->setWordWrap(true);
    lblContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgViewMsgState = new ImageView(content);
    // The arrow is the same for all messages, so its picture is set once here; initWithMessageVo
    // just places it.
    imgViewArrow = new ImageView(SkinManage::imageNamed(QStringLiteral("arrow_gray_right")), content);
    const std::pair<QLabel *, const char *> names[] = {{lblSender, "lblSender"},
                                                       {lblFromGroup, "lblFromGroup"},
                                                       {lblDateTime, "lblDateTime"},
                                                       {lblTitle, "lblTitle"},
                                                       {lblContent, "lblContent"}};
    for (const auto &[label, name] : names)
        label->setObjectName(QLatin1String(name));
    for (ImageView *icon :
         {imgViewAttachmentIcon, imgViewMsgType, imgViewStarIcon, imgViewMsgState, imgViewArrow})
        icon->setContentMode(ImageView::ScaleAspectFit);
}

// The row has two heights, for one line of text or for two. If TextH left its argument unchanged,
// they would be 20 + 98 = 118 and 40 + 98 = 138. The text starts at 88, so 10 of the 98 stay free
// below it.
double MessageListCell::calculateCellHeight(const MessageVo &message)
{
    const double h = textHeight(message.strTextContent, systemFont(14), 270);
    return (h > TextH(20) ? TextH(40) : TextH(20)) + 98;
}

// The test order is the priority: "EB" gives the schedule icon, since B is tested before E. The
// match is case-sensitive. A letter A plays no part here because the attachment has its own icon
// beside the sender.
QString MessageListCell::typeIconName(const QString &contentType)
{
    if (contentType.contains(QLatin1Char('C')))
        return QStringLiteral("message_vote_icon");
    if (contentType.contains(QLatin1Char('B')))
        return QStringLiteral("schedule_icon");
    if (contentType.contains(QLatin1Char('E')))
        return QStringLiteral("lottery_icon");
    if (contentType.contains(QLatin1Char('W')))
        return QStringLiteral("workorder_icon");
    return QString();
}

// Fills and lays out the cell for one message and may be called again for another. A null message
// is stored, but the labels and pictures stay as they were.
void MessageListCell::initWithMessageVo(const std::shared_ptr<MessageVo> &message)
{
    m_messageVo = message;
    if (!message)
        return;
    const double w = kScreenWidth;
    const QColor background = skinOr("Function_BK_Color", Qt::white);
    setBackgroundColor(background);
    Views::setBackgroundColor(contentView(), background);

    Views::setFrame(imgViewHead, QRectF(20, 15, 40, 40));
    ImageLoader::shared().loadInto(imgViewHead, QUrl(message->strAuthorHeadImg),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));

    const QString groups = MessageTexts::groupText(*message);
    lblSender->setText(message->strAuthorName);
    setTextColor(lblSender, skinOr("metting_Tite_color", Qt::black));
    // Without groups the name sits level with the avatar's middle: 26 plus half of a height of 18
    // is 35, the centre of a picture reaching from 15 to 55. With groups it moves up to 17 to make
    // room for the second line at 37.
    const QRectF sender(65, groups.isEmpty() ? 26 : 17, w - 175, TextH(18));
    Views::setFrame(lblSender, sender);
    const QColor grey = skinOr("myjob_Button_title_color", QColor::fromRgbF(0.6, 0.6, 0.6));
    setTextColor(lblFromGroup, grey);
    if (groups.isEmpty()) {
        lblFromGroup->clear();
        Views::setFrame(lblFromGroup, QRectF());
    } else {
        const QString text = QStringLiteral("来自组：%1").arg(groups);
        lblFromGroup->setText(lblFromGroup->fontMetrics().elidedText(text, Qt::ElideRight, int(w - 90)));
        Views::setFrame(lblFromGroup, QRectF(65, 37, w - 90, TextH(18)));
    }

    lblDateTime->setText(Common::getChatTimeStr(message->strCreateDate));
    setTextColor(lblDateTime, grey);
    Views::setFrame(lblDateTime, QRectF(w - 120, 19, 100, TextH(14)));

    const double senderWidth = lblSender->fontMetrics().horizontalAdvance(message->strAuthorName);
    // The icon follows the name with a gap of 4: a name 100 wide puts it at 65 + 100 + 4 = 169.
    // Names wider than 145 leave it fixed at 210.
    place(imgViewAttachmentIcon,
          message->strContentType.contains(QLatin1Char('A')) ? QStringLiteral("attachment_icon") : QString(),
          QRectF(senderWidth > 145 ? 210 : senderWidth + 69, sender.top() + 2, 15, 13.5));

    // The title ends at 20 + w - 62 = w - 42, just where the star begins when both icons show. At
    // a width of 320 that is 278, with the type icon at 295.
    lblTitle->setText(lblTitle->fontMetrics().elidedText(message->strTitle, Qt::ElideRight, int(w - 62)));
    setTextColor(lblTitle, skinOr("message_color", QColor::fromRgbF(0.2, 0.2, 0.2)));
    Views::setFrame(lblTitle, QRectF(20, 69, w - 62, TextH(15)));
    const QString type = typeIconName(message->strContentType);
    place(imgViewMsgType, type, QRectF(w - 25, 70, 15, 13.5));
    // Without a type icon the star takes over its place at the edge.
    place(imgViewStarIcon, message->bHasStarTag ? QStringLiteral("star_icon") : QString(),
          QRectF(type.isEmpty() ? w - 25 : w - 42, 70, 15, 13.5));

    // Measured with the label's own font and width. A text of more than two lines also counts as
    // two: it is set whole, and the label's height cuts off the rest.
    const bool twoLines = textHeight(message->strTextContent, lblContent->font(), w - 40) > 20;
    const double contentHeight = twoLines ? 40 : 20;
    const QString text = message->strTextContent;
    lblContent->setText(twoLines ? text
                                 : lblContent->fontMetrics().elidedText(text, Qt::ElideRight, int(w - 40)));
    // Has to be renewed for each message before the frame is set. QWidget keeps its size within
    // the maximum, so a 20 left from a one-line message would cut a two-line one.
    lblContent->setMaximumHeight(int(contentHeight));
    setTextColor(lblContent, grey);
    Views::setFrame(lblContent, QRectF(20, 88, w - 40, contentHeight));

    // The 12 high mark is centred in the row: y is 53 for one line and 63 for two, which puts its
    // middle at 59 and 69, half of 118 and 138.
    place(imgViewMsgState, BusinessCommon::getImageNameByMessageState(message->nUnreader),
          QRectF(4, (contentHeight + 86) / 2, 12, 12));
    Views::setFrame(imgViewArrow, QRectF(w - 26, 50, 13, 13));
}

} // namespace kerav
