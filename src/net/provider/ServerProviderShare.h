#pragma once

#include "core/model/TagVo.h"
#include "net/ServerReturnInfo.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Share lists, the top shares, one share in full and the praise of a post.
// A paged reply answers data: QList<std::shared_ptr<BlogVo>> read from its
// "content" (none when it has no "content") and data2: its "lastPage" as it
// came (false when missing or null). Pages hold 10 posts; the first is 1.
namespace kerav::ServerProvider {

// POST "mobile/3.0/home/list": every share (no type, no text), a search by
// text, or a content type ("blog", "vote", "qa"). Empty values are not sent.
void getShareListByType(const QString &type, const QString &search, qint64 page, ServerResultBlock result);
// POST "mobile/3.0/home/attention/list": shares of the users one follows.
void getAttentionShareList(qint64 page, ServerResultBlock result);
// POST "mobile/blog/blogs": a user's shares, paged by the streamId of the
// last one shown (empty for the first page). andType is not sent.
void getShareBlog(const QString &lastPostId, qint32 andType, const QString &content, const QString &createBy,
                  ServerResultBlock result);
// POST "mobile/3.0/home/mention/list": shares a user praised.
void getPraiseShareBlog(qint64 page, const QString &userId, ServerResultBlock result);
// POST "mobile/blog/fuzzyBlogs": shares of a query word (sent when not null)
// or of tags (their ids, sent when a list is given).
void getShareList(const QString &queryWord, const std::optional<QList<std::shared_ptr<TagVo>>> &tags,
                  qint64 page, ServerResultBlock result);
// POST "mobile/blog/fuzzyBlogs", the first 50 shares of a text, read with
// their plain fields only. data: the list (empty when none); no data2.
void searchShareList(const QString &text, ServerResultBlock result);
// GET "mobile/3.0/home/top". data: the shares of the reply array.
void getTopShareList(ServerResultBlock result);
// GET the question ("qa") or share of an id. data: std::shared_ptr<BlogVo>
// with its body's line feeds as "<br/>"; none when the reply holds no post.
void getShareDetailBlog(const QString &postId, const QString &type, ServerResultBlock result);
// GET the praise toggle of an activity, an answer or any other post.
// data: the new praise's id, "" after a withdrawal.
void praiseBlog(const QString &postId, const QString &type, WriteBlock result);

} // namespace kerav::ServerProvider
