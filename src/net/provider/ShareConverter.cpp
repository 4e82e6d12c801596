/*
 * Turns the server's JSON for shares, activities, questions and answers, and the records nested in
 * them, into BlogVo and its companion types. The post lists go through readPosts, which calls one
 * reader for each array element. Shares and activities are built in layers: readPostFields, then
 * readFeedFields, then what the kind adds. Questions and answers use other key names and have
 * complete readers of their own. The results depend on session state in two places: the current
 * skin picks the CSS class in a share's body, and the current user picks the row read from a red
 * packet's takers.
 */
#include "net/provider/ShareConverter.h"

#include "core/CommonSession.h"
#include "core/model/AttachmentVo.h"
#include "core/model/FieldVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ReplyFields.h"
#include "net/provider/CommentConverter.h"
#include "net/provider/UserConverter.h"

#include <QJsonArray>

#include <cmath>

namespace kerav::ServerProvider {

// The one reader of a post's, a question's and an answer's body as the
// server's HTML.
struct PostBodies
{
    static ServerHtml html(const ReplyFields &in, const char *key) { return in.html(key); }
};

namespace {

// Nested records read from an object; a missing or null value (or one that
// is not an object) gives no record.
std::shared_ptr<VoteVo> readVote(const QJsonValue &value)
{
    if (!value.isObject())
        return nullptr;
    const ReplyFields in(value.toObject());
    auto vo = std::make_shared<VoteVo>();
    vo->strID = in.id("id");
    const QJsonValue type = in.value("voteType");
    // A null type becomes -1, which keeps it apart from a type of 0 given by the server.
    vo->nVoteType = type.isNull() ? -1 : ReplyValue::integer(type);
    vo->nMinOption = in.integer("minItem");
    vo->nMaxOption = in.integer("maxItem");
    vo->nVoteTotal = in.count("voteTotal");
    vo->nVotePersonTotal = in.count("numberPeople");
    vo->bAlreadVote = in.flag("voted");
    // Starts as 2 and turns to 1 at the first option with an image, never back. Three options of
    // which only the second has an image make the whole vote 1.
    vo->nContentType = 2;
    vo->bOverdue = in.flag("overdue");
    const QJsonValue options = in.value("voteOptionList");
    // Without an option array the vote is still returned, with no options in it.
    if (options.isArray()) {
        for (const QJsonValue &item : options.toArray()) {
            // An element that is no object reads as an empty one and still adds an option, so the
            // options keep the number and order of the reply.
            const ReplyFields option(item.toObject());
            auto optionVo = std::make_shared<VoteOptionVo>();
            optionVo->nOptionId = option.numberId("id");
            optionVo->strOptionName = option.text("content");
            optionVo->nCount = option.count("count");
            optionVo->strVoterName = option.text("voter");
            const QString image = option.text("downloadImageUri");
            // The raw text is tested before it is completed, because the choice of nContentType
            // rests on whether the server sent an image at all.
            if (!image.isEmpty()) {
                optionVo->strImage = ServerURL::getWholeURL(image);
                vo->nContentType = 1;
            }
            optionVo->bAlreadyVote = option.flag("selected");
            vo->aryVoteOption.append(optionVo);
        }
    }
    return vo;
}

std::shared_ptr<LotteryVo> readLottery(const QJsonValue &value)
{
    if (!value.isObject())
        return nullptr;
    const ReplyFields in(value.toObject());
    auto vo = std::make_shared<LotteryVo>();
    vo->strLotteryID = in.id("id");
    const QJsonValue people = in.value("numberPeople");
    // Null gives -1 here, so an unknown number of people differs from nobody having taken part.
    vo->nLotterySumNum = people.isNull() ? -1 : ReplyValue::integer(people);
    vo->bDrawLottery = in.isOne("finished");
    vo->nConsumeIntegral = in.integer("integral");
    vo->strEndTime = in.text("endDate");
    // The middle-size picture's path without "-mid" is the full-size one.
    vo->strImageBK = in.text("imageUrl").remove(QLatin1String("-mid"));
    vo->strWinOptionID = in.id("lotteryOptionId");
    vo->bExpired = in.isOne("expired");
    const QJsonValue history = in.value("lotteryUserList");
    if (history.isArray()) {
        for (const QJsonValue &item : history.toArray()) {
            const ReplyFields winner(item.toObject());
            // Past winners use the same type as the prizes below, but only id, name and date are
            // filled; the other members keep their initial values.
            auto row = std::make_shared<LotteryOptionVo>();
            row->strLotteryOptionID = winner.id("id");
            row->strLotteryName = winner.text("optionName");
            row->strDateTime = winner.text("createDate");
            vo->aryHistory.append(row);
        }
    }
    const QJsonValue options = in.value("lotteryOptionVoList");
    // Prizes are read independently of the history above: either array may be missing without
    // affecting the other.
    if (options.isArray()) {
        for (const QJsonValue &item : options.toArray()) {
            const ReplyFields option(item.toObject());
            auto prize = std::make_shared<LotteryOptionVo>();
            prize->strLotteryOptionID = option.id("id");
            prize->strLotteryName = option.text("content");
            prize->nLotteryNum = option.count("numberPeople");
            prize->nLotteryLeftNum = option.integer("surplus");
            prize->strLotteryImgUrl = option.whole("downloadImageUri");
            prize->strWinLotteryName = option.text("userNames");
            prize->bExpansion = false;
            vo->aryLotteryOption.append(prize);
        }
    }
    return vo;
}

std::shared_ptr<RedPacketVo> readRedPacket(const QJsonValue &value)
{
    if (!value.isObject())
        return nullptr;
    const ReplyFields in(value.toObject());
    auto vo = std::make_shared<RedPacketVo>();
    vo->strID = in.id("id");
    vo->strRemark = in.text("remark");
    vo->nIntegralTotal = in.integer("integralTotal");
    vo->nIntegralRemain = in.integer("integralSurplus");
    vo->nNum = in.integer("finished");
    // With a "finished" of 0 or less the takers are not searched, and nGetIntegral and
    // strGetDateTime keep their initial values.
    if (vo->nNum <= 0)
        return vo;
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    const QJsonValue takers = in.value("redPacketUserList");
    // Without a current user or a taker array the packet itself is still returned, only without
    // the user's own part.
    if (!user || !takers.isArray())
        return vo;
    for (const QJsonValue &item : takers.toArray()) {
        const ReplyFields taker(item.toObject());
        // Ids are compared as they were read, and the first match ends the search. With takers u1,
        // u2, u2 and current user u2, the second row supplies the points and the date.
        if (taker.id("userId") != user->strUserID)
            continue;
        vo->nGetIntegral = taker.integer("integral");
        vo->strGetDateTime = taker.text("createDate");
        break;
    }
    return vo;
}

QStringList readVideoList(const QJsonValue &value)
{
    QStringList list;
    if (!value.isArray())
        return list;
    // A video is an object with its address in "resourceUri", unlike a picture, which is a bare
    // value. Each element adds one entry.
    for (const QJsonValue &item : value.toArray())
        list.append(ReplyFields(item.toObject()).wholeIfRelative("resourceUri"));
    return list;
}

QStringList readPictureList(const QJsonValue &value)
{
    QStringList list;
    if (!value.isArray())
        return list;
    for (const QJsonValue &item : value.toArray()) {
        // Nulls, booleans, arrays and objects are skipped, so the list can be shorter than the
        // reply's: ["a.png", null, 7] gives two entries. Positions in the two therefore need not
        // agree.
        if (item.isString() || item.isDouble())
            list.append(ReplyFields::wholeIfRelative(item));
    }
    return list;
}

QList<std::shared_ptr<FieldVo>> readFieldList(const QJsonValue &value)
{
    QList<std::shared_ptr<FieldVo>> list;
    if (!value.isArray())
        return list;
    for (const QJsonValue &item : value.toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<FieldVo>();
        vo->strID = in.id("id");
        vo->strName = in.text("fieldName");
        // The 100 is the fallback length handed to the reader; the other numeric fields with a
        // second argument work in the same way.
        vo->nMaxLength = in.integer("maxLength", 100);
        list.append(vo);
    }
    return list;
}

QList<std::shared_ptr<AttachmentVo>> readAttachmentList(const QJsonValue &value)
{
    QList<std::shared_ptr<AttachmentVo>> list;
    // A missing list and an empty one look the same to the caller: both give no attachments.
    if (!value.isArray())
        return list;
    for (const QJsonValue &item : value.toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<AttachmentVo>();
        vo->strID = in.id("id");
        vo->strAttachmentName = in.text("resourceName");
        vo->strAttachmentURL = in.whole("resourceUri");
        vo->lAttachmentSize = in.byteSize("size");
        list.append(vo);
    }
    return list;
}

// The heat value: read as a single-precision number and cut toward zero.
qint64 hotValue(const QJsonValue &value)
{
    // Single precision holds whole numbers exactly only up to 16777216, so 16777217 comes out as
    // 16777216.
    const float f = float(ReplyValue::real(value));
    // Converting a float outside the range of qint64 is undefined in C++. Not-a-number, infinities
    // and sizes from 9.2e18 up, just below the type's limit of about 9.22e18, therefore give 0
    // before the cast is reached.
    if (!std::isfinite(f) || std::fabs(f) >= 9.2e18f)
        return 0;
    // The cast drops the fraction: 12.9 gives 12 and -3.7 gives -3.
    return qint64(f);
}

// Works on its own copy and returns it, so "a\nb" becomes "a<br/>b" without changing the argument.
// Of the readers here only readQuestion uses it.
ServerHtml lineBreaksAsHtml(ServerHtml text)
{
    text.replace(QStringLiteral("\n"), "<br/>");
    return text;
}

// The fields every post reply holds; the search reads only these.
void readPostFields(const ReplyFields &in, BlogVo &vo)
{
    // Shares, activities and the plain search list all start with these fields, so a key changed
    // here changes all three.
    vo.streamId = in.id("id");
    vo.strTitle = in.text("titleName");
    vo.strContent = PostBodies::html(in, "streamContent");
    vo.strText = in.text("streamText");
    vo.nComefrom = in.integer("streamComefrom");
    vo.orgId = in.id("orgId");
    vo.strCreateDate = in.text("createDate");
    vo.strUpdateDate = in.text("updateDate");
    vo.strPictureUrl = in.wholeIfRelative("picture");
    vo.strCreateBy = in.id("createBy");
    vo.strUpdateBy = in.id("updateBy");
    vo.strCreateByName = in.text("userNickname");
    vo.strUpdateByName = in.text("updateName");
    vo.nPraiseCount = in.count("praiseCount");
    vo.nCommentCount = in.count("commentCount");
    vo.vestImg = in.whole("userImgUrl");
    vo.strStartTime = in.text("startDate");
    vo.strEndTime = in.text("endDate");
    vo.nDelFlag = in.integer("delFlag");
    vo.isDraft = in.integer("isDraft");
}

// The fields the feeds' posts (shares and activities) add; index is the
// post's place in its reply, from 1.
void readFeedFields(const ReplyFields &in, BlogVo &vo, qint64 index)
{
    vo.bCollection = in.isOne("hasStore");
    vo.nCollectCount = in.count("storeCount");
    // readShare decides the post's kind from this value, so it has to be set before that decision
    // is made.
    vo.nBlogType = in.integer("isSignup");
    vo.strRefID = in.id("refId");
    vo.aryPictureUrl = readPictureList(in.value("pictureList"));
    vo.nBadge = in.integer("userBadge");
    vo.fIntegral = in.real("userIntegral");
    // The fallback of -1 lets a reward that was not given be told from a reward of 0.
    vo.nUpIntegral = in.integer("integral", -1);
    vo.nDownIntegral = in.integer("integralSec", -1);
    vo.nActivityJoinRank = in.count("signupRewardNum", -1);
    vo.nIndex = index;
    vo.strShareLink = in.text("thirdLink");
    vo.strLinkTitle = in.text("thirdTitle");
    vo.nContestNum = in.count("matchNum");
    vo.nSignupMemberNum = in.count("signupMemberNum", 1);
    vo.nTotalMemberNum = in.count("totalMemberNum", 1);
    vo.bOverDue = in.flag("overdue");
    // The nested lists come back empty when their key holds no array, so they can be assigned
    // without a test.
    vo.aryMeetingField = readFieldList(in.value("fieldList"));
    vo.aryTagList = readTagList(in.value("tagVoList"));
    vo.aryAttachmentList = readAttachmentList(in.value("fileList"));
    vo.strMentionID = in.idOrNone("mentionId");
}

std::shared_ptr<BlogVo> readShare(const ReplyFields &in, qint64 index, bool night)
{
    // The order of the steps matters: the body must be read before its class is changed, and the
    // feed fields before the type is chosen.
    auto vo = std::make_shared<BlogVo>();
    readPostFields(in, *vo);
    // The quotes are part of the searched text, so a body that already has "article-content-night"
    // does not match and is not changed twice. The class is fixed in the record when it is read; a
    // later change of skin does not reach it.
    if (night)
        vo->strContent.replace(QStringLiteral("class=\"article-content\""),
                               "class=\"article-content-night\"");
    readFeedFields(in, *vo, index);
    // An "isSignup" of 1 outweighs the server's "type": a post with isSignup 1 and type "blog"
    // becomes an activity. Any other value keeps the type as sent.
    vo->setType(vo->nBlogType == 1 ? postKindWord(PostKind::Activity) : in.text("type"));
    vo->aryVideoUrl = readVideoList(in.value("videoList"));
    vo->nHotValue = hotValue(in.value("blogIntegral"));
    vo->nSurveyFlag = in.integer("surveyFlag", 1);
    // When no comment list comes back, aryComment keeps its initial value.
    if (const auto comments = getCommentListByJSONArray(in.value("commentVoList")))
        vo->aryComment = *comments;
    // Each of these three pointers is null when the reply has no such object, so test them before
    // use.
    vo->voteVo = readVote(in.value("vote"));
    vo->lotteryVo = readLottery(in.value("lotteryVo"));
    vo->redPacketVo = readRedPacket(in.value("redPacketVo"));
    return vo;
}

std::shared_ptr<ActivityProjectVo> readProject(const ReplyFields &in)
{
    auto vo = std::make_shared<ActivityProjectVo>();
    vo->strID = in.id("id");
    vo->strBlogID = in.id("blogId");
    vo->strCreateID = in.id("createId");
    vo->strProjectName = in.text("projectName");
    vo->bShow = in.isOne("isShow");
    vo->strCreateDate = in.text("createDate");
    vo->strEndDateTime = in.text("endDate");
    vo->strActivityStartTime = in.text("projectStartDate");
    vo->strActivityEndTime = in.text("projectEndDate");
    vo->strAddress = in.text("projectAddress");
    vo->nStatus = in.integer("status");
    vo->nSignupCount = in.count("signupCount");
    vo->nSelfSignup = in.integer("isSignUp");
    const QJsonValue signup = in.value("signUpVo");
    // The user's own sign-up is a nested object. Without it the name, department and phone number
    // keep their initial values, while nSelfSignup above is read from the project itself.
    if (signup.isObject()) {
        const ReplyFields own(signup.toObject());
        vo->strRealName = own.text("realName");
        vo->strDepartmentName = own.text("orgInfo");
        vo->strPhoneNumber = own.id("phoneNumber");
    }
    vo->strProjectDesc = in.text("projectDesc");
    return vo;
}

std::shared_ptr<BlogVo> readActivity(const ReplyFields &in, qint64 index)
{
    // Starts with the same two layers as readShare, but leaves the body's class alone whatever the
    // skin, and reads no videos, votes, lotteries, red packets or comments.
    auto vo = std::make_shared<BlogVo>();
    readPostFields(in, *vo);
    readFeedFields(in, *vo, index);
    // The type is fixed, so neither "type" nor "isSignup" in the reply can change it.
    vo->setType(postKindWord(PostKind::Activity));
    vo->nProjectJoinNum = in.count("projectNum");
    // Unlike a share's, an activity's heat is read as a whole number.
    vo->nHotValue = in.integer("blogIntegral");
    // A value that is no array gives no list, and the projects keep their initial value.
    if (const auto projects = getProjectListByJSONArray(in.value("projects")))
        vo->aryActivityProject = *projects;
    // toArray gives an empty array for a missing or other value, so the user reader is called in
    // every case.
    vo->aryActivityUser = getUserListByJSONArray(in.value("activityUsers").toArray());
    vo->strActivityAddress = in.text("projectAddress");
    vo->strActivityStartDateTime = in.text("projectStartDate");
    vo->nActivitySignupNum = in.count("signupNum");
    return vo;
}

std::shared_ptr<BlogVo> readQuestion(const ReplyFields &in)
{
    // Sets the same BlogVo members as a share where it can, from the question's own keys, so one
    // record type serves both. Feed members such as pictures, tags and nIndex are not filled.
    auto vo = std::make_shared<BlogVo>();
    vo->setType(postKindWord(PostKind::Question));
    vo->streamId = in.id("id");
    vo->strTitle = in.text("titleName");
    // A question's line feeds become HTML breaks already at this point; the bodies of shares,
    // activities and answers are stored without that step.
    vo->strContent = lineBreaksAsHtml(PostBodies::html(in, "questionContent"));
    vo->strText = in.text("questionText");
    vo->bCollection = in.isOne("hasStore");
    vo->nCollectCount = in.count("storeCount");
    vo->nComefrom = in.integer("questionComefrom");
    vo->orgId = in.id("orgId");
    vo->isSolution = qint32(in.integer("isSolution"));
    vo->vestImg = in.whole("userImgUrl");
    vo->strCreateDate = in.text("createDate");
    vo->strUpdateDate = in.text("updateDate");
    vo->strCreateBy = in.id("createBy");
    vo->nBadge = in.integer("userBadge");
    vo->fIntegral = in.real("userIntegral");
    vo->strUpdateBy = in.id("updateBy");
    vo->strCreateByName = in.text("userNickname");
    vo->strUpdateByName = in.text("updateName");
    vo->nPraiseCount = in.count("praiseCount");
    // The number of answers takes the place that the number of comments has in a share.
    vo->nCommentCount = in.count("answerCount");
    vo->strStartTime = in.text("startDate");
    vo->strEndTime = in.text("endDate");
    vo->nDelFlag = in.integer("delFlag");
    vo->isDraft = in.integer("isDraft");
    return vo;
}

std::shared_ptr<BlogVo> readAnswer(const ReplyFields &in)
{
    auto vo = std::make_shared<BlogVo>();
    vo->setType(postKindWord(PostKind::Answer));
    vo->streamId = in.id("id");
    // Ties the answer to its question; streamId above is the answer's own id.
    vo->strQuestionID = in.id("questionId");
    vo->strContent = PostBodies::html(in, "answerHtml");
    vo->strText = in.text("answerText");
    // An answer names its author under "userId" and "userName", where the other posts use
    // "createBy" and "userNickname".
    vo->strCreateBy = in.id("userId");
    vo->strCreateByName = in.text("userName");
    vo->vestImg = in.whole("userImgUrl");
    vo->nBadge = in.integer("userBadge");
    vo->fIntegral = in.real("userIntegral");
    vo->strPictureUrl = in.wholeIfRelative("picture");
    vo->orgId = in.id("orgId");
    vo->strCreateDate = in.text("createDate");
    vo->nPraiseCount = in.count("praiseCount");
    vo->isSolution = qint32(in.integer("isSolution"));
    vo->strMentionID = in.idOrNone("mentionId");
    return vo;
}

template <class Read> std::optional<BlogList> readPosts(const QJsonValue &value, Read read)
{
    // No array gives nullopt and an empty array gives an empty list, so callers can tell a reply
    // without posts from one with an empty page.
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    BlogList list;
    list.reserve(array.size());
    // The size is read before the new post is appended, so the first post gets 1 and the third
    // gets 3. An element that is no object still yields a post, which keeps this number equal to
    // its place in the reply.
    for (const QJsonValue &item : array)
        list.append(read(ReplyFields(item.toObject()), list.size() + 1));
    return list;
}

} // namespace

std::optional<BlogList> getBlogListByJSONArray(const QJsonValue &value)
{
    // Looked up once, before the loop, so that all posts of one reply are given the same class.
    const bool night = SkinManage::getCurrentSkin() == SkinManage::kNightSkin;
    return readPosts(value,
                     [night](const ReplyFields &in, qint64 index) { return readShare(in, index, night); });
}

std::optional<BlogList> getQAListByJSONArray(const QJsonValue &value)
{
    // The position is ignored, since a question's nIndex is not filled.
    return readPosts(value, [](const ReplyFields &in, qint64) { return readQuestion(in); });
}

std::optional<BlogList> getAnswerListByJSONArray(const QJsonValue &value)
{
    return readPosts(value, [](const ReplyFields &in, qint64) { return readAnswer(in); });
}

BlogList getPlainShareListByJSONArray(const QJsonValue &value)
{
    // Only the basic fields are read and setType is not called, so the type, the counts of the
    // feed and the nested records stay as a new BlogVo has them.
    return readPosts(value,
                     [](const ReplyFields &in, qint64) {
                         auto vo = std::make_shared<BlogVo>();
                         readPostFields(in, *vo);
                         return vo;
                     })
        .value_or(BlogList());
}

std::optional<BlogList> getActivityListByJSONArray(const QJsonValue &value)
{
    // readActivity takes the fields and the position in the order readPosts passes them, so it
    // needs no lambda around it.
    return readPosts(value, readActivity);
}

std::optional<ProjectList> getProjectListByJSONArray(const QJsonValue &value)
{
    // Like the post lists, this tells no array (nullopt) from an empty one. It has its own loop
    // because readPosts builds only BlogList. Both readActivity and code that includes the header
    // can use it.
    if (!value.isArray())
        return std::nullopt;
    ProjectList list;
    for (const QJsonValue &item : value.toArray())
        list.append(readProject(ReplyFields(item.toObject())));
    return list;
}

QList<std::shared_ptr<TagVo>> readTagList(const QJsonValue &value)
{
    QList<std::shared_ptr<TagVo>> list;
    // Unlike the post and project lists, a value that is no array gives an empty list, so a caller
    // cannot tell a missing tag list from an empty one.
    if (!value.isArray())
        return list;
    for (const QJsonValue &item : value.toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<TagVo>();
        vo->strID = in.id("id");
        vo->strTagName = in.text("tagName");
        vo->strTagType = in.text("orgFlag");
        list.append(vo);
    }
    return list;
}

} // namespace kerav::ServerProvider
