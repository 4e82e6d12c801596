#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace kerav {

class ImageView;
class MessageVo;

// A message of the thread folded to its sender, attachment count, date,
// title and two lines of text; a tap asks for it to be expanded.
class MessageListView : public QWidget
{
    Q_OBJECT
public:
    explicit MessageListView(QWidget *parent = nullptr);

    // Fills the view; answers its height.
    double initWithMessageVo(const std::shared_ptr<MessageVo> &message);
    double viewHeight() const { return m_height; }
    std::shared_ptr<MessageVo> message() const { return m_messageVo; }

signals:
    void tapped(const std::shared_ptr<MessageVo> &message);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ImageView *imgViewBK = nullptr;
    ImageView *imgViewHead = nullptr;
    QLabel *lblSender = nullptr;
    ImageView *imgViewAttachmentIcon = nullptr;
    QLabel *lblAttachmentNum = nullptr;
    QLabel *lblDateTime = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblContent = nullptr;
    std::shared_ptr<MessageVo> m_messageVo;
    double m_height = 0;
};

} // namespace kerav
