/*
 * Takes what a user publishes, be it a share, a question or an answer, and turns it into a record
 * in the sample store. Each handler refuses empty text before it writes anything, then builds the
 * record and puts it at the front of its list. Shares and questions live in the same list,
 * kShares, and are told apart by type ("blog", "vote" or "qa"); answers have a list of their own.
 * Publishing a share also earns points through addPoints, and a new answer raises the count on its
 * question.
 */
#include "SamplePublish.h"

#include "SampleKit.h"
#include "SamplePoints.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace kerav::sample {

using http::HttpReply;

namespace {

QString text(const ActionContext &c, const char *key)
{
    return SampleStore::idText(c.request.json.toObject().value(QLatin1String(key)));
}

// Parsing the HTML drops the markup and turns escaped characters back, so an escaped ampersand
// reads as a plain one.
QString plain(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().trimmed();
}

// Gives the fields a share and a question have in common. Name, picture and points are copied as
// they are at this moment, so userIntegral does not include what the publishing itself earns. For
// an unknown user, name and picture are null and the points 0.
QJsonObject author(const ActionContext &c)
{
    const QJsonObject *user = c.store.find(QStringLiteral("users"), c.user);
    return QJsonObject{
        {QStringLiteral("createBy"), c.user},
        {QStringLiteral("userNickname"), user ? user->value(QStringLiteral("userName")) : QJsonValue()},
        {QStringLiteral("userImgUrl"), user ? user->value(QStringLiteral("userImgUrl")) : QJsonValue()},
        {QStringLiteral("userIntegral"), user ? user->value(QStringLiteral("integral")) : QJsonValue(0)},
        {QStringLiteral("createDate"), now()},
        {QStringLiteral("praiseCount"), 0},
        {QStringLiteral("commentCount"), 0},
        {QStringLiteral("storeCount"), 0},
    };
}

QJsonObject vote(ActionContext &c, const QJsonObject &sent, qint64 shareId)
{
    QJsonArray options;
    // Ids derive from the share's: share 57 gives vote 570 and options 571, 572 and so on. The
    // increment comes first, so no option takes the vote's own id.
    qint64 id = shareId * 10;
    for (const QJsonValue &item : sent.value(QStringLiteral("voteOptionList")).toArray()) {
        const QJsonObject option = item.toObject();
        QJsonObject row{{QStringLiteral("id"), ++id},
                        {QStringLiteral("content"), option.value(QStringLiteral("content"))},
                        {QStringLiteral("count"), 0}};
        const QString image = option.value(QStringLiteral("imageUrl")).toString();
        if (!image.isEmpty())
            row.insert(QStringLiteral("downloadImageUri"), image);
        options.append(row);
    }
    QJsonObject out{{QStringLiteral("id"), shareId * 10},
                    {QStringLiteral("voteType"), sent.value(QStringLiteral("voteType"))},
                    {QStringLiteral("voteTotal"), 0},
                    {QStringLiteral("numberPeople"), 0},
                    {QStringLiteral("voted"), 0},
                    {QStringLiteral("overdue"), 0},
                    {QStringLiteral("voteOptionList"), options}};
    // Limits that were not sent stay out of the record instead of turning into null or 0.
    for (const char *key : {"minItem", "maxItem"})
        if (sent.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), sent.value(QLatin1String(key)));
    Q_UNUSED(c);
    return out;
}

} // namespace

HttpReply publishShare(ActionContext &c)
{
    const QJsonObject sent = c.request.json.toObject();
    const QString title = text(c, "titleName");
    // wholePaths runs before the pictures are searched and the body is stored, so both hold the
    // same addresses.
    const QString content = wholePaths(c.request, text(c, "streamContent"));
    if (title.trimmed().isEmpty())
        return refusal(QStringLiteral("主题不能为空"));
    if (content.trimmed().isEmpty())
        return refusal(QStringLiteral("正文不能为空"));
    // The id is drawn only after the checks, and the ids of a vote are derived from it below.
    const qint64 id = c.store.nextId(kShares);
    QJsonObject share = author(c);
    share.insert(QStringLiteral("id"), id);
    share.insert(QStringLiteral("titleName"), title);
    // The body is HTML, typed text escaped in it.
    share.insert(QStringLiteral("streamContent"), content);
    share.insert(QStringLiteral("streamText"), plain(content));
    QJsonArray pictures;
    // Captures what stands between the double quotes of a src attribute, in any element and in the
    // order of the text; a source in single quotes is not found. Static, so the pattern is built
    // once.
    static const QRegularExpression source(QStringLiteral(R"re(src="([^"]*)")re"));
    for (auto it = source.globalMatch(content); it.hasNext();)
        pictures.append(it.next().captured(1));
    if (!pictures.isEmpty())
        share.insert(QStringLiteral("pictureList"), pictures);
    QJsonArray tags;
    // An id that names no tag is passed over; a known one is stored as a copy of the tag's record.
    for (const QJsonValue &tagId : sent.value(QStringLiteral("tagIdList")).toArray())
        if (const QJsonObject *tag = c.store.find(QStringLiteral("tags"), SampleStore::idText(tagId)))
            tags.append(*tag);
    share.insert(QStringLiteral("tagVoList"), tags);
    const QString link = text(c, "thirdLink");
    if (!link.isEmpty()) {
        share.insert(QStringLiteral("thirdLink"), link);
        share.insert(QStringLiteral("thirdTitle"), link);
    }
    if (sent.contains(QStringLiteral("videoList")))
        share.insert(QStringLiteral("videoList"), sent.value(QStringLiteral("videoList")));
    // Only a vote sent as an object makes this a vote; null or a missing field leaves a blog.
    const bool isVote = sent.value(QStringLiteral("vote")).isObject();
    share.insert(QStringLiteral("type"), isVote ? QStringLiteral("vote") : QStringLiteral("blog"));
    if (isVote)
        share.insert(QStringLiteral("vote"), vote(c, sent.value(QStringLiteral("vote")).toObject(), id));
    share.insert(QStringLiteral("top"), 0);
    share.insert(QStringLiteral("praisedBy"), QJsonArray());
    share.insert(QStringLiteral("storedBy"), QJsonArray());
    // Newest first, as the feed shows them.
    c.store.records(kShares).prepend(share);
    constexpr double kPublishPoints = 5;
    addPoints(c.store, c.user, kPublishPoints, QStringLiteral("I"), QStringLiteral("发布分享"),
              QStringLiteral("share"), QStringLiteral("发布奖励"));
    return HttpReply::json(QJsonObject{{QStringLiteral("integral"), kPublishPoints}});
}

HttpReply saveQuestion(ActionContext &c)
{
    const QString title = text(c, "titleName");
    const QString content = text(c, "questionContent");
    if (title.isEmpty() || content.isEmpty())
        return refusal(QStringLiteral("问题不能为空"));
    QJsonObject question = author(c);
    // Questions draw their ids from the same sequence as shares, since both are looked up in
    // kShares.
    question.insert(QStringLiteral("id"), c.store.nextId(kShares));
    question.insert(QStringLiteral("type"), QStringLiteral("qa"));
    question.insert(QStringLiteral("titleName"), title);
    // The description is HTML, typed text escaped in it.
    question.insert(QStringLiteral("streamText"), plain(content));
    // The same text and body go under both the share's and the question's field names, as the
    // record sits among shares.
    question.insert(QStringLiteral("questionText"), plain(content));
    question.insert(QStringLiteral("questionContent"), content);
    question.insert(QStringLiteral("streamContent"), content);
    question.insert(QStringLiteral("answerCount"), 0);
    question.insert(QStringLiteral("top"), 0);
    question.insert(QStringLiteral("praisedBy"), QJsonArray());
    question.insert(QStringLiteral("storedBy"), QJsonArray());
    c.store.records(kShares).prepend(question);
    return HttpReply::json(QJsonObject());
}

HttpReply saveAnswer(ActionContext &c)
{
    const QString questionId = text(c, "questionId");
    QJsonObject *question = c.store.find(kShares, questionId);
    if (!question)
        return missing(QStringLiteral("shares %1").arg(questionId));
    const QString html = wholePaths(c.request, text(c, "answerHtml"));
    if (html.trimmed().isEmpty())
        return refusal(QStringLiteral("回答内容不能为空"));
    const QJsonObject *user = c.store.find(QStringLiteral("users"), c.user);
    const QJsonObject answer{
        {QStringLiteral("id"), c.store.nextId(kAnswers)},
        {QStringLiteral("questionId"), questionId.toLongLong()},
        {QStringLiteral("answerText"), plain(html)},
        {QStringLiteral("answerHtml"), html},
        {QStringLiteral("userId"), c.user},
        {QStringLiteral("userName"), user ? user->value(QStringLiteral("userName")) : QJsonValue()},
        {QStringLiteral("createDate"), now()},
        {QStringLiteral("praiseCount"), 0},
        {QStringLiteral("praisedBy"), QJsonArray()},
        {QStringLiteral("commentCount"), 0},
    };
    // Answers come newest first, as the question's page puts a new one.
    c.store.records(kAnswers).prepend(answer);
    // The pointer leads into the store, so this changes the stored question; a missing count
    // starts from 0.
    question->insert(QStringLiteral("answerCount"),
                     question->value(QStringLiteral("answerCount")).toInt() + 1);
    return HttpReply::json(QJsonObject{{QStringLiteral("answer"), c.store.view(kAnswers, answer, c.user)}});
}

} // namespace kerav::sample
