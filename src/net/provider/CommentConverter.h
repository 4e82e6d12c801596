#pragma once

#include "core/model/CommentVo.h"
#include "core/model/PraiseVo.h"

#include <QJsonValue>
#include <QList>

#include <memory>
#include <optional>

// Readers of comments and praises. Each answers nothing for a value that is
// not an array, and an empty list for an empty array.
namespace kerav::ServerProvider {

using CommentList = QList<std::shared_ptr<CommentVo>>;
using PraiseList = QList<std::shared_ptr<PraiseVo>>;

std::optional<CommentList> getCommentListByJSONArray(const QJsonValue &value);
std::optional<PraiseList> getPraiseListByJSONArray(const QJsonValue &value);

} // namespace kerav::ServerProvider
