#pragma once

#include <QPixmap>
#include <QString>

#include <memory>

class QImage;

namespace kerav {

class ChatContentVo;
class FaceToolBar;
class FileVo;
class ImageView;

// What a message cell needs of the conversation that shows it.
class ChatContentCellHost
{
public:
    virtual ~ChatContentCellHost() = default;
    virtual FaceToolBar *chatFaceToolBar() = 0;
    // A message's picture (a URL, or a file URL for one sent from here) and
    // file, each in its viewer: a file with an id in the downloading viewer,
    // one with an address alone in the document viewer.
    virtual void openChatPicture(const QString &address) = 0;
    virtual void openChatFile(const std::shared_ptr<FileVo> &file) = 0;
    virtual void openChatDocument(const QString &address, const QString &name) = 0;
    // Play or stop the message's clip, animating the loudspeaker view.
    virtual void tackleAudioAction(const std::shared_ptr<ChatContentVo> &message, ImageView *icon) = 0;
    virtual QList<QPixmap> senderAudioIcons() const = 0;
    virtual QList<QPixmap> receiverAudioIcons() const = 0;
};

} // namespace kerav
