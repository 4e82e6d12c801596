#pragma once

#include "core/model/UserVo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <memory>

// The one reader of the server's user objects; every call that answers users
// goes through it.
namespace kerav::ServerProvider {

// One record per user object of the array, in order.
QList<std::shared_ptr<UserVo>> getUserListByJSONArray(const QJsonArray &array);
std::shared_ptr<UserVo> getUserByJSONObject(const QJsonObject &object);

// The pinyin of a user: [full pinyin, initials] of the display name, where
// the server's first letter (already upper case) takes the initials' place
// and stands in for both when the name gives none.
void fillUserPinyin(UserVo &user);

// The user of a user detail reply with the day's sign-in and the suggestion
// roles; null when the reply has no "userInfo" object.
std::shared_ptr<UserVo> getUserDetailByJSON(const QJsonObject &reply);

} // namespace kerav::ServerProvider
