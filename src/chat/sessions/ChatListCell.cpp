#include "chat/sessions/ChatListCell.h"

#include "chat/sessions/ChatListModel.h"
#include "core/CommonDate.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/faces/FaceLabel.h"
#include "ui/views/AvatarLook.h"

#include <QFontDatabase>
#include <QLabel>
#include <QUrl>

namespace kerav {

namespace {

QFont systemFont(double size, bool bold = false)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(int(size));
    font.setBold(bold);
    return font;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

ChatListCell::ChatListCell(QWidget *parent) : TableViewCell(Subtitle, kReuseIdentifier, parent)
{
    QWidget *content = contentView();
    imgViewHead = new ImageView(content);
    AvatarLook::apply(imgViewHead);
    imgViewUnseeNum = new ImageView(SkinManage::imageNamed(QStringLiteral("chat_unsee_num")), content);
    lblUnseeNum = new QLabel(content);
    lblUnseeNum->setTextFormat(Qt::PlainText);
    lblUnseeNum->setFont(systemFont(11));
    lblUnseeNum->setAlignment(Qt::AlignCenter);
    setTextColor(lblUnseeNum, FixedColors::kOnFill);
    lblName = new QLabel(content);
    lblName->setTextFormat(Qt::PlainText);
    lblName->setFont(Common::fontWithName(QStringLiteral("PingFangSC-Medium"), 14));
    lblChatMsg = new FaceLabel(content);
    lblChatMsg->initLabelWithFont(systemFont(14));
    lblChatMsg->setNumberOfLines(1);
    lblDateTime = new QLabel(content);
    lblDateTime->setTextFormat(Qt::PlainText);
    lblDateTime->setFont(systemFont(12));
    lblDateTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    imgViewReject = new ImageView(SkinManage::imageNamed(QStringLiteral("chatNotPush")), content);
    imgViewReject->setContentMode(ImageView::Center);
    viewSeperate = Views::makeView(content, QRectF());
}

QString ChatListCell::unseenText(qint64 count)
{
    if (count < 1)
        return QString();
    if (count < 10)
        return QString::number(count);
    return QStringLiteral("N");
}

QString ChatListCell::lastMessageText(const ChatObjectVo &chat)
{
    if (chat.nType == ChatSessionTypeGroup && !chat.strLastChatCon.isEmpty())
        return QStringLiteral("%1: %2").arg(chat.strNAME, chat.strLastChatCon);
    return chat.strLastChatCon;
}

QString ChatListCell::unreadKey(const ChatObjectVo &chat)
{
    return ChatListModel::unreadKey(chat);
}

void ChatListCell::initWithChatObjectVo(const std::shared_ptr<ChatObjectVo> &chat)
{
    m_chatObjectVo = chat;
    if (!chat)
        return;
    const double w = kScreenWidth;
    setBackgroundColor(SkinManage::colorNamed(chat->bTopMsg ? QStringLiteral("Chat_bg_list")
                                                            : QStringLiteral("Function_BK_Color")));

    const QRectF head(12, 12, 44, 44);
    Views::setFrame(imgViewHead, head);
    ImageLoader::shared().loadInto(imgViewHead, QUrl(chat->strIMGURL),
                                   SkinManage::imageNamed(QStringLiteral("default_m")));

    const QString unseen = unseenText(ChatListModel::unreadCount(*chat));
    lblUnseeNum->setText(unseen);
    if (unseen.isEmpty()) {
        Views::setFrame(imgViewUnseeNum, QRectF());
        Views::setFrame(lblUnseeNum, QRectF());
    } else {
        const QRectF badge(46, head.top() - 9, 18, 18);
        Views::setFrame(imgViewUnseeNum, badge);
        Views::setFrame(lblUnseeNum, badge.translated(0, -0.5));
        imgViewUnseeNum->raise();
        lblUnseeNum->raise();
    }

    lblName->setText(chat->nType == ChatSessionTypeSingle ? chat->strNAME : chat->strGroupName);
    setTextColor(lblName, SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    const QRectF name(head.right() + 10, 12, w - 140, 20);
    Views::setFrame(lblName, name);
    lblName->setText(lblName->fontMetrics().elidedText(lblName->text(), Qt::ElideRight, int(name.width())));

    const QString line = lastMessageText(*chat);
    const QRectF message(head.right() + 10, name.bottom() + 5, w - 80, 20);
    setTextColor(lblChatMsg, SkinManage::colorNamed(QStringLiteral("Share_Content_Color")));
    lblChatMsg->calculateTextHeight(line, QSizeF(w - 80, 20));
    lblChatMsg->setText(line);
    Views::setFrame(lblChatMsg, message);
    lblChatMsg->update();

    lblDateTime->setText(Common::getChatTimeStr(chat->strLastChatTime));
    setTextColor(lblDateTime, SkinManage::colorNamed(QStringLiteral("Notify_Date_Color")));
    Views::setFrame(lblDateTime, QRectF(w - 88, 12, 80, 17));

    Views::setFrame(imgViewReject, chat->bReject ? QRectF(w - 50, 25, 50, 38) : QRectF());
    Views::setFrame(viewSeperate, QRectF(12, 67.5, w - 12, 0.5));
    Views::setBackgroundColor(viewSeperate, SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
}

} // namespace kerav
