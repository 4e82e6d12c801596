#pragma once

#include "platform/ReplyDoor.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>

class QObject;

namespace kerav {

// Each kind of transfer that reads bytes from outside; each has its bound.
enum class TransferKind {
    Rest,         // the REST calls and the login
    Chat,         // the chat server's calls
    UploadAnswer, // the answer to an upload: the list of files
    Analytics,    // the analytics server's answers
    Voice,        // a voice clip of the chat
    Document,     // a document downloaded to disk
};

// The bounds of each kind of transfer at the door (platform/ReplyDoor),
// which watches and reads a reply under them. Pictures are not among them:
// the picture loader, below this layer, gives the door its own.
struct ReplyBounds : ReplyDoor
{
    // The bound of a kind and its deadline from now: the call deadline, an
    // upload's for an upload's answer; a document has no total deadline (a
    // large one may take long) but a stall limit.
    static ReplyBounds of(TransferKind kind);
    static qint64 maxBytesOf(TransferKind kind);

    // The door's reads go by the door's name alone: ReplyDoor::read,
    // ReplyDoor::onArrival.
    static QByteArray read(NetReply *reply) = delete;
    static void onArrival(NetReply *reply, QObject *receiver, std::function<void()> arrived) = delete;
};

} // namespace kerav
