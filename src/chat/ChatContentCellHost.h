#pragma once

#include <QPixmap>
#include <QString>

#include <memory>

class QImage;

namespace kerav {

class ChatContentVo;
class FaceToolBar;
class ImageView;
class NavigationController;

// What a message cell needs of the conversation that shows it.
class ChatContentCellHost
{
public:
    virtual ~ChatContentCellHost() = default;
    virtual FaceToolBar *chatFaceToolBar() = 0;
    // Where the picture viewer and the file viewer are pushed.
    virtual NavigationController *chatNavigation() = 0;
    // Play or stop the message's clip, animating the loudspeaker view.
    virtual void tackleAudioAction(const std::shared_ptr<ChatContentVo> &message, ImageView *icon) = 0;
    virtual QList<QPixmap> senderAudioIcons() const = 0;
    virtual QList<QPixmap> receiverAudioIcons() const = 0;
};

} // namespace kerav
