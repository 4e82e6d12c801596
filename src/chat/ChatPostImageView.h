#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace kerav {

class Button;
class ChatContentViewController;
class ImageView;

// The pasted picture's preview over the whole window: the picture on a card
// with Cancel and Send. Send sends the picture that is shown.
class ChatPostImageView : public QWidget
{
    Q_OBJECT
public:
    ChatPostImageView(const QImage &image, QWidget *window);

    QWidget *imgViewAlertBK = nullptr;
    ImageView *imgViewPost = nullptr;
    Button *btnCancel = nullptr;
    Button *btnPost = nullptr;
    QWidget *viewLineH = nullptr;
    QWidget *viewLineV = nullptr;
    QPointer<ChatContentViewController> chatContentViewController;

    QImage image() const { return m_image; }
    void cancelPost();
    void doPost();

    // The clipboard's picture when it holds one and no text.
    static QImage pasteboardImage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace kerav
