#pragma once

#include <QImage>
#include <QString>

namespace kerav {

// What a chat message holds; -1 when the chat server gives no type.
enum ChatContentType {
    ChatContentTypeText = 0, // face codes in square brackets inside the text
    ChatContentTypeImage = 1,
    ChatContentTypeFile = 2,
    ChatContentTypeAudio = 3, // AMR-NB; the text is its length in seconds
    ChatContentTypeNotice = 4,
};

// One chat message as a conversation shows it. A new record has null texts,
// numbers 0 and flags false.
class ChatContentVo
{
public:
    QString strGroupId;
    QString strGroupNodeId;
    // The sender's user id and chat node id.
    QString strVestId;
    QString strVestNodeId;
    QString strName;
    QString strHeadImg;
    // The text, or a voice clip's length in whole seconds.
    QString strContent;
    QString strChatTime;
    // Server time in milliseconds since 1970; 0 when none was given.
    quint64 nChatTime = 0;
    QString strFileURL;
    // Local AMR copy of a clip the user has just sent.
    QString strFilePath;
    QString strFileName;
    QString strFileID;
    quint64 lFileSize = 0;
    QString strSmallImgURL;
    // The full picture's address, or a local path when nImgSource is 1.
    QString strImgURL;
    QString strCId;
    // The ChatSessionType of its conversation, and a ChatContentType.
    qint64 nChatType = 0;
    qint64 nContentType = 0;
    qint64 nImgSource = 0;
    QImage imgChatTemp;
    bool bAudioPlaying = false;
};

} // namespace kerav
