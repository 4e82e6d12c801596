#pragma once

#include "chat/ChatNotices.h"
#include "chat/conversation/ChatContentCellHost.h"
#include "chat/conversation/ChatPostImageView.h"
#include "chat/conversation/FaceToolBarDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/screens/QNavigationViewController.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>

#include <memory>

namespace kerav {

class ChatContentModel;
class ChatObjectVo;
class ChatVoicePlayback;
class FaceToolBar;
class FileVo;
class ImagePicker;
class RepeatingTimer;
class TableView;

// One chat as a list of messages above the input bar: history pages on
// pull, messages arriving by push, sending texts, pictures and voice, voice
// playback, and the pasted-picture preview. The decisions are the model's.
class ChatContentViewController : public QNavigationViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate,
                                  public FaceToolBarDelegate,
                                  public ChatContentCellHost
{
    Q_OBJECT
public:
    static constexpr int kFirstLoadDelayMs = 300;
    // How long typing rests before the draft is written; leaving writes it
    // at once.
    static constexpr int kDraftKeepMs = 1000;
    // How long the list takes to follow the input bar.
    static constexpr int kTableMoveMs = 300;

    explicit ChatContentViewController(QWidget *parent = nullptr);
    ~ChatContentViewController() override;

    // Before the screen is shown; the record is shared, not copied.
    void setM_chatObjectVo(const std::shared_ptr<ChatObjectVo> &chat);
    std::shared_ptr<ChatObjectVo> chatObjectVo() const { return m_chatObjectVo; }

    ChatContentModel *model() const { return m_model; }
    ChatVoicePlayback *voice() const { return m_voice; }
    TableView *messageTable() const { return tableViewChat; }
    // Message cells made so far (the rest are reused).
    int cellsMade() const { return cellsCreated; }

    // The back button's text for an unread total.
    static QString backTitle(qint64 unread);
    void doCustomPasteNotify(QObject *source);
    void postPasteImageOperate(const QImage &image);
    ChatPostImageView *pastePreview() const { return m_preview; }

    // Table.
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // Input bar.
    void sendTextAction(QTextDocument *text) override;
    void sendAudioAction(const QString &amrPath, const QString &duration) override;
    void toolBarYOffsetChange(float y) override;
    void clickMoreBtnAction(Button *button) override;
    void recordAudioStateChanged(bool recording) override;

    // Cells.
    FaceToolBar *chatFaceToolBar() override { return faceToolBar.get(); }
    void openChatPicture(const QString &address) override;
    void openChatFile(const std::shared_ptr<FileVo> &file) override;
    void openChatDocument(const QString &address, const QString &name) override;
    void tackleAudioAction(const std::shared_ptr<ChatContentVo> &message, ImageView *icon) override;
    QList<QPixmap> senderAudioIcons() const override;
    QList<QPixmap> receiverAudioIcons() const override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<ChatObjectVo> m_chatObjectVo;
    TableView *tableViewChat = nullptr;
    std::unique_ptr<FaceToolBar> faceToolBar;
    QPixmap imgHeadSelf;
    QPixmap imgHeadOther;
    int cellsCreated = 0;

    // Keeps the box's unsent text for this conversation (ChatDrafts).
    void keepDraft();
    void makeBackButton();
    void makeRightButton();
    void listChanged(bool scrollToEnd, bool animated);
    void scrollToEndIfTaller(bool animated);
    QString previousTime(int row) const;

    ChatContentModel *m_model = nullptr;
    ChatVoicePlayback *m_voice = nullptr;
    QPointer<ChatPostImageView> m_preview;
    QPointer<ImagePicker> m_picker;
    QPointer<QVariantAnimation> m_tableMove;
    RepeatingTimer *m_draftTimer = nullptr;
};

} // namespace kerav
