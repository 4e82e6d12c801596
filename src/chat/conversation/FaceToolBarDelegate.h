#pragma once

#include <QString>

class QTextDocument;

namespace kerav {

class Button;

// What the chat input bar hands to its conversation.
class FaceToolBarDelegate
{
public:
    virtual ~FaceToolBarDelegate() = default;
    // A text that is not empty; faces are picture characters carrying their
    // code. The bar never clears the box itself.
    virtual void sendTextAction(QTextDocument *text) {}
    // A voice clip of at least one second: the AMR file and whole seconds.
    virtual void sendAudioAction(const QString &amrPath, const QString &duration) = 0;
    // The bar's new top edge in the holding view.
    virtual void toolBarYOffsetChange(float y) {}
    // A more-panel button: tag 5001 photo, 5002 camera.
    virtual void clickMoreBtnAction(Button *button) = 0;
    virtual void recordAudioStateChanged(bool recording) {}
};

} // namespace kerav
