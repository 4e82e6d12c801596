#pragma once

#include "platform/ui/TableViewCell.h"

#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPointer>

#include <memory>

class QTimer;

namespace kerav {

class ChatContentCellHost;
class ChatContentVo;
class FaceLabel;
class HoldButton;
class ImageView;
class InsetsLabel;
namespace ImageDecode {
struct Job;
}

// One row of a conversation: the time header, the sender's avatar and name,
// and the bubble with a text, picture, file, voice clip or notice line. Own
// messages sit on the right. Row heights come from calculateCellHeight()
// without a cell.
class ChatContentCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("groupCell");

    explicit ChatContentCell(const QString &reuseIdentifier = kReuseIdentifier, QWidget *parent = nullptr);
    ~ChatContentCell() override;

    ImageView *imgViewHead = nullptr;
    ImageView *imgViewChatBK = nullptr;
    ImageView *imgViewChat = nullptr;
    ImageView *imgViewAttachmentIcon = nullptr;
    QLabel *lblAttachmentName = nullptr;
    HoldButton *btnConCover = nullptr;
    QLabel *lblName = nullptr;
    FaceLabel *txtViewContent = nullptr;
    QLabel *lblDateTime = nullptr;
    ChatContentCellHost *topNavController = nullptr;
    std::shared_ptr<ChatContentVo> m_chatContentVo;
    QPixmap imgHeadSelf;
    QPixmap imgHeadOther;
    QImage imgTransfer;
    QString strLastChatTime;
    QLabel *lblAudioDuration = nullptr;
    ImageView *imgViewAudioIcon = nullptr;
    InsetsLabel *lblChatNotification = nullptr;

    void initWithChatContent(const std::shared_ptr<ChatContentVo> &message);

    // 14 without a time header, 43 with one: the header shows unless both
    // times read and the message came less than 60 s after the previous.
    static double contentTop(const ChatContentVo &message, const QString &lastChatTime);
    static double calculateCellHeight(const ChatContentVo &message, const QString &lastChatTime);
    // The width of a voice bubble for its length in seconds; lengths under
    // one second (or not a number) take the width of one second.
    static double getAudioBKLength(const QString &length);

    void touchButtonDown();
    void touchButtonUp();
    void touchButtonUpInside();
    void longPressChat();
    double getPopMenuYOffset(double touchY) const;
    void copyAction();
    void showChatImage();
    void showDocView();
    void setImageContent(int side);
    void resetImageViewFrame(int side);

    bool isOwnMessage() const;
    // The copy menu shown by the last long press; null when none.
    QMenu *copyMenu() const { return m_menu; }
    bool longPressAttached() const { return m_longPressOn; }

protected:
    void prepareForReuse() override;

private:
    void layoutText(double top, bool own);
    void layoutFile(double top, bool own);
    void layoutAudio(double top, bool own);
    void layoutNotice(double top);
    void setBubble(bool own, bool pressed);
    void updateAudioIcon();
    void showImage(const QImage &image);

    QPointer<QMenu> m_menu;
    QTimer *m_longPressTimer = nullptr;
    QTimer *m_audioTimer = nullptr;
    int m_audioFrame = 0;
    bool m_longPressOn = true;
    // The last press only closed the keyboard or panel.
    bool m_pressClosedBar = false;
    // The decode of a picture on the device, still waiting for its turn.
    std::shared_ptr<ImageDecode::Job> m_ownDecode;
};

} // namespace kerav
