/*
 * Handles what users do with shares, questions, answers and comments: praising, commenting,
 * voting, collecting, deleting and uploading files. Each handler reads its target from the
 * request's body or from the last path segment, finds the record in the context's store and
 * changes it in place. The checks come before the first change to the records, so a refused or
 * missing target leaves them as they were. shareActions() gives the handlers out by name and binds
 * the general ones to a collection and to the field names that each call uses. Pointers from
 * find() lead into the store, so they are used before their collection grows or shrinks.
 */
#include "SampleKit.h"
#include "SampleMessages.h"
#include "SampleServer.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>
#include <functional>

namespace kerav::sample {

using http::HttpReply;
using http::HttpRequest;

namespace {

// The users of a record's "praisedBy", as the praise lists read them.
HttpReply praisers(ActionContext &c, const QString &collection)
{
    const QJsonObject *record = c.store.find(collection, bodyText(c, "id"));
    if (!record)
        return missing(QStringLiteral("%1 %2").arg(collection, bodyText(c, "id")));
    QList<QJsonObject> found;
    for (const QJsonValue &id : record->value(QStringLiteral("praisedBy")).toArray()) {
        const QJsonObject *user = c.store.find(kUsers, SampleStore::idText(id));
        // An id without a user record is left out instead of giving an empty row.
        if (!user)
            continue;
        found.append(QJsonObject{{QStringLiteral("id"), user->value(QStringLiteral("id"))},
                                 {QStringLiteral("aliasName"), user->value(QStringLiteral("userName"))},
                                 {QStringLiteral("imageUrl"), user->value(QStringLiteral("userImgUrl"))},
                                 {QStringLiteral("title"), user->value(QStringLiteral("title"))},
                                 {QStringLiteral("orgId"), user->value(QStringLiteral("orgId"))}});
    }
    return HttpReply::json(pageOf(found, c.request));
}

// Praise on and off: {"id": ...} while praised, {} once taken back.
HttpReply praise(ActionContext &c, const QString &collection)
{
    QJsonObject *record = c.store.find(collection, lastSegment(c.request));
    if (!record)
        return missing(QStringLiteral("%1 %2").arg(collection, lastSegment(c.request)));
    // toggleIn answers whether the user is in the list afterwards, so the same call sent twice
    // leaves the record as it began.
    const bool on = SampleStore::toggleIn(*record, QStringLiteral("praisedBy"), c.user);
    if (!on)
        return ok();
    return HttpReply::json(QJsonObject{{QStringLiteral("id"), record->value(QStringLiteral("id"))}});
}

// Serves two calls that name their fields differently; the three keys say where the body holds the
// post's id, the text and the parent's id. postKey is also the field under which the comment keeps
// its post, and deleteShare looks for it there.
HttpReply addComment(ActionContext &c, const QString &postKey, const QString &textKey,
                     const QString &parentKey, const QString &postCollection)
{
    // The converted key lives until the end of this statement, long enough for bodyText; a pointer
    // to it must not be kept for later.
    const QString postId = bodyText(c, postKey.toUtf8().constData());
    QJsonObject *post = c.store.find(postCollection, postId);
    QString key = postKey;
    // An answer's comments come to the share's call with the answer's id.
    if (!post && (post = c.store.find(kAnswers, postId)))
        key = QStringLiteral("answerId");
    if (!post)
        return missing(QStringLiteral("%1 %2").arg(postCollection, postId));
    const QString text = bodyText(c, textKey.toUtf8().constData());
    if (text.trimmed().isEmpty())
        return refusal(str("评论内容不能为空"));
    QJsonObject comment{
        {QStringLiteral("id"), c.store.nextId(kComments)},
        {key, number(postId)},
        {QStringLiteral("userId"), number(c.user)},
        // A comment comes as HTML, typed text escaped in it.
        {QStringLiteral("commentText"), QTextDocumentFragment::fromHtml(text).toPlainText()},
        {QStringLiteral("commentHtml"), text},
        {QStringLiteral("createDate"), now()},
    };
    const QString parentId = bodyText(c, parentKey.toUtf8().constData());
    if (!parentId.isEmpty()) {
        // Points into the same list the new comment is put into, so its user is read before the
        // prepend moves the records.
        const QJsonObject *parent = c.store.find(kComments, parentId);
        if (!parent)
            return missing(QStringLiteral("comments %1").arg(parentId));
        comment.insert(QStringLiteral("parentId"), number(parentId));
        comment.insert(QStringLiteral("parentUserId"), parent->value(QStringLiteral("userId")));
    }
    // Newest first, as the lists show them.
    c.store.records(kComments).prepend(comment);
    // Answers the comment as this user sees it, in the form the store's view gives it.
    return HttpReply::json(c.store.view(kComments, comment, c.user));
}

HttpReply deleteComment(ActionContext &c)
{
    auto &comments = c.store.records(kComments);
    for (qsizetype i = 0; i < comments.size(); ++i) {
        const QJsonObject comment = comments.at(i);
        if (SampleStore::idText(comment.value(QStringLiteral("id"))) != lastSegment(c.request))
            continue;
        // The author is tested only once the id matches, so another user's comment is refused
        // while an unknown id is reported missing.
        if (SampleStore::idText(comment.value(QStringLiteral("userId"))) != c.user)
            return refusal(str("只能删除自己的评论"));
        // The positions after i shift here, which does no harm because the loop ends with the
        // return.
        comments.removeAt(i);
        return ok();
    }
    return missing(QStringLiteral("comments %1").arg(lastSegment(c.request)));
}

// A share or question goes with what answers it: its comments, its answers
// and theirs. Only its author deletes it.
HttpReply deleteShare(ActionContext &c)
{
    const QString id = lastSegment(c.request);
    const QJsonObject *share = c.store.find(kShares, id);
    if (!share)
        return missing(QStringLiteral("shares %1").arg(id));
    if (field(*share, "createBy") != c.user)
        return refusal(str("只能删除自己的分享"));
    // Removes every record of a collection that the test matches, in one pass and with the order
    // of the rest kept.
    const auto drop = [&c](const QString &collection, const std::function<bool(const QJsonObject &)> &gone) {
        auto &records = c.store.records(collection);
        records.erase(std::remove_if(records.begin(), records.end(), gone), records.end());
    };
    // The ids must be gathered before the answers are dropped, because the comments on those
    // answers can be found only through them. For question 7 with answer 12, the comments whose
    // "blogId" or "activityId" is 7 go, and so do those whose "answerId" is 12.
    QStringList answers;
    for (const QJsonObject &answer : c.store.records(kAnswers)) {
        if (field(answer, "questionId") == id)
            answers << field(answer, "id");
    }
    // The share pointer must not be used from here on; the lambdas work with the copied id.
    drop(kShares, [&id](const QJsonObject &r) { return field(r, "id") == id; });
    drop(kAnswers, [&id](const QJsonObject &r) { return field(r, "questionId") == id; });
    drop(kComments, [&id, &answers](const QJsonObject &r) {
        return field(r, "blogId") == id || field(r, "activityId") == id ||
               answers.contains(field(r, "answerId"));
    });
    return ok();
}

// Finds the share that carries the vote, as a vote lies inside its share and has no collection
// here. The pointer leads into the records and is good only until the shares are added to or
// removed.
QJsonObject *shareOfVote(SampleStore &store, const QString &voteId)
{
    for (QJsonObject &share : store.records(kShares)) {
        const QJsonValue vote = share.value(QStringLiteral("vote"));
        if (vote.isObject() && SampleStore::idText(vote.toObject().value(QStringLiteral("id"))) == voteId)
            return &share;
    }
    return nullptr;
}

HttpReply vote(ActionContext &c)
{
    QJsonObject *share = shareOfVote(c.store, bodyText(c, "id"));
    // A vote that no share carries is passed on to the messages' handler.
    if (!share)
        return messageVote(c);
    // A copy: Qt's JSON values are not references into the record. Each changed level has to be
    // written back, the option into the list, the list into the vote and the vote into the share.
    QJsonObject vote = share->value(QStringLiteral("vote")).toObject();
    // One vote for each user. This test also makes the toggles below add the user; on a second
    // vote they would take the first one back.
    if (SampleStore::contains(vote.value(QStringLiteral("votedBy")), c.user))
        return refusal(str("您已经投过票了"));
    QStringList chosen;
    for (const QJsonValue &id : body(c, "voteOpionIdArr").toArray())
        chosen.append(SampleStore::idText(id));
    QJsonArray options = vote.value(QStringLiteral("voteOptionList")).toArray();
    qint64 counted = 0;
    for (qsizetype i = 0; i < options.size(); ++i) {
        QJsonObject option = options.at(i).toObject();
        // Ids that the vote does not have are ignored. With options 1, 2 and 3, a choice of 2 and
        // 9 counts one option, and a choice of 9 alone counts none and is refused below.
        if (!chosen.contains(SampleStore::idText(option.value(QStringLiteral("id")))))
            continue;
        SampleStore::toggleIn(option, QStringLiteral("votedBy"), c.user);
        options.replace(i, option);
        ++counted;
    }
    // Only the copies have changed so far, so this refusal leaves the share untouched.
    if (counted == 0)
        return refusal(str("请选择投票项"));
    vote.insert(QStringLiteral("voteOptionList"), options);
    SampleStore::toggleIn(vote, QStringLiteral("votedBy"), c.user);
    share->insert(QStringLiteral("vote"), vote);
    return ok();
}

// Sets a state instead of flipping it: collecting a share twice keeps it collected, and taking
// back one that was not collected changes nothing.
HttpReply collect(ActionContext &c, const QString &id, bool on)
{
    QJsonObject *share = c.store.find(kShares, id);
    if (!share)
        return missing(QStringLiteral("shares %1").arg(id));
    // toggleIn only flips, so it is called just when the present state differs from the wanted
    // one.
    if (SampleStore::contains(share->value(QStringLiteral("storedBy")), c.user) != on) {
        SampleStore::toggleIn(*share, QStringLiteral("storedBy"), c.user);
    }
    return ok();
}

HttpReply snapshot(ActionContext &c)
{
    const QString id = bodyText(c, "targetId");
    // "A" means an answer, and any other type is looked up among the shares.
    const bool answer = bodyText(c, "targetType") == QLatin1String("A");
    const QJsonObject *record = c.store.find(answer ? kAnswers : kShares, id);
    if (!record)
        return missing(QStringLiteral("share %1").arg(id));
    // The two kinds keep their plain text under different fields. The reply takes at most the
    // first 60 UTF-16 units of it.
    QString text =
        record->value(answer ? QStringLiteral("answerText") : QStringLiteral("streamText")).toString();
    return HttpReply::json(QJsonObject{
        {QStringLiteral("link"), QStringLiteral("snapshot/%1.html").arg(id)},
        {QStringLiteral("picture"), QString()},
        {QStringLiteral("title"), record->value(QStringLiteral("titleName")).toString()},
        {QStringLiteral("snapDes"), text.left(60)},
    });
}

// --- uploads ------------------------------------------------------------------

// Keeps each part and answers its record; the file is then served at its path
// under the REST base the upload came to. An upload that does not fit the
// store whole, each part with its cost as a file, keeps nothing.
HttpReply upload(ActionContext &c)
{
    // Files are served beside the upload path ("/kvr/upload", "/kvr/upload-card").
    const QString base = c.request.plainPath().section(QLatin1Char('/'), 0, -2) + QLatin1Char('/');
    // What the first pass settles for one part. The list is filled in the order of the parts, so
    // the second pass can pair the two by index.
    struct Kept
    {
        QString path;
        qint64 id;
        bool image;
    };
    QList<Kept> kept;
    qint64 cost = 0;
    for (const HttpRequest::Part &part : c.request.parts) {
        // The parts are stored only in the second pass, so those already planned are added to the
        // count. With two files in the store, an upload of two parts gets 9003 and 9004.
        const qint64 id = 9001 + c.store.fileCount() + kept.size();
        // The suffix is what follows the last dot, in lower case and cut down to letters and
        // digits: "Photo.JPG" gives "jpg". The rest of the sent name does not enter the path.
        QString suffix = QFileInfo(part.fileName).suffix().toLower();
        suffix.remove(QRegularExpression(QStringLiteral("[^a-z0-9]")));
        const QString path = QStringLiteral("upload/sample/%1%2")
                                 .arg(id)
                                 .arg(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
        // The suffix is a second chance for a picture that is sent with a general content type.
        const bool image = part.contentType.startsWith(QLatin1String("image/")) ||
                           QStringList{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                       QStringLiteral("gif")}
                               .contains(suffix);
        cost += SampleStore::fileCost(base + path, part.contentType.toUtf8(), part.data.size());
        kept.append({path, id, image});
    }
    // The sum is tested before the first putFile, so an upload is kept whole or not at all. One
    // that fills the limit exactly still fits.
    if (c.store.keptBytes() + cost > c.store.keptLimit())
        return refusal(str("存储空间已满"));
    QJsonArray files;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const HttpRequest::Part &part = c.request.parts.at(i);
        const Kept &k = kept.at(i);
        c.store.putFile(base + k.path, part.contentType.toUtf8(), part.data);
        c.store.setFileOwner(base + k.path, c.user);
        // All three picture sizes name the same stored file, as no smaller copies are made. The
        // paths are relative to the base, while the store's key has the base in front.
        files.append(
            QJsonObject{{QStringLiteral("id"), k.id},
                        {QStringLiteral("sign"), k.image ? QStringLiteral("image") : QStringLiteral("file")},
                        {QStringLiteral("img"), k.path},
                        {QStringLiteral("img-mid"), k.path},
                        {QStringLiteral("img-min"), k.path},
                        {QStringLiteral("size"), part.data.size()}});
    }
    // A request without parts comes this far with nothing stored.
    if (files.isEmpty())
        return refusal(str("没有收到文件"));
    return HttpReply::json(files);
}

} // namespace

// Routes name these handlers in "action", so a renamed entry needs its routes changed as well. The
// map is built once, on the first call.
const QHash<QString, SampleAction> &shareActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("sharePraisers"), [](ActionContext &c) { return praisers(c, kShares); }},
        {QStringLiteral("answerPraisers"), [](ActionContext &c) { return praisers(c, kAnswers); }},
        {QStringLiteral("praiseShare"), [](ActionContext &c) { return praise(c, kShares); }},
        {QStringLiteral("praiseAnswer"), [](ActionContext &c) { return praise(c, kAnswers); }},
        {QStringLiteral("praiseComment"), [](ActionContext &c) { return praise(c, kComments); }},
        {QStringLiteral("addComment"),
         [](ActionContext &c) {
             // Answers may be commented on through this call too; addComment finds them when no
             // share has the id.
             return addComment(c, QStringLiteral("blogId"), QStringLiteral("commentHtml"),
                               QStringLiteral("parentId"), kShares);
         }},
        {QStringLiteral("addActivityComment"),
         [](ActionContext &c) {
             // Same handler and same collection as above, but this call sends its text as
             // "content" and the parent as "refId".
             return addComment(c, QStringLiteral("activityId"), QStringLiteral("content"),
                               QStringLiteral("refId"), kShares);
         }},
        {QStringLiteral("deleteComment"), deleteComment},
        {QStringLiteral("deleteShare"), deleteShare},
        {QStringLiteral("vote"), vote},
        {QStringLiteral("collect"), [](ActionContext &c) { return collect(c, bodyText(c, "refId"), true); }},
        {QStringLiteral("uncollect"),
         [](ActionContext &c) { return collect(c, lastSegment(c.request), false); }},
        {QStringLiteral("snapshot"), snapshot},
        {QStringLiteral("upload"), upload},
    };
    return actions;
}

} // namespace kerav::sample
