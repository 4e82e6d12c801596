/*
 * Builds the requests that read, answer and publish messages, and turns replies into message
 * lists. Most functions make a single request, but publishing is a chain: publishMsg creates a
 * shared Publish, uploadPictures sends the message's pictures as one batch, uploadOptionPictures
 * walks the vote options, and postMessage sends what publishBody builds. The upload callbacks keep
 * the Publish alive by capturing it. Each step leaves its results there or in the caller's
 * message, so the body has to be built last.
 */
#include "net/provider/ServerProviderMessage.h"

#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/UploadFileVo.h"
#include "core/model/UserVo.h"
#include "net/ReplyFields.h"
#include "net/ServerURL.h"
#include "net/provider/MessageConverter.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace kerav::ServerProvider {

namespace {

QString pageText(int pageNum)
{
    return QString::number(pageNum);
}

// "content" into data, "totalElements" as sent into data2.
void fillMessagePage(ServerReturnInfo &info, const QJsonValue &reply)
{
    const ReplyFields page(reply.toObject());
    // Leaving here keeps data2 unset too, even when the reply carries a total.
    if (!page.has("content"))
        return;
    // When the converter gives no list, data stays unset but the total below is still passed on.
    if (const std::optional<MessageList> list = getMessageListByJSONArray(page.value("content")))
        info.data = QVariant::fromValue(*list);
    if (page.has("totalElements"))
        info.data2 = page.value("totalElements").toVariant();
}

// Starred messages and work orders share the search URL; the body built in getMessageListByType
// tells them apart. A number without a box, such as 4, gives nullopt, which that function turns
// into a refusal.
std::optional<ReadURL> boxURL(int type)
{
    switch (type) {
    case MessageListTypeAll:
        return ServerURL::getMessageListMyAllURL();
    case MessageListTypePersonal:
        return ServerURL::getMessageListPersonalURL();
    case MessageListTypeGroup:
        return ServerURL::getMessageListMyGroupURL();
    case MessageListTypeFromMe:
        return ServerURL::getMessageListFromMeURL();
    case MessageListTypeStar:
    case MessageListTypeWorkOrder:
        return ServerURL::getSearchMessageListURL();
    default:
        return std::nullopt;
    }
}

// The pointer to member lets one helper read different fields of the current user; without a user
// the text is empty.
QString currentUserField(QString UserVo::*field)
{
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    return user ? Common::checkStrValue((*user).*field) : QStringLiteral("");
}

// Each address is followed by a semicolon, the last one too: "a" and "b" give "a;b;", and an empty
// list gives empty text.
QString joinMails(const QStringList &mails)
{
    QString out = QStringLiteral("");
    for (const QString &mail : mails)
        out += mail + QLatin1Char(';');
    return out;
}

QJsonObject receiverObject(const ReceiverVo &receiver)
{
    return QJsonObject{
        {QStringLiteral("receiverId"), Common::checkStrValue(receiver.strID)},
        {QStringLiteral("receiverName"), Common::checkStrValue(receiver.strName)},
        {QStringLiteral("receiverType"), Common::checkStrValue(receiver.strType)},
        {QStringLiteral("ccType"), Common::checkStrValue(receiver.strCCType)},
    };
}

void insertIfNotEmpty(QJsonObject &body, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        body.insert(key, value);
}

// One publish on its way: pictures, option pictures, then the message.
struct Publish
{
    // Shared with the caller, not copied: uploadOptionPictures writes the uploaded paths into its
    // vote options.
    std::shared_ptr<MessageVo> message;
    int publishType = MessagePublishNew;
    WritingCall result;
    QJsonArray imgList;
    // Set once the picture batch has succeeded. While it is false, "imgList" is left out of the
    // body instead of being sent empty.
    bool hasPictures = false;
};

// Must run after the uploads, because it reads imgList and the options' strImage as they left
// them.
QJsonObject publishBody(const Publish &publish)
{
    const MessageVo &msg = *publish.message;
    QJsonObject body;
    // Only the ids that tie the message to an existing one depend on the publish type. A new
    // message takes the default branch and carries none of them; everything after the switch is
    // the same for all types.
    switch (publish.publishType) {
    case MessagePublishReply:
        insertIfNotEmpty(body, QStringLiteral("titleId"), msg.strTitleID);
        insertIfNotEmpty(body, QStringLiteral("returnId"), msg.strReturnID);
        break;
    case MessagePublishForward:
        insertIfNotEmpty(body, QStringLiteral("parentId"), msg.strParentID);
        break;
    case MessagePublishEdit:
        insertIfNotEmpty(body, QStringLiteral("id"), msg.strID);
        break;
    default:
        break;
    }
    body.insert(QStringLiteral("titleName"), Common::checkStrValue(msg.strTitle));
    body.insert(QStringLiteral("streamContent"), Common::checkStrValue(msg.sentBody.text()));
    body.insert(QStringLiteral("streamType"), Common::checkStrValue(msg.strMsgType));
    body.insert(QStringLiteral("streamComefrom"), msg.nComeFromType);
    body.insert(QStringLiteral("orgId"), currentUserField(&UserVo::strCompanyID));
    body.insert(QStringLiteral("allReceiverMails"), joinMails(msg.aryReceiveEmail));
    body.insert(QStringLiteral("allCcReceiverMails"), joinMails(msg.aryCCEmail));
    body.insert(QStringLiteral("allBccReceiverMails"), joinMails(msg.aryBCEmail));
    body.insert(QStringLiteral("sendSMS"), false);
    if (msg.voteVo) {
        QJsonArray options;
        for (const auto &option : msg.voteVo->aryVoteOption) {
            QJsonObject item{{QStringLiteral("content"), Common::checkStrValue(option->strOptionName)}};
            // By now strImage holds the uploaded path, no longer the local one; an option without
            // a picture gets no "imageUrl".
            if (!option->strImage.isEmpty())
                item.insert(QStringLiteral("imageUrl"), option->strImage);
            options.append(item);
        }
        body.insert(QStringLiteral("vote"), QJsonObject{{QStringLiteral("voteType"), msg.voteVo->nVoteType},
                                                        {QStringLiteral("voteOptionList"), options}});
    }
    if (msg.scheduleVo) {
        body.insert(QStringLiteral("schedule"),
                    QJsonObject{
                        {QStringLiteral("startTimeFmt"), Common::checkStrValue(msg.scheduleVo->strStartTime)},
                        {QStringLiteral("createBy"), currentUserField(&UserVo::strUserID)},
                        {QStringLiteral("place"), Common::checkStrValue(msg.scheduleVo->strAddress)},
                    });
    }
    body.insert(QStringLiteral("sendAllPeople"), msg.nSendAllPeople);
    QJsonArray receivers;
    // A message to everyone goes out with an empty receiver list. Otherwise the three lists are
    // joined in this order, each entry with its own "ccType": two receivers, one in aryCCList and
    // none in aryBCCList make three entries.
    if (msg.nSendAllPeople == 0) {
        for (const auto *list : {&msg.aryReceiverList, &msg.aryCCList, &msg.aryBCCList}) {
            for (const auto &receiver : *list)
                receivers.append(receiverObject(*receiver));
        }
    }
    body.insert(QStringLiteral("streamReadShipList"), receivers);
    if (publish.hasPictures)
        body.insert(QStringLiteral("imgList"), publish.imgList);
    return body;
}

void postMessage(const std::shared_ptr<Publish> &publish)
{
    postToServer(ServerURL::getPublishMsgURL(), publishBody(*publish), publish->result);
}

// Uploads the next option picture from index on, one at a time.
void uploadOptionPictures(const std::shared_ptr<Publish> &publish, qsizetype index)
{
    // Checked before each option picture and before the message itself, so a call cancelled during
    // an upload sends nothing further.
    if (publish->result.isCancelled())
        return;
    const auto &vote = publish->message->voteVo;
    // A message without a vote counts as having no options, so vote is not dereferenced below and
    // the message is posted at once.
    const qsizetype count = vote ? vote->aryVoteOption.size() : 0;
    // Skips options without a picture. With three options and pictures on 0 and 2, the first call
    // uploads 0, the second starts at 1 and uploads 2, and the third starts at 3 and posts the
    // message.
    while (index < count && vote->aryVoteOption.at(index)->strImage.isEmpty())
        ++index;
    if (index >= count) {
        postMessage(publish);
        return;
    }
    // The callback holds the option itself, so it need not look it up again by index when the
    // answer comes.
    const std::shared_ptr<VoteOptionVo> option = vote->aryVoteOption.at(index);
    newRequest(ServerURL::getFormUploadFileURL(), publish->result)
        ->uploadBatchFileToServer({option->strImage},
                                  [publish, option, index](const QList<std::shared_ptr<UploadFileVo>> &files,
                                                           const OptionalNetworkError &error) {
                                      if (error) {
                                          answer(publish->result, QJsonValue(), error);
                                          return;
                                      }
                                      option->strImage = files.first()->strURL;
                                      // The next upload starts only from this answer, which keeps
                                      // the uploads one at a time.
                                      uploadOptionPictures(publish, index + 1);
                                  });
}

void uploadPictures(const std::shared_ptr<Publish> &publish)
{
    const QStringList pictures = publish->message->aryImageList;
    if (pictures.isEmpty()) {
        uploadOptionPictures(publish, 0);
        return;
    }
    newRequest(ServerURL::getFormUploadFileURL(), publish->result)
        ->uploadBatchFileToServer(pictures, [publish](const QList<std::shared_ptr<UploadFileVo>> &files,
                                                      const OptionalNetworkError &error) {
            if (error) {
                // Ends the chain: no option picture is uploaded and no message posted, so this
                // stays the only answer the caller gets.
                answer(publish->result, QJsonValue(), error);
                return;
            }
            // The message's pictures are named by their upload id, while vote options use the
            // uploaded path.
            for (const auto &file : files)
                publish->imgList.append(QJsonObject{{QStringLiteral("id"), file->strID}});
            publish->hasPictures = true;
            uploadOptionPictures(publish, 0);
        });
}

} // namespace

void getMessageListByType(int type, const QString &filter, int pageNum, ServerResultBlock result)
{
    std::optional<ReadURL> url = boxURL(type);
    if (!url) {
        refuseCall(result, QStringLiteral("不支持的消息列表类型"));
        return;
    }
    QJsonObject body;
    // These two boxes share a URL and page through a nested "pageInfo"; "starTag" or
    // "streamComefrom" selects the box. The filter counts only for starred messages and is ignored
    // for work orders.
    if (type == MessageListTypeStar || type == MessageListTypeWorkOrder) {
        body.insert(QStringLiteral("pageInfo"), QJsonObject{{QStringLiteral("pageNumber"), pageText(pageNum)},
                                                            {QStringLiteral("pageSize"), 10}});
        if (type == MessageListTypeStar) {
            body.insert(QStringLiteral("starTag"), QStringLiteral("1"));
            insertIfNotEmpty(body, QStringLiteral("annexation"), filter);
        } else {
            body.insert(QStringLiteral("streamComefrom"), QStringLiteral("15"));
        }
    } else {
        body.insert(QStringLiteral("pageNumber"), pageText(pageNum));
        if (!filter.isEmpty())
            url = ServerURL::appendPath(*url, filter);
    }
    postToServer(*url, body, reading(result), fillMessagePage);
}

void searchMessageList(const QString &text, int type, int pageNum, ServerResultBlock result)
{
    QJsonObject body{
        {QStringLiteral("pageInfo"), QJsonObject{{QStringLiteral("pageNumber"), pageText(pageNum)},
                                                 {QStringLiteral("pageSize"), QStringLiteral("20")}}}};
    // Work orders are searched with the same "streamComefrom" value as their box. Any other type,
    // even one that getMessageListByType would refuse, is searched through "queryName".
    if (type == MessageListTypeWorkOrder) {
        body.insert(QStringLiteral("streamComefrom"), QStringLiteral("15"));
        body.insert(QStringLiteral("searchTitleText"), text);
    } else {
        body.insert(QStringLiteral("queryName"), text);
    }
    postToServer(ServerURL::getSearchMessageListURL(), body, reading(result), fillMessagePage);
}

void getSessionMsgList(const QString &messageID, const QString &titleID, ServerResultBlock result)
{
    // The path takes the thread id before the message id, the reverse of the parameter order.
    const ReadURL url =
        ServerURL::appendPath(ServerURL::getSessionMsgListURL(), QStringList{titleID, messageID});
    getFromServer(url, reading(result), [](ServerReturnInfo &info, const QJsonValue &reply) {
        std::optional<MessageList> list = getMessageListByJSONArray(reply);
        if (!list)
            return;
        // HTML shows a plain line feed as a space, so the breaks have to become tags. The list
        // holds shared pointers, so this changes the very messages that go into data.
        for (const auto &msg : *list)
            msg->strHtmlContent.replace(QStringLiteral("\n"), "<br/>");
        info.data = QVariant::fromValue(*list);
    });
}

void getMessageDetailByID(const QString &messageID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getMessageDetailURL(), messageID), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      // The converter takes an array, so the single object is wrapped in one. A
                      // reply that is no object becomes an empty array, and value_or makes sure
                      // that data holds a list in either case.
                      const QJsonArray wrapped = reply.isObject() ? QJsonArray{reply} : QJsonArray();
                      info.data =
                          QVariant::fromValue(getMessageListByJSONArray(wrapped).value_or(MessageList()));
                  });
}

void operateSchedule(const QString &scheduleID, int reply, WriteBlock result)
{
    const QJsonObject body{{QStringLiteral("id"), scheduleID},
                           {QStringLiteral("reply"), QString::number(reply)}};
    postToServer(ServerURL::getOperateScheduleURL(), body, writing(result));
}

void operateVote(const QString &voteID, const QList<qint64> &optionIDs, int anonymous, WriteBlock result)
{
    // The option ids go as JSON numbers, but the anonymous flag below goes as text.
    QJsonArray options;
    for (qint64 id : optionIDs)
        options.append(id);
    const QJsonObject body{{QStringLiteral("id"), voteID},
                           {QStringLiteral("voteOpionIdArr"), options},
                           {QStringLiteral("anonymity"), QString::number(anonymous)}};
    postToServer(ServerURL::getOperateVoteURL(), body, writing(result));
}

void deleteMessage(const QString &messageID, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getDeleteMessageURL(), messageID), writing(result));
}

void getAnnouncementList(ServerResultBlock result)
{
    getFromServer(
        ServerURL::getNoticeListURL(), reading(result),
        [](ServerReturnInfo &info, const QJsonValue &reply) { info.data = QVariant::fromValue(reply); });
}

void publishMsg(const std::shared_ptr<MessageVo> &message, int publishType, WriteBlock result)
{
    if (result.isCancelled())
        return;
    // The block is wrapped once, and all later steps use this same call, so whichever step ends
    // the chain answers the same caller.
    uploadPictures(
        std::make_shared<Publish>(Publish{message, publishType, writing(std::move(result)), {}, false}));
}

void addTagToMessage(const QString &messageID, const QString &tagID, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getAddTagToMessageURL(), QStringList{messageID, tagID}),
                  writing(result));
}

void removeTagFromMessage(const QString &messageID, const QString &tagID, WriteBlock result)
{
    getFromServer(
        ServerURL::appendPath(ServerURL::getRemoveTagFromMessageURL(), QStringList{messageID, tagID}),
        writing(result));
}

} // namespace kerav::ServerProvider
