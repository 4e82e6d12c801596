#include "analytics/VirIvovurere.h"

#include "analytics/CheckUpdateService.h"
#include "analytics/Log.h"
#include "analytics/MAClientDataService.h"
#include "analytics/MAGlobal.h"
#include "analytics/MAUUID.h"
#include "analytics/MAUpdateAlert.h"
#include "analytics/MAWorkQueue.h"
#include "core/Notices.h"
#include "platform/DeviceInfo.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AfterWindowPaint.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include <execinfo.h>

namespace kerav {

const QString VirIvovurere::kClientDataKey = QStringLiteral("MA_CLIENT_DATA");
const QString VirIvovurere::kActivityInfoKey = QStringLiteral("MA_ACTIVITY_INFO");
const QString VirIvovurere::kErrorInfoKey = QStringLiteral("MA_ERROR_INFO");
const QString VirIvovurere::kEventInfoKey = QStringLiteral("MA_EVENT_INFO");

namespace {
const QString kSdkVersion = QStringLiteral("1.0.0");

QMutex g_instanceLock;
VirIvovurere *g_instance = nullptr;

QStringList callStackSymbols()
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    QStringList symbols;
    char **names = backtrace_symbols(frames, count);
    if (!names)
        return symbols;
    for (int i = 0; i < count; ++i)
        symbols.append(QString::fromLocal8Bit(names[i]));
    free(names);
    return symbols;
}

bool windowShown()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [](QWindow *window) { return window->isVisible(); });
}
} // namespace

// Holds work back until a moment after the first paint of the app's
// windows, so that the first screen does not share the start with it and an
// app quitting at once does not wait for it. Lives on the main thread.
class FirstPaintWatch : public QObject
{
public:
    static constexpr int kAfterPaintMs = 1000;
    // A window that never paints must not hold the work for long.
    static constexpr int kLongestWaitMs = 3000;

    explicit FirstPaintWatch(QObject *parent) : QObject(parent)
    {
        afterAnyWindowPaints(this, [this] { readyIn(kAfterPaintMs); });
    }

    // A child timer: it ends with the watch (a single shot would live on
    // until it fires).
    void readyIn(int ms)
    {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            timer->deleteLater();
            ready();
        });
        timer->start(ms);
    }

    // Runs work on the main thread once the first paint is over (at once
    // when it is, or when no window shows).
    void then(std::function<void()> work)
    {
        if (m_ready || !windowShown()) {
            work();
            return;
        }
        if (m_waiting.empty())
            readyIn(kLongestWaitMs);
        m_waiting.push_back(std::move(work));
    }

private:
    void ready()
    {
        m_ready = true;
        const auto waiting = std::exchange(m_waiting, {});
        for (const auto &work : waiting)
            work();
    }

    bool m_ready = false;
    std::vector<std::function<void()>> m_waiting;
};

void UncaughtExceptionHandler()
{
    QString description = QStringLiteral("terminate called without an active exception");
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &e) {
            description = QString::fromLocal8Bit(e.what());
        } catch (...) {
            description = QStringLiteral("unknown exception");
        }
    }
    VirIvovurere *instance = nullptr;
    {
        // Never wait here: the crash may have come from inside the lock.
        if (g_instanceLock.tryLock(1000)) {
            instance = g_instance;
            g_instanceLock.unlock();
        }
    }
    if (instance)
        instance->saveErrorLog(description, callStackSymbols());
    std::abort();
}

VirIvovurere::VirIvovurere()
{
    m_context = new QObject;
    if (QCoreApplication *app = QCoreApplication::instance())
        m_context->moveToThread(app->thread());
    m_enabled = MAGlobal::isAnalyticsEnabled();
}

VirIvovurere::~VirIvovurere()
{
    delete m_context;
}

VirIvovurere *VirIvovurere::sharedIntance()
{
    QMutexLocker lock(&g_instanceLock);
    if (!g_instance)
        g_instance = new VirIvovurere;
    return g_instance;
}

void VirIvovurere::resetSharedIntance()
{
    MAWorkQueue::shared().waitForIdle(10000);
    QMutexLocker lock(&g_instanceLock);
    delete g_instance;
    g_instance = nullptr;
}

bool VirIvovurere::isIdle()
{
    return MAWorkQueue::shared().isIdle();
}

void VirIvovurere::log(const QString &line) const
{
    if (m_logEnabled)
        qCInfo(lcAnalytics).noquote() << line;
}

QString VirIvovurere::sessionId() const
{
    QMutexLocker lock(&m_lock);
    return m_sessionId;
}

QDateTime VirIvovurere::sessionDate() const
{
    QMutexLocker lock(&m_lock);
    return m_sessionDate;
}

QString VirIvovurere::pageName() const
{
    QMutexLocker lock(&m_lock);
    return m_pageName;
}

// ---- Settings and start

void VirIvovurere::setLogEnabled(bool enabled)
{
    sharedIntance()->m_logEnabled = enabled;
}

void VirIvovurere::setEncryptEnabled(bool enabled)
{
    MAGlobal::setEncryptEnabled(enabled);
}

void VirIvovurere::bindUID(const QString &uid)
{
    MAGlobal::bindUID(uid);
}

void VirIvovurere::startWithAppkey(const QString &appKey)
{
    startWithAppkey(appKey, 1, MAGlobal::defaultServerURL());
}

void VirIvovurere::startWithAppkey(const QString &appKey, const QString &serverURL)
{
    startWithAppkey(appKey, 1, serverURL);
}

void VirIvovurere::startWithAppkey(const QString &appKey, qint32 reportPolicy)
{
    startWithAppkey(appKey, reportPolicy, MAGlobal::defaultServerURL());
}

void VirIvovurere::startWithAppkey(const QString &appKey, qint32 reportPolicy, const QString &serverURL)
{
    sharedIntance()->initWithAppKey(appKey, reportPolicy, serverURL);
}

void VirIvovurere::initWithAppKey(const QString &appKey, qint32 reportPolicy, const QString &serverURL)
{
    m_enabled = MAGlobal::isAnalyticsEnabled();
    if (!m_enabled) {
        qCInfo(lcAnalytics) << "[VirIvovurere] Analytics is switched off";
        return;
    }
    if (appKey.isEmpty()) {
        qCWarning(lcAnalytics) << "[VirIvovurere] AppKey is null!";
        return;
    }
    if (serverURL.isEmpty()) {
        qCWarning(lcAnalytics) << "[VirIvovurere] ServerURL is null!";
        return;
    }
    log(QStringLiteral("[VirIvovurere] Analytics sdk version %1 , app version").arg(kSdkVersion));
    m_policy = reportPolicy;
    MAGlobal::setAppKey(appKey);
    MAGlobal::setBaseURL(serverURL);
    // The screen is read on the main thread; the worker then sees it too.
    DeviceInfo::screenSize();

    std::set_terminate(UncaughtExceptionHandler);
    if (m_started)
        return;
    m_started = true;
    m_firstPaint = new FirstPaintWatch(m_context);

    // The application's activation is Qt's application state.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        auto lastState = std::make_shared<Qt::ApplicationState>(QGuiApplication::applicationState());
        QObject::connect(app, &QGuiApplication::applicationStateChanged, m_context,
                         [this, lastState](Qt::ApplicationState state) {
                             const Qt::ApplicationState before = *lastState;
                             *lastState = state;
                             if (state == Qt::ApplicationActive && before != Qt::ApplicationActive)
                                 becomeActive();
                             else if (before == Qt::ApplicationActive && state != Qt::ApplicationActive)
                                 resignActive();
                         });
    }
    // A logout unbinds the user, so later records do not carry them.
    NotificationCenter::defaultCenter().addObserver(
        Notices::kExitApp, m_context, [](const Notification &) { MAGlobal::bindUID(QString()); });
}

// ---- Sessions and the device record

void VirIvovurere::becomeActive()
{
    if (!enabled())
        return;
    const QString id = MAGlobal::getSessionId();
    {
        QMutexLocker lock(&m_lock);
        m_sessionId = id;
        m_sessionDate = QDateTime::currentDateTime();
    }
    DeviceInfo::screenSize();
    log(QStringLiteral("[VirIvovurere] Session begin:%1").arg(id));
    // The stores are read, encrypted and sent after the first screen.
    const auto archive = [this] { MAWorkQueue::shared().async([this] { archiveClientData(); }); };
    if (m_firstPaint)
        m_firstPaint->then(archive);
    else
        archive();
}

void VirIvovurere::resignActive()
{
    if (!enabled())
        return;
    // Checked on the worker, behind any page begin still queued.
    endPage();
}

void VirIvovurere::archiveClientData()
{
    log(QStringLiteral("[VirIvovurere] Prepare to post log data"));
    const auto record = buildClientData();
    if (m_policy == 1) {
        const qsizetype count = appendRecord(record, kClientDataKey);
        log(QStringLiteral("[VirIvovurere] Archived client data = %1").arg(count));
    } else {
        MAArchivedData data;
        data.clientData.append(record);
        MAClientDataService().postArchivedData(data, [this](const MACommonReturn &ret) {
            if (ret.state == 1)
                log(QStringLiteral("[VirIvovurere] Response success"));
        });
    }
    processArchivedData();
}

// Sends what the stores hold when it begins, in batches of kFlushBatch
// records a store, oldest first, until all is sent or a batch fails: one body
// would be read, encrypted and held whole however many records piled up. A
// record stored meanwhile (a crash) waits for the next flush.
void VirIvovurere::processArchivedData()
{
    const QString keys[] = {kClientDataKey, kErrorInfoKey, kActivityInfoKey, kEventInfoKey};
    qsizetype left[4] = {};
    {
        QMutexLocker lock(&MAArchive::lock());
        for (int i = 0; i < 4; ++i)
            left[i] = MAArchive::count(keys[i]);
    }
    for (;;) {
        // A quitting app leaves what is left for its next start.
        if (MAWorkQueue::shared().isStopping())
            return;
        MAArchivedData data;
        {
            QMutexLocker lock(&MAArchive::lock());
            data.clientData = findArchiveWithKey<MAClientData>(kClientDataKey, qMin(left[0], kFlushBatch));
            data.errorInfo = findArchiveWithKey<ErrorLog>(kErrorInfoKey, qMin(left[1], kFlushBatch));
            data.activityInfo = findArchiveWithKey<ActivityLog>(kActivityInfoKey, qMin(left[2], kFlushBatch));
            data.eventInfo = findArchiveWithKey<MAEventLog>(kEventInfoKey, qMin(left[3], kFlushBatch));
        }
        if (data.isEmpty())
            return;
        bool sent = false;
        // The store is not held during the upload: a crash meanwhile must not
        // wait for it.
        MAClientDataService().postArchivedData(data, [this, &data, &sent](const MACommonReturn &ret) {
            if (ret.state != 1) {
                log(QStringLiteral("[VirIvovurere] Post failed: %1").arg(ret.msg));
                return;
            }
            QMutexLocker lock(&MAArchive::lock());
            // Only the records sent go: a crash stored meanwhile stays behind them.
            MAArchive::removeFirst(data.clientData.size(), kClientDataKey);
            MAArchive::removeFirst(data.errorInfo.size(), kErrorInfoKey);
            MAArchive::removeFirst(data.activityInfo.size(), kActivityInfoKey);
            MAArchive::removeFirst(data.eventInfo.size(), kEventInfoKey);
            log(QStringLiteral("[VirIvovurere] Response success"));
            sent = true;
        });
        if (!sent)
            return;
        left[0] -= data.clientData.size();
        left[1] -= data.errorInfo.size();
        left[2] -= data.activityInfo.size();
        left[3] -= data.eventInfo.size();
    }
}

template <typename T>
qsizetype VirIvovurere::appendRecord(const std::shared_ptr<T> &record, const QString &key)
{
    return MAArchive::append(record->propertyDictionary(), key);
}

// ---- Pages

void VirIvovurere::beginLogPageView(const QString &pageName)
{
    VirIvovurere *self = sharedIntance();
    if (!self->enabled())
        return;
    MAWorkQueue::shared().async([self, pageName] { self->beginLogPage(pageName); });
}

void VirIvovurere::beginLogPage(const QString &pageName)
{
    {
        QMutexLocker lock(&m_lock);
        m_pageName = pageName;
    }
    log(QStringLiteral("[VirIvovurere] Page start:%1").arg(pageName));
}

void VirIvovurere::endLogPageView(const QString &)
{
    VirIvovurere *self = sharedIntance();
    if (!self->enabled())
        return;
    self->endPage();
}

void VirIvovurere::endPage()
{
    const qint32 policy = m_policy;
    MAWorkQueue::shared().async([this, policy] {
        if (policy == 1)
            saveActivityUsingLog();
        else
            commitActivityUsingLog();
    });
}

std::shared_ptr<ActivityLog> VirIvovurere::buildActivityLog()
{
    QString sessionId;
    QDateTime sessionDate;
    QString pageName;
    {
        QMutexLocker lock(&m_lock);
        sessionId = m_sessionId;
        sessionDate = m_sessionDate;
        pageName = m_pageName;
    }
    if (!sessionDate.isValid() || pageName.isNull())
        return nullptr;
    const QDateTime now = QDateTime::currentDateTime();
    auto record = std::make_shared<ActivityLog>();
    record->sessionId = sessionId;
    record->startMillis = MAGlobal::formatYMD(sessionDate);
    record->endMillis = MAGlobal::formatYMD(now);
    // Whole milliseconds, cut toward zero, kept inside the 32-bit field.
    const double millis = std::trunc(double(sessionDate.msecsTo(now)));
    record->duration = qint32(std::clamp(millis, double(INT32_MIN), double(INT32_MAX)));
    record->activities = pageName;
    record->version = MAGlobal::getAppVersion();
    record->productKey = MAGlobal::getAppKey();
    qCInfo(lcAnalytics).noquote()
        << QStringLiteral("sessionid=%1, startMillis=%2, endMillis=%3, duration=%4, activities=%5")
               .arg(record->sessionId, record->startMillis, record->endMillis)
               .arg(record->duration)
               .arg(record->activities);
    return record;
}

void VirIvovurere::saveActivityUsingLog()
{
    const auto record = buildActivityLog();
    if (!record)
        return;
    {
        QMutexLocker lock(&m_lock);
        m_pageName = QString();
    }
    appendRecord(record, kActivityInfoKey);
    logSessionEnd(*record);
}

void VirIvovurere::logSessionEnd(const ActivityLog &record) const
{
    log(QStringLiteral("[VirIvovurere] Session id:%1,duration:%2")
            .arg(record.sessionId)
            .arg(record.duration));
    log(QStringLiteral("[VirIvovurere] Session end:%1").arg(record.sessionId));
}

void VirIvovurere::commitActivityUsingLog()
{
    const auto record = buildActivityLog();
    if (!record)
        return;
    {
        QMutexLocker lock(&m_lock);
        m_pageName = QString();
    }
    MAArchivedData data;
    data.activityInfo.append(record);
    MAClientDataService().postArchivedData(data, [this, record](const MACommonReturn &ret) {
        if (ret.state != 1)
            return;
        log(QStringLiteral("[VirIvovurere] Response success"));
        logSessionEnd(*record);
    });
}

// ---- Events

void VirIvovurere::event(const QString &eventId)
{
    // No attributes and empty ones both give the empty attribute text.
    event(eventId, QVariantMap());
}

void VirIvovurere::event(const QString &eventId, const QVariantMap &attributes)
{
    VirIvovurere *self = sharedIntance();
    if (!self->enabled())
        return;
    // Both are shared, not copied: a burst of events queues little.
    MAWorkQueue::shared().async([self, eventId, attributes] { self->archiveEventData(eventId, attributes); });
}

void VirIvovurere::archiveEventData(const QString &name, const QVariantMap &attributes)
{
    QString text = QStringLiteral("");
    if (!attributes.isEmpty()) {
        // Values without a JSON form become null.
        text = QString::fromUtf8(
                   QJsonDocument(QJsonObject::fromVariantMap(attributes)).toJson(QJsonDocument::Indented))
                   .trimmed();
    }
    const auto record = buildEventLog(name, text);
    // Each event's lines are made only for a log that shows them.
    if (m_logEnabled)
        log(QStringLiteral("[VirIvovurere] event:%1, attributes:%2").arg(name, text));
    if (m_policy == 1)
        saveEventLog(record);
    else
        commitEventLog(record);
}

std::shared_ptr<MAEventLog> VirIvovurere::buildEventLog(const QString &event, const QString &attributes)
{
    auto record = std::make_shared<MAEventLog>();
    record->event = event;
    record->attributes = attributes;
    record->productKey = MAGlobal::getAppKey();
    record->version = MAGlobal::getAppVersion();
    record->clientDate = MAGlobal::formatYMD(QDateTime::currentDateTime());
    record->num = 1;
    return record;
}

void VirIvovurere::saveEventLog(const std::shared_ptr<MAEventLog> &record)
{
    const qsizetype count = appendRecord(record, kEventInfoKey);
    if (m_logEnabled)
        log(QStringLiteral("[VirIvovurere] Archived event data = %1").arg(count));
}

void VirIvovurere::commitEventLog(const std::shared_ptr<MAEventLog> &record)
{
    MAArchivedData data;
    data.eventInfo.append(record);
    MAClientDataService().postArchivedData(data, [this](const MACommonReturn &ret) {
        if (ret.state == 1)
            log(QStringLiteral("[VirIvovurere] Response success"));
    });
}

// ---- Crashes

void VirIvovurere::saveErrorLog(const QString &description, const QStringList &symbols)
{
    if (!enabled())
        return;
    const QString stack = description + QLatin1Char('\n') + symbols.join(QLatin1Char('\n'));
    const auto record = buildErrorLog(description, stack);
    // Never behind an upload: the store lock is not held while one waits.
    // Should another thread hold it past the wait, the record goes to the
    // file all the same rather than being lost.
    QRecursiveMutex &storeLock = MAArchive::lock();
    if (storeLock.tryLock(2000)) {
        appendRecord(record, kErrorInfoKey);
        storeLock.unlock();
    } else {
        MAArchive::appendUnlocked(record->propertyDictionary(), kErrorInfoKey);
    }
}

std::shared_ptr<ErrorLog> VirIvovurere::buildErrorLog(const QString &title, const QString &stack)
{
    auto record = std::make_shared<ErrorLog>();
    record->deviceName = MAGlobal::getMachineName();
    record->osversion = DeviceInfo::systemVersion();
    record->bundleId = DeviceInfo::bundleIdentifier();
    record->uploadDate = MAGlobal::formatYMD(QDateTime::currentDateTime());
    record->title = title;
    record->stacktrace = stack;
    record->version = MAGlobal::getAppVersion();
    record->isfix = 0;
    record->productKey = MAGlobal::getAppKey();
    record->deviceId = MAUUID::uuid();
    record->userIdentifier = MAGlobal::getUID();
    record->resolution = MAGlobal::getResolution();
    return record;
}

std::shared_ptr<MAClientData> VirIvovurere::buildClientData()
{
    const QString empty = QStringLiteral("");
    const QString unknown = QStringLiteral("unknown");
    auto record = std::make_shared<MAClientData>();
    record->userIdentifier = MAGlobal::getUID();
    record->version = MAGlobal::getAppVersion();
    record->platform = DeviceInfo::systemName();
    record->osversion = DeviceInfo::systemVersion();
    record->language = MAGlobal::getLanguages();
    record->resolution = MAGlobal::getResolution();
    record->deviceName = MAGlobal::getMachineName();
    record->deviceId = MAUUID::uuid();
    for (QString *field : {&record->imei, &record->imsi, &record->haveGps, &record->haveBt, &record->haveWifi,
                           &record->haveGravity, &record->longitude, &record->latitude})
        *field = empty;
    record->productKey = MAGlobal::getAppKey();
    record->serviceSupplier = MAGlobal::getISP();
    for (QString *field : {&record->country, &record->region, &record->city, &record->street})
        *field = unknown;
    record->network = MAGlobal::isWiFiAvailable() ? QStringLiteral("WIFI") : QStringLiteral("2G/3G");
    record->uploadDate = MAGlobal::formatYMD(QDateTime::currentDateTime());
    record->deviceState = 0;
    return record;
}

// ---- Update query

void VirIvovurere::checkUpdate()
{
    checkUpdateWithDelegate(nullptr, nullptr);
}

void VirIvovurere::checkUpdateWithDelegate(QObject *delegate, const char *selector)
{
    VirIvovurere *self = sharedIntance();
    if (!self->enabled())
        return;
    self->checkUpdateWith(delegate, selector ? QByteArray(selector) : QByteArray());
}

void VirIvovurere::checkUpdateWith(QObject *delegate, const QByteArray &selector)
{
    QPointer<QObject> target(delegate);
    const bool hadTarget = delegate != nullptr;
    const QVariantMap body{{QStringLiteral("productKey"), MAGlobal::getAppKey()},
                           {QStringLiteral("version"), MAGlobal::getAppVersion()}};
    // The query runs on the worker; the answer comes back to the main thread.
    MAWorkQueue::shared().async([this, target, hadTarget, selector, body] {
        CheckUpdateService().checkUpdateWithData(body, [&](const MACommonReturn &ret) {
            if (ret.state != 1)
                return;
            const QJsonValue info = ret.data.toObject().value(QLatin1String("data"));
            if (!info.isObject())
                return;
            const QVariantMap updateInfo = info.toObject().toVariantMap();
            Dispatch::main(
                [this, target, hadTarget, selector, updateInfo] {
                    if (hadTarget && !target)
                        return;
                    const QByteArray signature = selector + "(QVariantMap)";
                    if (target && target->metaObject()->indexOfMethod(signature.constData()) >= 0) {
                        QMetaObject::invokeMethod(target, selector.constData(), Qt::QueuedConnection,
                                                  Q_ARG(QVariantMap, updateInfo));
                        return;
                    }
                    showAlertWith(updateInfo);
                },
                m_context);
        });
    });
}

AlertView *VirIvovurere::showAlertWith(const QVariantMap &updateInfo)
{
    return MAUpdateAlert::show(updateInfo);
}

} // namespace kerav
