#pragma once

#include "ui/screens/QNavigationViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace kerav {

class AttachmentVo;
class Button;
class DrawLotteryView;
class MessageCurrentView;
class MessageDetailModel;
class MessageVo;
class ScrollView;

// A message in its thread: the thread's messages stacked, the current one
// expanded and the others folded (a tap expands one), with star,
// reply/forward and delete for the current message in a bar below.
class MessageDetailViewController : public QNavigationViewController
{
    Q_OBJECT
public:
    explicit MessageDetailViewController(QWidget *parent = nullptr);
    ~MessageDetailViewController() override;

    // The row the list opened, set before the screen loads.
    void setMessage(const std::shared_ptr<MessageVo> &message);
    MessageDetailModel *model() const { return m_model; }

    // The view of a message of the thread, by its id.
    QWidget *viewOf(const QString &messageId) const { return m_views.value(messageId); }
    MessageCurrentView *currentView() const;
    DrawLotteryView *drawLotteryView() const;
    // What the user is told once an accepted invitation is in the calendar.
    static QString calendarSavedText(const QString &path);
    ScrollView *scrollView() const { return m_scrollView; }

    void clickStar();
    void clickReplyForward();
    void clickDelete();
    // What a tapped link in the body does: a phone number asks first, a web
    // address opens full screen, nothing else opens.
    void openLink(const QUrl &url);

signals:
    void messageRead(const std::shared_ptr<MessageVo> &message);
    void messageDeleted(const std::shared_ptr<MessageVo> &message);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void initMiddleView();
    void updateMsgListFrame();
    void renderStar(bool starred);
    void renderActions(bool enabled);
    void showDisk(bool shown);
    void openAttachment(const std::shared_ptr<AttachmentVo> &attachment);
    void openPicture(const QString &address);

    MessageDetailModel *m_model = nullptr;
    ScrollView *m_scrollView = nullptr;
    QPointer<QWidget> m_content;
    QWidget *viewBottom = nullptr;
    Button *btnStar = nullptr;
    Button *btnForward = nullptr;
    Button *btnDelete = nullptr;
    // The thread's views in their order, and each by its message's id.
    QList<QPointer<QWidget>> m_stack;
    QHash<QString, QPointer<QWidget>> m_views;
    QPointer<DrawLotteryView> m_disk;
    // A reply or forward was opened: the thread is read again on the way back.
    bool m_reloadOnReturn = false;
};

} // namespace kerav
