#pragma once

#include <QString>

namespace kerav {

// The outgoing message of one conversation.
class SendChatVo
{
public:
    // Group: business id ("toTeamId") and chat node id ("to").
    QString strTeamID;
    QString strTeamNodeID;
    // One-to-one: the peer's user id ("toUserId") and chat node id ("to").
    QString strOtherVestID;
    QString strOtherVestNodeID;
    // The text, "" for a picture, a voice clip's length in seconds.
    QString strStreamContent;
    // The picture or voice file to upload first.
    QString strFilePath;
    // A ChatSessionType: 1 goes to the one-to-one call, else the group call.
    qint32 nSendType = 0;
    // A ChatContentType.
    qint32 nContentType = 0;
};

} // namespace kerav
