#pragma once

#include "platform/ui/TableViewCell.h"

#include <QPointer>

#include <memory>

class QLabel;

namespace kerav {

class ChatObjectVo;
class FaceLabel;
class ImageView;

// One chat session of the sessions list: avatar with its unread badge, name,
// the last message on one line, its time and the mark of a group the user
// has left. A pinned session draws on the "Chat_bg_list" colour.
class ChatListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ChatListCell");

    explicit ChatListCell(QWidget *parent = nullptr);

    static double calculateCellHeight() { return 68; }
    // The badge text of an unread count: none below 1, the digit up to 9, "N" above.
    static QString unseenText(qint64 count);
    // The last message line: a group session puts its last sender before it.
    static QString lastMessageText(const ChatObjectVo &chat);
    // The key of the session's unread count.
    static QString unreadKey(const ChatObjectVo &chat);

    void initWithChatObjectVo(const std::shared_ptr<ChatObjectVo> &chat);
    void setParentView(QWidget *view) { parentView = view; }

    ImageView *imgViewHead = nullptr;
    ImageView *imgViewUnseeNum = nullptr;
    QLabel *lblUnseeNum = nullptr;
    QLabel *lblName = nullptr;
    FaceLabel *lblChatMsg = nullptr;
    QLabel *lblDateTime = nullptr;
    ImageView *imgViewReject = nullptr;
    QWidget *viewSeperate = nullptr;
    std::shared_ptr<ChatObjectVo> m_chatObjectVo;
    QPointer<QWidget> parentView;
};

} // namespace kerav
