#pragma once

#include "message/detail/MessageBodyHeight.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;

namespace kerav {

class AttachmentVo;
class Button;
class ContentWebView;
class ImageView;
class MessageDetailModel;
class MessageVo;

// The expanded message of a thread: header, title, receivers (one line or
// the whole list), the HTML body, the attachments and the prize draw, vote
// and invitation it carries. It works out its own height; when that changes
// (the body measured, details shown, a list unfolded, a reply recorded) it
// says so and its screen stacks the thread again. Page scripts never run in
// the body; links come out to the screen.
class MessageCurrentView : public QWidget
{
    Q_OBJECT
public:
    MessageCurrentView(MessageDetailModel *model, QWidget *parent = nullptr);
    ~MessageCurrentView() override;

    // Lays out the message and, the first time, loads its body; answers the
    // view's height.
    double initWithMessageVo(const std::shared_ptr<MessageVo> &message);
    // The height of the last layout.
    double viewHeight() const { return m_height; }
    std::shared_ptr<MessageVo> message() const { return m_currMessageVo; }
    // Places the star, avatar, name and attachment badge again.
    void updateStarFrame();

    void showDetailReceiverList();
    const MessageBodyHeight &bodyHeight() const { return m_body; }
    ContentWebView *webView() const { return webViewContent; }
    // The body's text, shown at once until its page has its height.
    QLabel *bodyStandIn() const { return lblBodyText; }
    // Lays out again with the records as they are now.
    void relayout();

signals:
    // The height changed: the screen stacks the thread again.
    void heightChanged();
    void attachmentRequested(const std::shared_ptr<AttachmentVo> &attachment);
    // A link tapped in the body (never followed in it).
    void linkRequested(const QUrl &url);
    // A picture to see full screen.
    void pictureRequested(const QString &address);

private:
    void layoutHeader();
    double layoutReceivers(double y);
    double initAttachmentView(double y);
    double initLotteryView(double y);
    double initVoteView(double y);
    double initScheduleView(double y);
    void loadBody();
    void bodyLoaded(bool ok);
    void measureBody();
    void handleWebViewImage(const QPointF &position);
    QWidget *container(QPointer<QWidget> &slot, double y);
    void dropContainer(QPointer<QWidget> &slot);
    void scheduleRelayout();

    QPointer<MessageDetailModel> m_model;
    std::shared_ptr<MessageVo> m_currMessageVo;
    bool bShow = false;
    bool m_bodyLoaded = false;
    double m_height = 0;
    MessageBodyHeight m_body;

    ImageView *imgViewStar = nullptr;
    ImageView *imgViewHead = nullptr;
    QLabel *lblSender = nullptr;
    ImageView *imgViewAttachmentIcon = nullptr;
    QLabel *lblAttachmentNum = nullptr;
    QLabel *lblDateTime = nullptr;
    QWidget *viewSingleLine0 = nullptr;
    QWidget *viewSingleLine1 = nullptr;
    QWidget *viewSingleLine2 = nullptr;
    QWidget *viewSingleLine3 = nullptr;
    QLabel *lblTitle = nullptr;
    Button *btnShowDetail = nullptr;
    QLabel *lblReceiver = nullptr;
    QLabel *lblSenderDetail = nullptr;
    QLabel *lblReceiverDetail = nullptr;
    QLabel *lblCCDetail = nullptr;
    QLabel *lblBCCDetail = nullptr;
    QLabel *lblDateTimeDetail = nullptr;
    QLabel *lblAttachmentDetail = nullptr;
    ContentWebView *webViewContent = nullptr;
    QLabel *lblBodyText = nullptr;
    QPointer<QWidget> viewAttachmentContainer;
    QPointer<QWidget> viewLotteryContainer;
    QPointer<QWidget> viewVoteContainer;
    QPointer<QWidget> viewScheduleContainer;
};

} // namespace kerav
