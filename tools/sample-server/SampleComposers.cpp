/*
 * Takes new messages into the mailbox and serves questionnaires. publishMessage turns the posted
 * JSON into one complete record, going through thread, pictures, schedule and vote in turn, and
 * appends it to the store as its last step; a part that fails its check ends the request with a
 * refusal before that. The survey handlers find their record by the last part of the request path.
 * Questions and submitted answers live in that same record, so what each reply gives out is picked
 * from it.
 */
#include "SampleComposers.h"

#include "SampleKit.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace kerav::sample {

using http::HttpReply;

namespace {

const QString kMessages = QStringLiteral("messages");
const QString kSurveys = QStringLiteral("surveys");

// Inside this unnamed namespace, this hides the function of the same name and parameter that
// SampleKit.h declares. A call placed after the namespace closes would see both and be ambiguous.
QString str(const char *text)
{
    return QString::fromUtf8(text);
}

QString text(const QJsonObject &object, const char *key)
{
    return SampleStore::idText(object.value(QLatin1String(key)));
}

// The receivers as stored; `users` gets the users named one by one.
QJsonArray receiversOf(const QJsonArray &list, QStringList *users)
{
    QJsonArray receivers;
    for (const QJsonValue &item : list) {
        QJsonObject receiver = item.toObject();
        const QString id = text(receiver, "receiverId");
        // Receivers of type "S" are stored like the others but not added to users, so they do not
        // end up in the message's "unreadBy". The id is stored as a number, and text that is not a
        // number becomes 0.
        if (text(receiver, "receiverType") != QLatin1String("S"))
            *users << id;
        receiver.insert(QStringLiteral("receiverId"), id.toLongLong());
        receivers.append(receiver);
    }
    return receivers;
}

HttpReply publishMessage(ActionContext &c)
{
    // A body that is not a JSON object gives an empty one here, so it is turned away by the title
    // check below.
    const QJsonObject in = c.request.json.toObject();
    const QString title = text(in, "titleName").trimmed();
    if (title.isEmpty())
        return refusal(str("主题不能为空"));
    if (in.value(QStringLiteral("streamReadShipList")).toArray().isEmpty())
        return refusal(str("收件人不能为空"));
    const qint64 id = c.store.nextId(kMessages);
    QStringList readers;
    const QJsonArray receivers =
        receiversOf(in.value(QStringLiteral("streamReadShipList")).toArray(), &readers);
    // Someone named twice is to be unread once, and the sender not at all: with user 7 writing to
    // 5, 7 and 5, only 5 remains. The receiver list itself keeps the entries as they were sent.
    readers.removeDuplicates();
    readers.removeAll(c.user);

    // The body is HTML, typed text escaped in it.
    const QString html = text(in, "streamContent");
    // The message keeps both forms: the HTML as it was sent, and this plain text with the tags
    // dropped and the entities decoded.
    const QString plain = QTextDocumentFragment::fromHtml(html).toPlainText();
    // Collects one letter for each kind of extra the message has: A for pictures, B for a
    // schedule, C for a vote. The blocks below run in that order, so a message with pictures and a
    // vote gets "AC", and one with no extras gets an empty string.
    QString annexation;
    QJsonObject message{{QStringLiteral("id"), id},
                        {QStringLiteral("titleName"), title},
                        {QStringLiteral("streamText"), plain},
                        {QStringLiteral("streamContent"), html},
                        {QStringLiteral("streamType"), text(in, "streamType")},
                        // Where a message comes from is the server's to say: a work order (15)
                        // opens its body as a page, so no client may post one.
                        {QStringLiteral("streamComefrom"), 1},
                        {QStringLiteral("createBy"), c.user.toLongLong()},
                        {QStringLiteral("userNickname"), c.store.userName(c.user)},
                        {QStringLiteral("userImgUrl"), QString()},
                        {QStringLiteral("createDate"), now()},
                        {QStringLiteral("delFlag"), 0},
                        {QStringLiteral("streamReadShipList"), receivers},
                        {QStringLiteral("tagVoList"), QJsonArray()},
                        {QStringLiteral("unreadBy"), QJsonArray::fromStringList(readers)},
                        {QStringLiteral("starredBy"), QJsonArray()},
                        {QStringLiteral("deletedBy"), QJsonArray()}};

    // A reply stays in its thread; anything else starts one.
    const QString threadId = text(in, "titleId");
    // The first message of a thread uses its own id as the thread's, so "titleId" is filled in
    // either way and replies can carry it on.
    message.insert(QStringLiteral("titleId"), threadId.isEmpty() ? id : threadId.toLongLong());
    if (const QString replied = text(in, "returnId"); !replied.isEmpty()) {
        message.insert(QStringLiteral("returnId"), replied.toLongLong());
        // The user is toggled in "repliedBy" only when not yet listed there, so a second reply to
        // the same message does not toggle them again. An original that is not in the store is
        // passed over, and the reply still keeps its "returnId".
        if (QJsonObject *original = c.store.find(kMessages, replied);
            original && !SampleStore::contains(original->value(QStringLiteral("repliedBy")), c.user))
            SampleStore::toggleIn(*original, QStringLiteral("repliedBy"), c.user);
    }
    if (const QString forwarded = text(in, "parentId"); !forwarded.isEmpty())
        message.insert(QStringLiteral("parentId"), forwarded.toLongLong());

    QJsonArray attachments;
    for (const QJsonValue &picture : in.value(QStringLiteral("imgList")).toArray()) {
        const QString file = text(picture.toObject(), "id");
        const QString path = uploadedFile(c, file);
        if (path.isEmpty())
            return refusal(str("图片不存在，请重新上传"));
        // The name is the last part of the path, so "upload/sample/12.png" gives "12.png".
        attachments.append(QJsonObject{{QStringLiteral("id"), file.toLongLong()},
                                       {QStringLiteral("resourceName"), path.section(QLatin1Char('/'), -1)},
                                       {QStringLiteral("resourceUri"), path},
                                       {QStringLiteral("size"), 0}});
    }
    message.insert(QStringLiteral("attaList"), attachments);
    if (!attachments.isEmpty())
        annexation += QLatin1Char('A');

    if (const QJsonObject schedule = in.value(QStringLiteral("schedule")).toObject(); !schedule.isEmpty()) {
        const QString start = text(schedule, "startTimeFmt");
        if (!QDateTime::fromString(start, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
            return refusal(str("时间格式不正确"));
        // The schedule and the vote take ids derived from the message's: message 42 has schedule
        // 421 and vote 422. The last digit keeps the two apart within a message and from those of
        // its neighbours.
        message.insert(QStringLiteral("schedule"),
                       QJsonObject{{QStringLiteral("id"), id * 10 + 1},
                                   {QStringLiteral("startTime"), start},
                                   {QStringLiteral("duration"), 0},
                                   {QStringLiteral("place"), text(schedule, "place")},
                                   {QStringLiteral("scheduleUserList"), QJsonArray()}});
        annexation += QLatin1Char('B');
    }
    if (const QJsonObject vote = in.value(QStringLiteral("vote")).toObject(); !vote.isEmpty()) {
        QJsonArray options;
        int n = 0;
        for (const QJsonValue &item : vote.value(QStringLiteral("voteOptionList")).toArray()) {
            const QJsonObject option = item.toObject();
            // Options are numbered from 1 in the order sent, within their own vote, and start with
            // no votes whatever the client put in.
            QJsonObject stored{{QStringLiteral("id"), ++n},
                               {QStringLiteral("content"), text(option, "content")},
                               {QStringLiteral("count"), 0},
                               {QStringLiteral("votedBy"), QJsonArray()}};
            if (option.contains(QStringLiteral("imageUrl")))
                stored.insert(QStringLiteral("imageUrl"), text(option, "imageUrl"));
            options.append(stored);
        }
        if (options.size() < 2)
            return refusal(str("有效的投票选项不能少于2项"));
        message.insert(QStringLiteral("vote"), QJsonObject{{QStringLiteral("id"), id * 10 + 2},
                                                           {QStringLiteral("voteType"),
                                                            vote.value(QStringLiteral("voteType")).toInt()},
                                                           {QStringLiteral("voteTotal"), 0},
                                                           {QStringLiteral("numberPeople"), 0},
                                                           {QStringLiteral("votedBy"), QJsonArray()},
                                                           {QStringLiteral("voteOptionList"), options}});
        annexation += QLatin1Char('C');
    }
    message.insert(QStringLiteral("annexation"), annexation);
    c.store.records(kMessages).append(message);
    return HttpReply::json(QJsonObject{{QStringLiteral("id"), id}});
}

// Takes the whole context, and hides the SampleKit.h function of this name that takes a request.
// Code in this namespace therefore has to pass c and not c.request.
QString lastSegment(const ActionContext &c)
{
    return c.request.plainPath().section(QLatin1Char('/'), -1);
}

HttpReply surveyHeader(ActionContext &c)
{
    const QJsonObject *survey = c.store.find(kSurveys, lastSegment(c));
    if (!survey)
        return missing(QStringLiteral("survey %1").arg(lastSegment(c)));
    // Works on a copy, so taking out the questions and everyone's answers does not touch the
    // stored survey.
    QJsonObject header = *survey;
    header.remove(QStringLiteral("fields"));
    header.remove(QStringLiteral("answers"));
    return HttpReply::json(header);
}

HttpReply surveyFields(ActionContext &c)
{
    const QJsonObject *survey = c.store.find(kSurveys, lastSegment(c));
    if (!survey)
        return missing(QStringLiteral("survey %1").arg(lastSegment(c)));
    return HttpReply::json(survey->value(QStringLiteral("fields")).toArray());
}

HttpReply submitSurvey(ActionContext &c)
{
    QJsonObject *survey = c.store.find(kSurveys, lastSegment(c));
    if (!survey)
        return missing(QStringLiteral("survey %1").arg(lastSegment(c)));
    if (!c.request.json.isArray())
        return refusal(str("问卷内容不正确"));
    // Answers are keyed by user id, which is how a second submission is noticed and refused.
    // toObject gives a copy, so the extended object has to be inserted back below; a survey
    // without answers yet starts from an empty one.
    QJsonObject answers = survey->value(QStringLiteral("answers")).toObject();
    if (answers.contains(c.user))
        return refusal(str("您已经提交过该问卷"));
    answers.insert(c.user, c.request.json.toArray());
    survey->insert(QStringLiteral("answers"), answers);
    return HttpReply::json(QJsonObject());
}

} // namespace

const QHash<QString, SampleAction> &composersActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("publishMessage"), publishMessage},
        {QStringLiteral("surveyHeader"), surveyHeader},
        {QStringLiteral("surveyFields"), surveyFields},
        {QStringLiteral("submitSurvey"), submitSurvey},
    };
    return actions;
}

} // namespace kerav::sample
