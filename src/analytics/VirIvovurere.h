#pragma once

// The usage-analytics library. Its threads and its network use differ from
// the rest of the app on purpose:
// - One worker thread of its own (MAWorkQueue) runs all store and upload
//   work in call order; callers on the main thread only queue. Answers meant
//   for the app (update information, alias results) come back on the main
//   thread through Dispatch::main; the crash record alone is written on the
//   crashing thread.
// - It does not use net's request layer or the app's shared network access
//   and cookie jar: each upload (MANetworking) makes its own
//   NetAccessManager on the worker, posts JSON to the analytics or push
//   server and waits for the reply in a local event loop of the worker, so a
//   slow server holds back later analytics work but never the app.

#include "analytics/ActivityLog.h"
#include "analytics/ErrorLog.h"
#include "analytics/MAArchive.h"
#include "analytics/MAClientData.h"
#include "analytics/MAEventLog.h"
#include "analytics/MAReflection.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <atomic>
#include <memory>

class QObject;

namespace kerav {

class AlertView;
class FirstPaintWatch;

// Installed as the process's handler of uncaught exceptions by the start: it
// stores a crash record at once and then ends the process.
void UncaughtExceptionHandler();

// The usage-analytics library's entry point. Callers use the class operations
// only; they never wait for the store or the network and are never told of a
// failure. All record work runs, in call order, on the library's serial worker
// (MAWorkQueue); the crash record alone is written on the crashing thread.
class VirIvovurere
{
public:
    static const QString kClientDataKey;   // "MA_CLIENT_DATA"
    static const QString kActivityInfoKey; // "MA_ACTIVITY_INFO"
    static const QString kErrorInfoKey;    // "MA_ERROR_INFO"
    static const QString kEventInfoKey;    // "MA_EVENT_INFO"

    static VirIvovurere *sharedIntance();

    static void setLogEnabled(bool enabled);
    static void setEncryptEnabled(bool enabled);
    static void bindUID(const QString &uid);

    // Report policy 1 stores records and sends them at each activation; any
    // other sends each record at once. The default server base and key come
    // from the settings.
    static void startWithAppkey(const QString &appKey);
    static void startWithAppkey(const QString &appKey, const QString &serverURL);
    static void startWithAppkey(const QString &appKey, qint32 reportPolicy);
    static void startWithAppkey(const QString &appKey, qint32 reportPolicy, const QString &serverURL);

    static void beginLogPageView(const QString &pageName);
    // The name is not compared: the record carries the last begun page.
    static void endLogPageView(const QString &pageName);
    static void event(const QString &eventId);
    static void event(const QString &eventId, const QVariantMap &attributes);

    // Asks the server for a newer version. With a delegate that has a method
    // `selector(QVariantMap)` the update information goes to it; otherwise
    // the update alert shows it. Both on the main thread.
    static void checkUpdate();
    static void checkUpdateWithDelegate(QObject *delegate, const char *selector);

    void initWithAppKey(const QString &appKey, qint32 reportPolicy, const QString &serverURL);

    // The application became active (a new session) or will resign active
    // (the open page is recorded). Called on the main thread.
    void becomeActive();
    void resignActive();

    // Stores a crash record at once, on the calling thread.
    void saveErrorLog(const QString &description, const QStringList &callStackSymbols);

    // Record builders.
    std::shared_ptr<ActivityLog> buildActivityLog();
    std::shared_ptr<MAEventLog> buildEventLog(const QString &event, const QString &attributes);
    std::shared_ptr<ErrorLog> buildErrorLog(const QString &title, const QString &stack);
    std::shared_ptr<MAClientData> buildClientData();

    // The update alert ("发现新版本"); answers the alert shown.
    AlertView *showAlertWith(const QVariantMap &updateInfo);

    // The store: the records kept under a key (empty when none) and replacing
    // them, through to disk at once.
    template <typename T> static QList<std::shared_ptr<T>> findArchiveWithKey(const QString &key)
    {
        return MAArchive::decode<T>(MAArchive::read(key));
    }
    // The store's first records, at most limit of them.
    template <typename T>
    static QList<std::shared_ptr<T>> findArchiveWithKey(const QString &key, qsizetype limit)
    {
        return MAArchive::decode<T>(MAArchive::readFirst(key, limit));
    }

    // The most records of one store sent in one body.
    static constexpr qsizetype kFlushBatch = 100;
    template <typename T>
    static void archiveDataWithObject(const QList<std::shared_ptr<T>> &records, const QString &key)
    {
        MAArchive::write(MAReflection::dictionaries(records), key);
    }

    qint32 policy() const { return m_policy; }
    bool isLogEnabled() const { return m_logEnabled; }
    QString sessionId() const;
    QDateTime sessionDate() const;
    QString pageName() const;

    // No record work queued or running.
    static bool isIdle();
    // Waits for the worker and forgets the shared instance (tests).
    static void resetSharedIntance();

    ~VirIvovurere();

private:
    VirIvovurere();

    void beginLogPage(const QString &pageName);
    void saveActivityUsingLog();
    void commitActivityUsingLog();
    void archiveClientData();
    void processArchivedData();
    void archiveEventData(const QString &name, const QVariantMap &attributes);
    void saveEventLog(const std::shared_ptr<MAEventLog> &record);
    void commitEventLog(const std::shared_ptr<MAEventLog> &record);
    void endPage();
    void logSessionEnd(const ActivityLog &record) const;
    void checkUpdateWith(QObject *delegate, const QByteArray &selector);

    template <typename T> static qsizetype appendRecord(const std::shared_ptr<T> &record, const QString &key);

    bool enabled() const { return m_enabled; }
    void log(const QString &line) const;

    std::atomic<qint32> m_policy{1};
    std::atomic<bool> m_logEnabled{false};
    std::atomic<bool> m_enabled{true};
    bool m_started = false;

    mutable QMutex m_lock; // sessionId, sessionDate, pageName
    QString m_sessionId;
    QDateTime m_sessionDate;
    QString m_pageName;

    // Observes the application state and "NOTIFY_EXIT_APP"; guards main-thread
    // deliveries. Lives on the main thread.
    QObject *m_context = nullptr;
    // Owned by m_context; made by the start.
    FirstPaintWatch *m_firstPaint = nullptr;
};

} // namespace kerav
