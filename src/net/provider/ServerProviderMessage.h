#pragma once

#include "core/model/MessageVo.h"
#include "net/ServerReturnInfo.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav::ServerProvider {

// The message boxes (MessageListType).
enum MessageListType {
    MessageListTypeAll = 0,       // received
    MessageListTypePersonal = 1,  // private messages
    MessageListTypeGroup = 2,     // group messages
    MessageListTypeFromMe = 3,    // sent
    MessageListTypeStar = 5,      // starred
    MessageListTypeWorkOrder = 6, // work orders
};

// What publishMsg sends: a new message, a reply, a forward, or an edit of a
// message that already has an id.
enum MessagePublishType {
    MessagePublishNew = 0,
    MessagePublishReply = 1,
    MessagePublishForward = 2,
    MessagePublishEdit = 3,
};

// POST one page of a message box; filter is a content letter ("B", "C",
// "E") or empty. Boxes 0-3 take the filter as a path segment and the page
// alone as the body; boxes 5 and 6 page with "pageInfo". Any other type is
// refused without a request. data: QList<std::shared_ptr<MessageVo>> of the
// reply's "content"; data2: its "totalElements" as sent. Both stay unset
// when the reply has no "content".
void getMessageListByType(int type, const QString &filter, int pageNum, ServerResultBlock result);
// POST "mobile/search/stream/list", 20 a page; data and data2 as above.
void searchMessageList(const QString &text, int type, int pageNum, ServerResultBlock result);
// GET "mobile/stream/returnList/<thread id>/<message id>": the thread.
// data: the messages, line feeds of their bodies as "<br/>".
void getSessionMsgList(const QString &messageID, const QString &titleID, ServerResultBlock result);
// GET "mobile/stream/<id>": a draft. data: a list of one message, or empty
// when it is marked deleted.
void getMessageDetailByID(const QString &messageID, ServerResultBlock result);
// POST "mobile/schedule/reply": 1 join, 2 decline, 3 undecided.
void operateSchedule(const QString &scheduleID, int reply, WriteBlock result);
// POST "mobile/vote/reply" with the chosen options' ids; anonymous 1 or 0.
void operateVote(const QString &voteID, const QList<qint64> &optionIDs, int anonymous, WriteBlock result);
// GET "mobile/stream/delete/<id>".
void deleteMessage(const QString &messageID, WriteBlock result);
// GET "mobile/notice/list". data: the reply as it came (a QJsonValue).
void getAnnouncementList(ServerResultBlock result);

// Sends a composed message, its sentBody as the body: its pictures go first
// as one batch, then each vote option's picture alone, one after another
// (the option's strImage becomes the uploaded path), then the message. The
// caller gets exactly one answer: the first failed upload's, or the
// request's. No data.
void publishMsg(const std::shared_ptr<MessageVo> &message, int publishType, WriteBlock result);

// The star of the message detail is tag "1".
void addTagToMessage(const QString &messageID, const QString &tagID, WriteBlock result);
void removeTagFromMessage(const QString &messageID, const QString &tagID, WriteBlock result);

} // namespace kerav::ServerProvider
