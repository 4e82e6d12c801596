#include "SampleStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace kerav::sample {

bool SampleStore::load(const QString &folder, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    QHash<QString, Records> collections;
    const QDir dir(QDir(folder).filePath(QStringLiteral("records")));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isArray())
            return fail(
                QStringLiteral("%1: %2").arg(file.fileName(), parseError.error != QJsonParseError::NoError
                                                                  ? parseError.errorString()
                                                                  : QStringLiteral("not an array")));
        Records records;
        for (const QJsonValue &item : doc.array())
            records.append(item.toObject());
        collections.insert(QFileInfo(name).completeBaseName(), records);
    }
    m_collections = collections;
    return true;
}

QString SampleStore::idText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    return value.toString();
}

QJsonObject *SampleStore::find(const QString &collection, const QString &id)
{
    if (id.isEmpty() || !m_collections.contains(collection))
        return nullptr;
    for (QJsonObject &record : m_collections[collection]) {
        if (idText(record.value(QStringLiteral("id"))) == id)
            return &record;
    }
    return nullptr;
}

qint64 SampleStore::nextId(const QString &collection) const
{
    qint64 largest = 0;
    for (const QJsonObject &record : m_collections.value(collection))
        largest = qMax(largest, idText(record.value(QStringLiteral("id"))).toLongLong());
    return largest + 1;
}

bool SampleStore::contains(const QJsonValue &array, const QString &id)
{
    for (const QJsonValue &item : array.toArray()) {
        if (idText(item) == id)
            return true;
    }
    return false;
}

bool SampleStore::toggleIn(QJsonObject &record, const QString &key, const QString &id)
{
    QJsonArray array = record.value(key).toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (idText(array.at(i)) == id) {
            array.removeAt(i);
            record.insert(key, array);
            return false;
        }
    }
    array.append(id.toLongLong());
    record.insert(key, array);
    return true;
}

QString SampleStore::userName(const QString &userId) const
{
    for (const QJsonObject &user : m_collections.value(QStringLiteral("users"))) {
        if (idText(user.value(QStringLiteral("id"))) == userId)
            return user.value(QStringLiteral("userName")).toString();
    }
    return QString();
}

namespace {

const QString kPraisedBy = QStringLiteral("praisedBy");
const QString kVotedBy = QStringLiteral("votedBy");

// "praisedBy" becomes "mentionId", present only when the user praised it.
void praiseView(QJsonObject &out, const QString &user)
{
    if (SampleStore::contains(out.value(kPraisedBy), user))
        out.insert(QStringLiteral("mentionId"), out.value(QStringLiteral("id")));
    else
        out.remove(QStringLiteral("mentionId"));
    out.remove(kPraisedBy);
}

// An activity's projects: "signups" (who signed up, with what) become the
// user's own "isSignUp" and "signUpVo" and count in "signupCount".
QJsonArray projectsView(const QJsonArray &projects, const QString &user)
{
    QJsonArray out;
    for (const QJsonValue &item : projects) {
        QJsonObject project = item.toObject();
        if (project.contains(QStringLiteral("signups"))) {
            const QJsonArray signups = project.take(QStringLiteral("signups")).toArray();
            QJsonObject own;
            for (const QJsonValue &signup : signups) {
                if (SampleStore::idText(signup.toObject().value(QStringLiteral("userId"))) == user)
                    own = signup.toObject();
            }
            project.insert(QStringLiteral("isSignUp"), own.isEmpty() ? 0 : 1);
            if (!own.isEmpty())
                project.insert(QStringLiteral("signUpVo"), own);
            project.insert(QStringLiteral("signupCount"),
                           project.value(QStringLiteral("signupCount")).toInteger() + signups.size());
        }
        out.append(project);
    }
    return out;
}

QJsonObject voteView(QJsonObject vote, const QString &user)
{
    vote.insert(QStringLiteral("voted"), SampleStore::contains(vote.value(kVotedBy), user) ? 1 : 0);
    vote.remove(kVotedBy);
    QJsonArray options;
    for (const QJsonValue &item : vote.value(QStringLiteral("voteOptionList")).toArray()) {
        QJsonObject option = item.toObject();
        option.insert(QStringLiteral("selected"),
                      SampleStore::contains(option.value(kVotedBy), user) ? 1 : 0);
        option.remove(kVotedBy);
        options.append(option);
    }
    vote.insert(QStringLiteral("voteOptionList"), options);
    return vote;
}

} // namespace

QJsonObject SampleStore::view(const QString &collection, const QJsonObject &record, const QString &user) const
{
    QJsonObject out = record;
    if (collection == QLatin1String("users")) {
        // "fans" lists who follow the user; the counts follow from those lists.
        const QString id = idText(record.value(QStringLiteral("id")));
        const QJsonArray fans = record.value(QStringLiteral("fans")).toArray();
        qint64 following = 0;
        for (const QJsonObject &other : m_collections.value(QStringLiteral("users")))
            following += contains(other.value(QStringLiteral("fans")), id) ? 1 : 0;
        out.insert(QStringLiteral("isFollow"), contains(fans, user) ? 1 : 0);
        out.insert(QStringLiteral("fansCount"), fans.size());
        out.insert(QStringLiteral("attentionCount"), following);
        out.remove(QStringLiteral("fans"));
        out.remove(QStringLiteral("password"));
    } else if (collection == QLatin1String("shares")) {
        praiseView(out, user);
        out.insert(QStringLiteral("hasStore"), contains(out.value(QStringLiteral("storedBy")), user) ? 1 : 0);
        out.remove(QStringLiteral("storedBy"));
        if (out.value(QStringLiteral("projects")).isArray())
            out.insert(QStringLiteral("projects"),
                       projectsView(out.value(QStringLiteral("projects")).toArray(), user));
        if (out.value(QStringLiteral("vote")).isObject())
            out.insert(QStringLiteral("vote"), voteView(out.value(QStringLiteral("vote")).toObject(), user));
    } else if (collection == QLatin1String("comments") || collection == QLatin1String("answers")) {
        praiseView(out, user);
    }
    return out;
}

} // namespace kerav::sample
