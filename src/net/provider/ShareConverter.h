#pragma once

#include "core/model/AttachmentVo.h"
#include "core/model/BlogVo.h"
#include "core/model/FieldVo.h"
#include "core/model/TagVo.h"

#include <QJsonValue>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

// Readers of share records: they turn the JSON arrays of replies into posts.
// Each answers nothing for a value that is not an array, and an empty list for
// an empty array. Elements that are not objects read as empty objects.
namespace kerav::ServerProvider {

using BlogList = QList<std::shared_ptr<BlogVo>>;

// Shares, votes and activities of the feeds, lists and details. Reads the
// current skin (night bodies get the night style class) and the current user
// (their part of a red packet).
std::optional<BlogList> getBlogListByJSONArray(const QJsonValue &value);
// Questions ("qa"); line feeds of the body become "<br/>".
std::optional<BlogList> getQAListByJSONArray(const QJsonValue &value);
// Answers ("answer").
std::optional<BlogList> getAnswerListByJSONArray(const QJsonValue &value);

// Pieces of a post that the activity reader reads the same way. Each answers
// a new list, empty unless the value is an array.
QStringList readPictureList(const QJsonValue &value);
QList<std::shared_ptr<FieldVo>> readFieldList(const QJsonValue &value);
QList<std::shared_ptr<TagVo>> readTagList(const QJsonValue &value);
QList<std::shared_ptr<AttachmentVo>> readAttachmentList(const QJsonValue &value);

} // namespace kerav::ServerProvider
