#pragma once

#include "core/model/UserVo.h"
#include "net/ServerReturnInfo.h"

#include <QJsonObject>
#include <QString>

#include <memory>

// User calls. Paged lists answer data: QList<std::shared_ptr<UserVo>> of the
// reply's "content" (unset when it has none) and data2: its "lastPage"
// (false when missing).
namespace kerav::ServerProvider {

// GET "mobile/webUser/userDetail/<id>". data: the UserVo with bDaySign and
// arySuggestionRole; fails with "数据异常,请稍后再试" when the reply has no
// "userInfo" object.
void getUserDetail(const QString &userID, ServerResultBlock result);
// GET "mobile/webUser/img/<id>". data: a UserVo with only strUserID and
// strHeadImageURL.
void getUserHeaderImage(const QString &userID, ServerResultBlock result);
// POST "mobile/webUser/update" with the dictionary as the body. A non-empty
// "HeaderImagePath" is uploaded first and replaced by "imageId"; then data
// is the whole address of the small picture and data2 of the full one.
void updateUserInfoByDictionary(QJsonObject dictionary, WriteBlock result);
// The same from a record: every profile field, and "imageId" after an
// upload of strHeadImgPath when bHasHeadImg. No data.
void editUserInfo(const std::shared_ptr<UserVo> &user, WriteBlock result);
// Every followed user in one page. data: the users (unset when none); no
// data2.
void getAllMyAttentionUserList(ServerResultBlock result);
// Everyone by page; the search text goes as "userName" and "firstLetter".
void getAllUserListByPage(qint64 page, const QString &searchText, qint64 pageSize, ServerResultBlock result);
// Recommended users, five a page.
void getRecommendAttentionUserList(qint64 page, ServerResultBlock result);
// GET "mobile/relation/addRelation/<id>" or ".../cancelRelation/<id>". No data.
void attentionUserAction(bool follow, const QString &otherUserID, WriteBlock result);
// Whom the user follows (type 0) or the user's followers (any other type).
void getAttentionOrFansList(const QString &userID, const QString &search, qint64 type, qint64 page,
                            qint64 size, ServerResultBlock result);
// Uploads the picture and sets it as the current user's cover. data: its
// whole address.
void updateUserCoverImage(const QString &imagePath, WriteBlock result);

} // namespace kerav::ServerProvider
