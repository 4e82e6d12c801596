/*
 * Turns the JSON arrays of comments and praises into lists of shared records, keeping the array's
 * order. Both public readers pass their element reader to one template, which checks the array and
 * wraps each element in ReplyFields. The element readers hold the mapping from the server's keys
 * to the record's fields.
 */
#include "net/provider/CommentConverter.h"

#include "net/ReplyFields.h"

#include <QJsonArray>

namespace kerav::ServerProvider {

namespace {

std::shared_ptr<CommentVo> readComment(const ReplyFields &in)
{
    auto vo = std::make_shared<CommentVo>();
    vo->strID = in.id("id");
    vo->strBlogID = in.id("blogId");
    vo->strparentId = in.id("parentId");
    vo->strParentUserId = in.id("parentUserId");
    vo->strParentUserName = in.text("parentUserName");
    vo->strOrgId = in.id("orgId");
    vo->strMentionID = in.idOrNone("mentionId");
    vo->nPraiseCount = in.count("praiseCount");
    vo->strContent = in.text("commentText");
    vo->strContentHtml = in.text("commentHtml");
    vo->strUserName = in.text("userNickname");
    vo->strUserImage = in.whole("userImgUrl");
    vo->strUserID = in.id("userId");
    vo->nBadge = in.integer("userBadge");
    vo->fIntegral = in.real("userIntegral");
    vo->strCreateDate = in.text("createDate");
    vo->strDeleteDate = in.text("deleteDate");
    vo->delFlag = qint32(in.integer("delFlag"));
    // Not taken from the reply: each comment starts at 0, whatever its praise count.
    vo->praiseState = 0;
    return vo;
}

std::shared_ptr<PraiseVo> readPraise(const ReplyFields &in)
{
    auto vo = std::make_shared<PraiseVo>();
    vo->strID = in.id("id");
    vo->strAliasName = in.text("aliasName");
    vo->imageUrl = in.whole("imageUrl");
    vo->orgId = in.id("orgId");
    vo->strTitle = in.text("title");
    vo->phoneNumber = in.id("phoneNumber");
    return vo;
}

template <class T, class Read>
std::optional<QList<std::shared_ptr<T>>> readArray(const QJsonValue &value, Read read)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QList<std::shared_ptr<T>> list;
    list.reserve(array.size());
    // An element that is not an object converts to an empty one and still yields a record, so the
    // list is as long as the array: [{...}, 5] gives two records.
    for (const QJsonValue &item : array)
        list.append(read(ReplyFields(item.toObject())));
    return list;
}

} // namespace

std::optional<CommentList> getCommentListByJSONArray(const QJsonValue &value)
{
    // The record type must be named because it appears only in the return type; the reader's type
    // is deduced.
    return readArray<CommentVo>(value, readComment);
}

std::optional<PraiseList> getPraiseListByJSONArray(const QJsonValue &value)
{
    return readArray<PraiseVo>(value, readPraise);
}

} // namespace kerav::ServerProvider
