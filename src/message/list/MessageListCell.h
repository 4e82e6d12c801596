#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class QLabel;

namespace kerav {

class ImageView;
class MessageVo;

// One message of the mailbox: sender with the groups it came to, date,
// title with what it carries and its star, two lines of its text and its
// unread mark.
class MessageListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ChatListCell");

    explicit MessageListCell(QWidget *parent = nullptr);

    static double calculateCellHeight(const MessageVo &message);
    // The type icon by the content letters: vote, invitation, draw, work
    // order, first that applies; "" for none.
    static QString typeIconName(const QString &contentType);

    void initWithMessageVo(const std::shared_ptr<MessageVo> &message);
    std::shared_ptr<MessageVo> messageVo() const { return m_messageVo; }

private:
    ImageView *imgViewHead = nullptr;
    QLabel *lblSender = nullptr;
    QLabel *lblFromGroup = nullptr;
    QLabel *lblDateTime = nullptr;
    ImageView *imgViewAttachmentIcon = nullptr;
    QLabel *lblTitle = nullptr;
    ImageView *imgViewMsgType = nullptr;
    ImageView *imgViewStarIcon = nullptr;
    QLabel *lblContent = nullptr;
    ImageView *imgViewMsgState = nullptr;
    ImageView *imgViewArrow = nullptr;
    std::shared_ptr<MessageVo> m_messageVo;
};

} // namespace kerav
