#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace kerav {

class Button;
class ImageView;

// A video's tile: its first frame, a play sign, its length and, unless
// hidden, a delete button in the top right corner. A tap on the tile runs
// the preview block, one on the delete button the delete block.
class VideoPreviewView : public QWidget
{
    Q_OBJECT
public:
    using Block = std::function<void()>;

    VideoPreviewView(const QRectF &frame, Block previewBlock, Block deleteBlock, QWidget *parent = nullptr);

    // Fills the tile from a file, album or remote address; the picture and
    // length are read on a worker and shown when they come, if the tile
    // still shows that video.
    void setVideoFileURL(const QString &url);
    QString videoFileURL() const { return m_url; }
    void hideCloseButton();

    // "%lli:%.2lli" of the length rounded up to a whole second.
    static QString lengthText(double seconds);

    Button *btnVideoPreview = nullptr;
    Button *btnDelete = nullptr;
    ImageView *imgViewFrame = nullptr;
    ImageView *imgViewVideoIcon = nullptr;
    QLabel *lblVIdeoTime = nullptr;

signals:
    // The picture and length of the current video have been shown.
    void videoRead();

private:
    Block m_previewBlock;
    Block m_deleteBlock;
    QString m_url;
    int m_serial = 0;
};

} // namespace kerav
