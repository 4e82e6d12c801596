#pragma once

#include "core/model/ActivityProjectVo.h"
#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"

#include <QJsonValue>
#include <QList>

#include <memory>
#include <optional>

// Readers of share records: they turn the JSON arrays of replies into posts.
// Each answers nothing for a value that is not an array, and an empty list for
// an empty array. Elements that are not objects read as empty objects. Every
// BlogVo the client reads is read here.
namespace kerav::ServerProvider {

using BlogList = QList<std::shared_ptr<BlogVo>>;
using ProjectList = QList<std::shared_ptr<ActivityProjectVo>>;

// Shares, votes and activities of the feeds, lists and details. Reads the
// current skin (night bodies get the night style class) and the current user
// (their part of a red packet).
std::optional<BlogList> getBlogListByJSONArray(const QJsonValue &value);
// Questions ("qa"); line feeds of the body become "<br/>".
std::optional<BlogList> getQAListByJSONArray(const QJsonValue &value);
// Answers ("answer").
std::optional<BlogList> getAnswerListByJSONArray(const QJsonValue &value);
// Shares as the search gives them: only the fields every post holds. An
// empty list for anything but an array.
BlogList getPlainShareListByJSONArray(const QJsonValue &value);
// Activities: posts of type "activity" with their projects and the people
// signed up.
std::optional<BlogList> getActivityListByJSONArray(const QJsonValue &value);
// An activity's projects.
std::optional<ProjectList> getProjectListByJSONArray(const QJsonValue &value);

// Tags of a post or a reply; empty unless the value is an array.
QList<std::shared_ptr<TagVo>> readTagList(const QJsonValue &value);

} // namespace kerav::ServerProvider
