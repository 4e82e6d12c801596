#pragma once

#include "core/Html.h"
#include "net/ServerReturnInfo.h"

#include <QString>

// Comments under a post and their praise. The type word of the post picks the
// server's family: "activity", "answer" (listed and praised as answers,
// created and deleted as shares) or any other word (shares).
namespace kerav::ServerProvider {

// POST a page of 10 comments (the first page is 1). endCommentId and midData
// do not reach the server. data: QList<std::shared_ptr<CommentVo>> of
// "content" (none without it); data2: "lastPage" (false when missing or null).
void getCommentList(const QString &postId, const QString &type, const QString &endCommentId, bool midData,
                    qint64 pageNumber, ServerResultBlock result);
// POST a page of a share's comments. data as above; no data2.
void getCommentList(const QString &postId, qint32 page, ServerResultBlock result);
// POST a comment, or a reply to the comment parentId (sent when not empty);
// the server keeps its content as HTML. data: QList<std::shared_ptr<CommentVo>>
// holding the new comment.
void addComment(const QString &parentId, const QString &postId, const Html &content, const QString &type,
                WriteBlock result);
// GET the deletion of a comment; no data.
void deleteComment(const QString &commentId, const QString &type, WriteBlock result);
// GET the praise toggle of a comment. data: the new praise's id; none after a
// withdrawal.
void praiseComment(const QString &commentId, const QString &type, WriteBlock result);

} // namespace kerav::ServerProvider
