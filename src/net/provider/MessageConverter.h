#pragma once

#include "core/model/LotteryOptionVo.h"
#include "core/model/MessageVo.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <memory>
#include <optional>

namespace kerav::ServerProvider {

using MessageList = QList<std::shared_ptr<MessageVo>>;

// The messages of a JSON array, in order, each with its receivers filed by
// To, CC and BCC, its vote, invitation (whose time and place block, HTML-
// escaped, ends the body), tags, prize draw and attachments. Messages whose
// "delFlag" is 1 are left out. A JSON object gives none; anything else that
// is not an array gives an empty list.
std::optional<MessageList> getMessageListByJSONArray(const QJsonValue &value);

// One prize of a draw, as a message carries it and as a draw answers.
std::shared_ptr<LotteryOptionVo> getLotteryOptionByJSON(const QJsonObject &obj);

// "<br><hr/><br>时间：<time><br><br> 地点：<place><br>" with both values
// HTML-escaped.
Html scheduleContentBlock(const QString &startTime, const QString &place);

} // namespace kerav::ServerProvider
