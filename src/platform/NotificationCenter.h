#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace kerav {

struct Notification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

// The app's named notifications. Observers are called synchronously, in the
// order they were added, on the posting thread. An observer is removed
// automatically when its context object is destroyed.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    // Answers an id that removeObserver(id) takes.
    int addObserver(const QString &name, QObject *context, Handler handler);
    void removeObserver(int id);
    // Removes every observation of the context (of one name when given).
    void removeObserver(QObject *context, const QString &name = QString());

    void postNotification(const QString &name, const QVariant &object = QVariant(),
                          const QVariantMap &userInfo = QVariantMap());

    int observerCount(const QString &name) const;

private:
    struct Entry
    {
        int id;
        QString name;
        QPointer<QObject> context;
        bool hadContext;
        Handler handler;
        // Removes the entry when the context goes; cut when the entry goes first.
        QMetaObject::Connection contextGone;
    };
    // Called with the lock held.
    void removeEntries(const std::function<bool(const Entry &)> &match);

    std::vector<Entry> m_entries;
    int m_nextId = 1;
};

} // namespace kerav
