#pragma once

#include "net/ServerReturnInfo.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {
class PublishVo;
class UserVo;
} // namespace kerav

// Questions and answers, praise lists and collections of posts. Post types
// are the share's type texts ("blog", "vote", "qa", "answer", "activity").
namespace kerav::ServerProvider {

// POST "mobile/3.0/answer/list" ("questionId", "pageInfo" with "pageSize" the
// text "10"). data: QList<std::shared_ptr<BlogVo>> of the answers in
// "content", unset unless it is an array; data2: the page flag.
void getAnswerList(const QString &questionID, qint64 page, ServerResultBlock result);
// GET "mobile/3.0/question/delete/<question id>". No data.
void deleteQusetion(const QString &questionID, WriteBlock result);
// GET "mobile/3.0/answer/mention/<answer id>". data: "mentionId" as number
// text, unset when it is missing or null.
void paiserAnswer(const QString &answerID, WriteBlock result);
// POST "mobile/3.0/question/invite" ("id", "askUsers" the users' ids joined
// by ","). data: "id" as number text, "" when missing. An empty list answers
// "请选择邀请的人" without a request.
void askUser(const QString &questionID, const QList<std::shared_ptr<UserVo>> &users, WriteBlock result);
// Uploads the answer's pictures in one batch, puts their tags in place of
// the picture runs (see PublishBody), then POSTs "mobile/3.0/answer/save"
// ("questionId" strRefID, "answerHtml" streamContent). A failed upload, or
// files that do not match the runs in number ("图片上传失败，请稍后再试"),
// answers that failure and saves nothing. data: the saved answer
// (std::shared_ptr<BlogVo>) read from "answer", unset without one.
// Called on the main thread.
void addAnswer(std::shared_ptr<PublishVo> answer, WriteBlock result);
// POST "mobile/3.0/question/save": "titleName", "questionContent",
// "questionComefrom" and "isDraft" (both as decimal text). No data.
void addQuest(const PublishVo &question, WriteBlock result);
// POST the praise list of the post type's path ("id", "pageInfo").
// data: QList<std::shared_ptr<PraiseVo>> of "content", unset unless it is
// an array; data2: the page flag.
void getPraiseList(const QString &postID, const QString &type, qint64 page, ServerResultBlock result);
// POST "mobile/store/create" ("refId", "refType" "2" for a question, else "1").
// No data.
void addCollection(const QString &postID, const QString &type, WriteBlock result);
// GET "mobile/store/delete/<reference type>/<post id>". No data.
void cancelCollection(const QString &postID, const QString &type, WriteBlock result);
// POST "mobile/3.0/home/store/list" ("pageInfo", "userId"). data:
// QList<std::shared_ptr<BlogVo>> of the posts in "content", unset unless it
// is an array; data2: the page flag.
void getCollectionBlog(qint64 page, const QString &userID, ServerResultBlock result);

} // namespace kerav::ServerProvider
