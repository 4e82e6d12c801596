#pragma once

#include "net/NetworkError.h"

#include <QtGlobal>

namespace kerav {

class SYHTTPRequestOperation;

// The listener of a download. It must also be a QObject: the download keeps
// only a weak reference and says nothing more once the listener is gone.
class DownloadManagerDelegate
{
public:
    virtual ~DownloadManagerDelegate() = default;

    // A download was started for the listener, or a running one handed to it.
    virtual void startDownload(SYHTTPRequestOperation *operation) = 0;
    // Bytes so far and bytes in all, both counting what the partial file held
    // before this transfer. bytesOfExpected is 0 when the server sent no length.
    virtual void updateDownloadProgress(SYHTTPRequestOperation *operation, quint64 bytesOfRead,
                                        quint64 bytesOfExpected) = 0;
    // Once to each listener, when the transfer ends; on success the final
    // file exists.
    virtual void finishedDownload(SYHTTPRequestOperation *operation, const OptionalNetworkError &error) = 0;
};

} // namespace kerav
