#pragma once

#include "core/model/GroupVo.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <memory>

namespace kerav::ServerProvider {

// The work groups of a group list reply's "list", in order. Membership and
// type are for the user whose id is given (the current user); an empty id
// matches nobody.
QList<std::shared_ptr<GroupVo>> getGroupListByJSONArray(const QJsonArray &list, const QString &currentUserID);

} // namespace kerav::ServerProvider
