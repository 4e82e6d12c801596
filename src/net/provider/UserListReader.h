#pragma once

#include "core/model/UserVo.h"

#include <QJsonValue>
#include <QList>

#include <memory>

// The users listed in share and activity replies (shielded users, people
// signed up). One record per element of an array, by the rules of the user
// converter; an empty list for anything but an array.
namespace kerav::ServerProvider {

QList<std::shared_ptr<UserVo>> readUserList(const QJsonValue &value);

} // namespace kerav::ServerProvider
