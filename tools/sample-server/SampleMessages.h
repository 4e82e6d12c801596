#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// The mailbox's handlers.

// A page of a box ("mobile/search/stream/<box>[/<letter>]"), or of the
// starred, work-order or searched list ("mobile/search/stream/list").
http::HttpReply messageBox(ActionContext &c);
// "returnList/<thread>/<message>": the thread, oldest first; the message is
// read from then on.
http::HttpReply messageThread(ActionContext &c);
http::HttpReply messageDetail(ActionContext &c);
http::HttpReply deleteMessage(ActionContext &c);
// "tag/add/<message>/1" and "tag/delete/<message>/1": the star.
http::HttpReply starMessage(ActionContext &c, bool on);
http::HttpReply scheduleReply(ActionContext &c);
// A draw wins every other time, while prizes are left.
http::HttpReply drawLottery(ActionContext &c);
// The messages in the user's mailbox, from others, not read yet.
qint64 unreadMessages(const SampleStore &store, const QString &user);
// A vote carried by a message; a 404 when no message carries it.
http::HttpReply messageVote(ActionContext &c);

} // namespace kerav::sample
