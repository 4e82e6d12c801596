#pragma once

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kerav::sample {

// The sample server's records, in memory: each file "records/<name>.json" of
// the data folder is the collection <name>, an array of JSON objects. They
// are read once at start, so what users post lives until the server stops.
class SampleStore
{
public:
    using Records = QList<QJsonObject>;

    // Reads every records/*.json of the folder; answers false with the reason.
    bool load(const QString &folder, QString *error = nullptr);

    // The day the server started: the records' days counted from today are
    // counted from it, so they stay put while the server runs.
    QDate startDay() const { return m_startDay; }
    void setStartDay(const QDate &day) { m_startDay = day; }

    bool has(const QString &collection) const { return m_collections.contains(collection); }
    Records &records(const QString &collection) { return m_collections[collection]; }
    const Records records(const QString &collection) const { return m_collections.value(collection); }
    // The record whose "id" is id (as text), or null.
    QJsonObject *find(const QString &collection, const QString &id);
    // A fresh id for a new record of the collection: one past the largest number.
    qint64 nextId(const QString &collection) const;

    // A record as the user sees it: who-did-what lists become the user's own
    // flags (praised, collected, voted, followed) and secrets are left out.
    QJsonObject view(const QString &collection, const QJsonObject &record, const QString &user) const;
    QString userName(const QString &userId) const;
    // The user record of the id, or null.
    const QJsonObject *user(const QString &id) const;
    // Sets the name (and picture, when pictureKey is given) of the user that
    // the record's idKey names, as the user stands now.
    void personView(QJsonObject &out, const char *idKey, const char *nameKey, const char *pictureKey) const;
    // A vote as the user sees it: their own choice, and each option's count,
    // the total and the voters counted from who voted.
    static QJsonObject voteView(QJsonObject vote, const QString &user);
    // The records of the collection whose value of one of the keys is id.
    qint64 countWhere(const QString &collection, const QStringList &keys, const QString &id) const;

    // Files that users uploaded, by the path they are served at: content type
    // and bytes.
    using File = QPair<QByteArray, QByteArray>;
    // What a kept file costs besides its bytes (its path, type and entry), so
    // that a crowd of tiny files is bounded too.
    static constexpr qint64 kFileOverhead = 1024;
    static qint64 fileCost(const QString &path, const QByteArray &contentType, qint64 bytes)
    {
        return bytes + kFileOverhead + 2 * path.size() + contentType.size();
    }
    void putFile(const QString &path, const QByteArray &contentType, const QByteArray &bytes)
    {
        if (const auto it = m_files.constFind(path); it != m_files.constEnd())
            m_fileBytes -= fileCost(path, it->first, it->second.size());
        m_files.insert(path, {contentType, bytes});
        m_fileBytes += fileCost(path, contentType, bytes.size());
    }
    const File *file(const QString &path) const
    {
        const auto it = m_files.constFind(path);
        return it == m_files.constEnd() ? nullptr : &it.value();
    }
    qsizetype fileCount() const { return m_files.size(); }
    // What every file kept costs (fileCost).
    qint64 fileBytes() const { return m_fileBytes; }

    // What users posted and uploaded is kept up to a bound: the files' bytes
    // and the bodies of the requests that changed records.
    qint64 keptBytes() const { return m_fileBytes + m_postedBytes; }
    qint64 keptLimit() const { return m_keptLimit; }
    void setKeptLimit(qint64 bytes) { m_keptLimit = bytes; }
    void addPosted(qint64 bytes) { m_postedBytes += bytes; }
    // Every collection as it stands, to compare against or go back to.
    QHash<QString, Records> snapshot() const { return m_collections; }
    void restore(const QHash<QString, Records> &collections) { m_collections = collections; }

    // Sessions the login issued: an unguessable token for a user's id. Only
    // a token issued here is a session; they live until the server stops.
    QString openSession(const QString &user);
    // The user of a token, or "" for one never issued.
    QString sessionUser(const QString &token) const { return m_sessions.value(token); }

    // The sessions a code sent by text message lives in, until it is used:
    // a token for the phone it went to (the login's session when there is
    // one). A password is reset only in the session its code was sent in.
    QString openCodeSession(const QString &phone);
    void keepCode(const QString &token, const QString &phone) { m_codeSessions.insert(token, phone); }
    QString codePhone(const QString &token) const { return m_codeSessions.value(token); }
    void useCode(const QString &token) { m_codeSessions.remove(token); }

    // Who uploaded the file of a path ("" for none).
    QString fileOwner(const QString &path) const { return m_fileOwners.value(path); }
    void setFileOwner(const QString &path, const QString &user) { m_fileOwners.insert(path, user); }

    // An id as text, whether the JSON holds it as a number or a string. A
    // number with a fraction or past the range of an id keeps its own text,
    // which names no record.
    static QString idText(const QJsonValue &value);
    // Adds or removes id in the array of the key; answers whether it is now in.
    static bool toggleIn(QJsonObject &record, const QString &key, const QString &id);
    static bool contains(const QJsonValue &array, const QString &id);

private:
    QHash<QString, Records> m_collections;
    QHash<QString, File> m_files;
    QHash<QString, QString> m_fileOwners;
    QHash<QString, QString> m_sessions;
    QHash<QString, QString> m_codeSessions;
    qint64 m_fileBytes = 0;
    qint64 m_postedBytes = 0;
    qint64 m_keptLimit = 256 << 20;
    QDate m_startDay = QDate::currentDate();
};

} // namespace kerav::sample
