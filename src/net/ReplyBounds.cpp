/*
 * Turns a kind of transfer into its limits: the most bytes read and how long it may run. Deadlines
 * start counting when of() is called, so bounds are made for one transfer and not kept for later
 * ones.
 */
#include "net/ReplyBounds.h"

#include "core/audio/VoiceConverter.h"
#include "net/NetworkAccess.h"

namespace kerav {

qint64 ReplyBounds::maxBytesOf(TransferKind kind)
{
    switch (kind) {
    case TransferKind::Rest:
        return NetworkAccess::kMaxReplyBytes;
    case TransferKind::Chat:
        return NetworkAccess::kMaxChatReplyBytes;
    case TransferKind::UploadAnswer:
        return NetworkAccess::kMaxUploadReplyBytes;
    case TransferKind::Analytics:
        return NetworkAccess::kMaxAnalyticsReplyBytes;
    case TransferKind::Voice:
        return VoiceConverter::kMaxClipBytes;
    case TransferKind::Document:
        return NetworkAccess::maxDocumentBytes();
    }
    return 0;
}

ReplyBounds ReplyBounds::of(TransferKind kind)
{
    switch (kind) {
    case TransferKind::UploadAnswer:
        return {{maxBytesOf(kind), QDeadlineTimer(NetworkAccess::uploadDeadlineMs())}};
    case TransferKind::Document:
        // No total deadline, so a large document may take long as long as it keeps arriving; only
        // the stall time ends it.
        return {
            {maxBytesOf(kind), QDeadlineTimer(QDeadlineTimer::Forever), NetworkAccess::downloadStallMs()}};
    default:
        return {{maxBytesOf(kind), QDeadlineTimer(NetworkAccess::callDeadlineMs())}};
    }
}

} // namespace kerav
