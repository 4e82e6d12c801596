/*
 * Loads the JSON collections into memory, finds records by id and builds the form of a record that
 * one user gets to see. The lookups and the view code share m_collections: find and user hand out
 * pointers into it, while view works on a copy, so lists such as "praisedBy" and "fans" survive
 * for the next count. Ids are compared through idText, so 7 in one file matches "7" in another. In
 * the view code each list is counted first and removed afterwards, an order that has to stay.
 * Login and code sessions are two tables whose fresh tokens are drawn to differ from both.
 */
#include "SampleStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <cmath>

namespace kerav::sample {

bool SampleStore::load(const QString &folder, QString *error)
{
    // Writes the reason only when the caller passed somewhere to put it, and returns false so that
    // a failing branch is one return.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Everything is gathered here and assigned to the member only after the last file, so a bad
    // file leaves the collections as they were.
    QHash<QString, Records> collections;
    const QDir dir(QDir(folder).filePath(QStringLiteral("records")));
    // A missing "records" folder gives an empty list, so the load succeeds with no collections.
    // Sorting by name makes the first bad file reported the same on each run.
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
        // An item that is no object becomes an empty one: it keeps its place in the list, but has
        // no id to be found by.
        for (const QJsonValue &item : doc.array())
            records.append(item.toObject());
        // Only the last suffix goes, so "a.b.json" becomes the collection "a.b".
        collections.insert(QFileInfo(name).completeBaseName(), records);
    }
    m_collections = collections;
    return true;
}

QString SampleStore::idText(const QJsonValue &value)
{
    // Strings come back as they are. A missing value, null, boolean, array or object gives "",
    // which is why find and user refuse an empty id.
    if (!value.isDouble())
        return value.toString();
    // Whole numbers within ±2^63 convert exactly; anything else is no id.
    const double number = value.toDouble();
    // This is 2^63. The upper bound is exclusive because 2^63 itself does not fit a qint64, while
    // -2^63 does; the range is tested before the cast. So 42.0 gives "42".
    constexpr double kLimit = 9223372036854775808.0;
    if (number >= -kLimit && number < kLimit && std::trunc(number) == number)
        return QString::number(qint64(number));
    // 1.5 stays "1.5", and 2^63 becomes "9.2233720368547758e+18"; neither equals the text of a
    // whole number id.
    return QString::number(number, 'g', 17);
}

namespace {

QString newToken()
{
    // Four 32-bit words from the system generator make 16 bytes, so a token is 32 hex digits.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

QString SampleStore::openSession(const QString &user)
{
    QString token;
    // Both tables are checked because one token can be a key in either: a clash with a code
    // session would tie the new login to another person's phone.
    do {
        token = newToken();
    } while (m_sessions.contains(token) || m_codeSessions.contains(token));
    m_sessions.insert(token, user);
    return token;
}

// The token is entered in m_codeSessions alone, so sessionUser still answers "" for it: holding a
// code session is not being logged in.
QString SampleStore::openCodeSession(const QString &phone)
{
    QString token;
    do {
        token = newToken();
    } while (m_sessions.contains(token) || m_codeSessions.contains(token));
    m_codeSessions.insert(token, phone);
    return token;
}

// The pointer leads into the stored list, so writing through it changes the record at once. Use it
// before anything adds or removes records there or replaces the collections, as that can leave it
// dangling.
QJsonObject *SampleStore::find(const QString &collection, const QString &id)
{
    // The name is checked first because operator[] below would create an empty collection for an
    // unknown one, and has would then answer true.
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
    // Ids that are not whole numbers count as 0, so 3, "12" and "abc" give 13, and an empty or
    // unknown collection gives 1. Nothing is reserved: two calls without an append between them
    // return the same id.
    qint64 largest = 0;
    for (const QJsonObject &record : m_collections.value(collection))
        largest = qMax(largest, idText(record.value(QStringLiteral("id"))).toLongLong());
    return largest + 1;
}

bool SampleStore::contains(const QJsonValue &array, const QString &id)
{
    // A missing key or a value that is no array reads as an empty array, so the answer is false.
    for (const QJsonValue &item : array.toArray()) {
        if (idText(item) == id)
            return true;
    }
    return false;
}

bool SampleStore::toggleIn(QJsonObject &record, const QString &key, const QString &id)
{
    // This is a copy, so both outcomes have to insert it back into the record.
    QJsonArray array = record.value(key).toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (idText(array.at(i)) == id) {
            array.removeAt(i);
            record.insert(key, array);
            return false;
        }
    }
    // The id is stored as a number; idText turns it back into text for the next comparison.
    array.append(id.toLongLong());
    record.insert(key, array);
    return true;
}

// Returns "" when no user has the id.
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
    // Callers must take "praiseCount" before this, since the list is gone afterwards.
    out.remove(kPraisedBy);
}

// An activity's projects: "signups" (who signed up, with what) become the
// user's own "isSignUp" and "signUpVo" and are counted in "signupCount".
QJsonArray projectsView(const QJsonArray &projects, const QString &user)
{
    QJsonArray out;
    for (const QJsonValue &item : projects) {
        QJsonObject project = item.toObject();
        // Taking the list out of the copy keeps other people's entries from the reply; only the
        // user's own goes back in.
        const QJsonArray signups = project.take(QStringLiteral("signups")).toArray();
        QJsonObject own;
        for (const QJsonValue &signup : signups) {
            // The search runs on after a match, so the last entry wins if the user signed up
            // twice.
            if (SampleStore::idText(signup.toObject().value(QStringLiteral("userId"))) == user)
                own = signup.toObject();
        }
        project.insert(QStringLiteral("isSignUp"), own.isEmpty() ? 0 : 1);
        if (!own.isEmpty())
            project.insert(QStringLiteral("signUpVo"), own);
        project.insert(QStringLiteral("signupCount"), signups.size());
        out.append(project);
    }
    return out;
}

} // namespace

// The vote is passed by value, so the stored one keeps its "votedBy" lists.
QJsonObject SampleStore::voteView(QJsonObject vote, const QString &user)
{
    // Each option counts who chose it; the vote, who voted.
    vote.insert(QStringLiteral("voted"), contains(vote.value(kVotedBy), user) ? 1 : 0);
    vote.insert(QStringLiteral("numberPeople"), vote.value(kVotedBy).toArray().size());
    vote.remove(kVotedBy);
    QJsonArray options;
    // This sums choices, not people: if two users vote and one of them picks two options,
    // "numberPeople" is 2 and "voteTotal" is 3.
    qint64 total = 0;
    for (const QJsonValue &item : vote.value(QStringLiteral("voteOptionList")).toArray()) {
        QJsonObject option = item.toObject();
        const qint64 count = option.value(kVotedBy).toArray().size();
        option.insert(QStringLiteral("selected"), contains(option.value(kVotedBy), user) ? 1 : 0);
        option.insert(QStringLiteral("count"), count);
        option.remove(kVotedBy);
        total += count;
        options.append(option);
    }
    vote.insert(QStringLiteral("voteOptionList"), options);
    vote.insert(QStringLiteral("voteTotal"), total);
    return vote;
}

void SampleStore::personView(QJsonObject &out, const char *idKey, const char *nameKey,
                             const char *pictureKey) const
{
    // When the id names no user, whatever name and picture the record already carries stay in
    // place.
    const QJsonObject *person = user(idText(out.value(QLatin1String(idKey))));
    if (!person)
        return;
    out.insert(QLatin1String(nameKey), person->value(QStringLiteral("userName")));
    if (pictureKey)
        out.insert(QLatin1String(pictureKey), person->value(QStringLiteral("userImgUrl")));
}

// Uses constFind rather than value, so that the pointer leads into the stored list and not into a
// temporary copy.
const QJsonObject *SampleStore::user(const QString &id) const
{
    const auto it = m_collections.constFind(QStringLiteral("users"));
    if (id.isEmpty() || it == m_collections.constEnd())
        return nullptr;
    for (const QJsonObject &record : *it) {
        if (idText(record.value(QStringLiteral("id"))) == id)
            return &record;
    }
    return nullptr;
}

qint64 SampleStore::countWhere(const QString &collection, const QStringList &keys, const QString &id) const
{
    qint64 count = 0;
    for (const QJsonObject &record : m_collections.value(collection)) {
        for (const QString &key : keys) {
            if (idText(record.value(key)) == id) {
                ++count;
                // A record counts once even if several keys name the id: a comment with both
                // "blogId" and "activityId" 7 adds 1.
                break;
            }
        }
    }
    return count;
}

// Works on a copy, with one branch per known collection; a record of another collection comes back
// unchanged.
QJsonObject SampleStore::view(const QString &collection, const QJsonObject &record, const QString &user) const
{
    // Every count is counted from what the records hold, and whoever a record
    // names is shown by their name and picture as they stand.
    QJsonObject out = record;
    const QString id = idText(record.value(QStringLiteral("id")));
    if (collection == QLatin1String("users")) {
        // "fans" lists who follow the user; the counts follow from those lists.
        const QJsonArray fans = record.value(QStringLiteral("fans")).toArray();
        qint64 following = 0;
        qint64 above = 0;
        const double points = record.value(QStringLiteral("integral")).toDouble();
        for (const QJsonObject &other : m_collections.value(QStringLiteral("users"))) {
            following += contains(other.value(QStringLiteral("fans")), id) ? 1 : 0;
            // Only strictly higher points count, so equal users share a rank: 50, 30, 30 and 10
            // rank 1, 2, 2 and 4.
            above += other.value(QStringLiteral("integral")).toDouble() > points ? 1 : 0;
        }
        qint64 shares = 0;
        qint64 questions = 0;
        for (const QJsonObject &share : m_collections.value(QStringLiteral("shares"))) {
            if (idText(share.value(QStringLiteral("createBy"))) != id)
                continue;
            // The conditional picks which counter is raised; a type other than "qa", or none,
            // counts as a share.
            ++(share.value(QStringLiteral("type")).toString() == QLatin1String("qa") ? questions : shares);
        }
        out.insert(QStringLiteral("isFollow"), contains(fans, user) ? 1 : 0);
        out.insert(QStringLiteral("fansCount"), fans.size());
        out.insert(QStringLiteral("attentionCount"), following);
        out.insert(QStringLiteral("blogCount"), shares);
        out.insert(QStringLiteral("questionCount"), questions);
        out.insert(QStringLiteral("streamCount"), shares + questions);
        out.insert(QStringLiteral("ranking"), above + 1);
        out.remove(QStringLiteral("fans"));
        out.remove(QStringLiteral("password"));
        out.remove(QStringLiteral("shields"));
        out.remove(QStringLiteral("mutedChats"));
    } else if (collection == QLatin1String("shares")) {
        personView(out, "createBy", "userNickname", "userImgUrl");
        // The parameter named user hides the method, hence this->.
        if (const QJsonObject *author = this->user(idText(record.value(QStringLiteral("createBy")))))
            out.insert(QStringLiteral("userIntegral"), author->value(QStringLiteral("integral")));
        out.insert(QStringLiteral("praiseCount"), out.value(kPraisedBy).toArray().size());
        out.insert(QStringLiteral("storeCount"), out.value(QStringLiteral("storedBy")).toArray().size());
        // A question holds answers, not comments: the lists show its answers
        // where a share shows its comments.
        if (out.value(QStringLiteral("type")).toString() == QLatin1String("qa")) {
            const qint64 answers = countWhere(QStringLiteral("answers"), {QStringLiteral("questionId")}, id);
            out.insert(QStringLiteral("answerCount"), answers);
            out.insert(QStringLiteral("commentCount"), answers);
        } else {
            out.insert(QStringLiteral("commentCount"),
                       countWhere(QStringLiteral("comments"),
                                  {QStringLiteral("blogId"), QStringLiteral("activityId")}, id));
        }
        praiseView(out, user);
        out.insert(QStringLiteral("hasStore"), contains(out.value(QStringLiteral("storedBy")), user) ? 1 : 0);
        out.remove(QStringLiteral("storedBy"));
        if (out.value(QStringLiteral("projects")).isArray()) {
            // Keeps the projects with their "signups", which projectsView strips from its result;
            // the loop below still needs them.
            const QJsonArray projects = out.value(QStringLiteral("projects")).toArray();
            out.insert(QStringLiteral("projects"), projectsView(projects, user));
            out.insert(QStringLiteral("projectNum"), projects.size());
            // Who signed up, each once, as they stand; "signupNum" counts them.
            QJsonArray people;
            QStringList seen;
            for (const QJsonValue &project : projects) {
                for (const QJsonValue &signup :
                     project.toObject().value(QStringLiteral("signups")).toArray()) {
                    const QString who = idText(signup.toObject().value(QStringLiteral("userId")));
                    const QJsonObject *person = this->user(who);
                    // Sign-ups whose user record is gone are skipped, and someone in two projects
                    // is listed once. "signupNum" can therefore be less than the sum of the
                    // projects' "signupCount".
                    if (!person || seen.contains(who))
                        continue;
                    seen << who;
                    people.append(QJsonObject{
                        {QStringLiteral("id"), person->value(QStringLiteral("id"))},
                        {QStringLiteral("userName"), person->value(QStringLiteral("userName"))},
                        {QStringLiteral("userImgUrl"), person->value(QStringLiteral("userImgUrl"))}});
                }
            }
            out.insert(QStringLiteral("activityUsers"), people);
            out.insert(QStringLiteral("signupNum"), people.size());
        }
        if (out.value(QStringLiteral("vote")).isObject())
            out.insert(QStringLiteral("vote"), voteView(out.value(QStringLiteral("vote")).toObject(), user));
    } else if (collection == QLatin1String("comments")) {
        personView(out, "userId", "userNickname", "userImgUrl");
        // Only a comment that names a parent user gets the parent's name; the null key leaves out
        // a picture.
        if (out.contains(QStringLiteral("parentUserId")))
            personView(out, "parentUserId", "parentUserName", nullptr);
        out.insert(QStringLiteral("praiseCount"), out.value(kPraisedBy).toArray().size());
        praiseView(out, user);
    } else if (collection == QLatin1String("answers")) {
        personView(out, "userId", "userName", "userImgUrl");
        out.insert(QStringLiteral("praiseCount"), out.value(kPraisedBy).toArray().size());
        out.insert(QStringLiteral("commentCount"),
                   countWhere(QStringLiteral("comments"), {QStringLiteral("answerId")}, id));
        praiseView(out, user);
    } else if (collection == QLatin1String("chatMessages")) {
        personView(out, "fromUserId", "fromUserName", "fromUserPhoto");
    }
    return out;
}

} // namespace kerav::sample
