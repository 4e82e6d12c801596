#pragma once

#include "net/download/DownloadManagerDelegate.h"
#include "net/download/SYDownloadManager.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <memory>

#include <gtest/gtest.h>

namespace kerav::test {

// Records what the download manager tells its delegate.
class DownloadListener : public QObject, public DownloadManagerDelegate
{
public:
    int started = 0;
    int finished = 0;
    OptionalNetworkError error;
    QList<QPair<quint64, quint64>> progress;
    SYHTTPRequestOperation *operation = nullptr;

    void startDownload(SYHTTPRequestOperation *op) override
    {
        ++started;
        operation = op;
    }
    void updateDownloadProgress(SYHTTPRequestOperation *, quint64 read, quint64 expected) override
    {
        progress.append({read, expected});
    }
    void finishedDownload(SYHTTPRequestOperation *, const OptionalNetworkError &e) override
    {
        ++finished;
        error = e;
    }
    bool waitDone()
    {
        return waitUntil([this] { return finished > 0; });
    }
};

// Breaks off a transfer that the server holds (a reply sent with
// holdAfterBytes) once the client has read some of it. Closed any earlier,
// while the client may still be sending its request, the HTTP client would
// send the request again rather than report the break.
inline bool breakOffWhenReading(FakeServer &server, const DownloadListener &listener)
{
    const bool reading = waitUntil([&] { return !listener.progress.isEmpty() || listener.finished > 0; });
    server.dropHeldConnections();
    return reading;
}

// The requests to path that ask for a range. The HTTP client may send a
// broken-off request once more by itself, so the count of all requests says
// little; the resumed ones are those with a range.
inline QList<HttpRequest> rangedRequests(const FakeServer &server, const QString &path)
{
    QList<HttpRequest> ranged;
    for (const HttpRequest &request : server.requestsTo(path)) {
        if (request.hasHeader("Range"))
            ranged.append(request);
    }
    return ranged;
}

// Downloads url once and answers the listener after its one report; with
// breakOff, the server's held transfer is broken off mid-way.
inline std::unique_ptr<DownloadListener> download(const QString &url, FakeServer *breakOff = nullptr)
{
    auto listener = std::make_unique<DownloadListener>();
    SYDownloadManager::sharedDownloadManager()->downloadFile(url, listener.get());
    if (breakOff) {
        EXPECT_TRUE(breakOffWhenReading(*breakOff, *listener));
    }
    EXPECT_TRUE(listener->waitDone());
    drainEvents();
    EXPECT_EQ(listener->finished, 1);
    return listener;
}

} // namespace kerav::test
