#pragma once

#include <QImage>
#include <QWidget>

class QPushButton;

namespace kerav {

class ImageView;

// The pasted picture's preview over the whole window: the picture on a card
// of the dialogs' look with Cancel and Send. Send hands the conversation the picture that is
// shown (posted) and closes.
class ChatPostImageView : public QWidget
{
    Q_OBJECT
public:
    ChatPostImageView(const QImage &image, QWidget *window);

    QWidget *imgViewAlertBK = nullptr;
    ImageView *imgViewPost = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnPost = nullptr;

    QImage image() const { return m_image; }
    void cancelPost();
    void doPost();

    // The clipboard's picture when it holds one and no text.
    static QImage pasteboardImage();

signals:
    void posted(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace kerav
