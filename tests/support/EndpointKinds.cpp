/*
 * Keeps a table of endpoint getters with the kind and HTTP method of their calls, and compares
 * requests with it as they are sent. watchSentKinds() gives ServerProvider a watcher that hands
 * what it is told to sentKindMismatch(). That function asks endpointsOfURL() which getters could
 * have made the URL, then looks up their rows with endpointKind() and endpointMethod(). The rows
 * and the addresses are two separate sources joined only by the getter's name: the rows are
 * written out here, while the addresses come from ServerURL at the time of the check.
 */
#include "support/EndpointKinds.h"

#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"

#include <gtest/gtest.h>

#include <QHash>

namespace kerav::test {

namespace {

// These strings must stay above kKinds. Objects at namespace scope in one file are constructed in
// the order of their definitions, and the rows copy the strings, so a string defined below the
// table would be copied before it was constructed.
const QString kGet = QStringLiteral("GET");
const QString kPost = QStringLiteral("POST");
// An endpoint that nothing sends to yet: its method is not known.
const QString kAnyMethod;

// clang-format off
const QList<EndpointKind> kKinds{
    {"getLoginToRESTServerURL", CallKind::Read, kPost},
    {"getAllCompanyListURL", CallKind::Read, kGet},
    {"getEditUserPasswordURL", CallKind::Write, kPost},
    {"getRegisterUserURL", CallKind::Write, kPost},
    {"getSendIdentifyingCodeURL", CallKind::Write, kGet},
    {"getChangePasswordURL", CallKind::Write, kPost},
    {"getSetTheNoticeToReadURL", CallKind::Write, kGet},
    {"getNoticeNumURL", CallKind::Read, kGet},
    {"getLogoutActionURL", CallKind::Write, kGet},
    {"getNotifyListByTypeURL", CallKind::Read, kPost},
    {"getRestoreShieldUserByIdURL", CallKind::Write, kGet},
    {"getShieldUserListURL", CallKind::Read, kPost},
    {"getSetNoticeToReadByTypeURL", CallKind::Write, kGet},
    {"getDeleteNoticeByIDURL", CallKind::Write, kGet},
    {"getCheckLoginPhoneServerURL", CallKind::Read, kGet},
    {"getPhoneCodeServerURL", CallKind::Read, kPost},
    {"getDeleteNoticeByTypeURL", CallKind::Write, kGet},
    {"getUpdatePushSwitchSettingURL", CallKind::Write, kPost},
    {"getPushSwitchSettingListURL", CallKind::Read, kGet},
    {"getUserDetailURL", CallKind::Read, kGet},
    {"getEditUserInfoURL", CallKind::Write, kPost},
    {"getAllGroupListURL", CallKind::Read, kGet},
    {"getShareBlog", CallKind::Read, kPost},
    {"getMyAttentionUserListURL", CallKind::Read, kPost},
    {"getAddAttentionURL", CallKind::Write, kGet},
    {"getCancelAttentionURL", CallKind::Write, kGet},
    {"getAllUserListByPageURL", CallKind::Read, kPost},
    {"getFansListURL", CallKind::Read, kPost},
    {"getPraiseShareBlogURL", CallKind::Read, kPost},
    {"getActivityUserListURL", CallKind::Read, kPost},
    {"getUserHeaderImageURL", CallKind::Read, kGet},
    {"getHistoryChatSessionURL", CallKind::Read, kGet},
    {"getSendSingleChatURL", CallKind::Write, kPost},
    {"getSingleChatConByCIdURL", CallKind::Read, kGet},
    {"getHistoryChatUserURL", CallKind::Read, kPost},
    {"getSendGroupChatURL", CallKind::Write, kPost},
    {"getGroupChatConByCIdURL", CallKind::Read, kGet},
    {"getGroupHistoryChatURL", CallKind::Read, kPost},
    {"getCreateOrUpdateChatDiscussionURL", CallKind::Write, kPost},
    {"getChatGroupInfoURL", CallKind::Read, kPost},
    {"getSetPushSwitchURL", CallKind::Write, kPost},
    {"getSetTopChatURL", CallKind::Write, kPost},
    {"getDeleteChatGroupMemberURL", CallKind::Write, kPost},
    {"getSelfExitChatGroupURL", CallKind::Write, kPost},
    {"getTransferChatGroupAdminURL", CallKind::Write, kAnyMethod},
    {"getChatSingleInfoURL", CallKind::Read, kPost},
    {"getClearChatRecordURL", CallKind::Write, kPost},
    {"getDeleteChatSessionByIDURL", CallKind::Write, kPost},
    {"getRenameChatDiscussionURL", CallKind::Write, kPost},
    {"getJoinedGroupChatListURL", CallKind::Read, kGet},
    {"getShareDetailBlog", CallKind::Read, kGet},
    {"getSharePaiserBlog", CallKind::Write, kGet},
    {"getActivityPraiseActionURL", CallKind::Write, kGet},
    {"getCreateComment", CallKind::Write, kPost},
    {"getDeleteComment", CallKind::Write, kGet},
    {"getDeleteActivityCommentURL", CallKind::Write, kGet},
    {"getOperateVoteURL", CallKind::Write, kPost},
    {"getAnswerListURL", CallKind::Read, kPost},
    {"getQuestDetailURL", CallKind::Read, kGet},
    {"getQuestDeleteURL", CallKind::Write, kGet},
    {"getAnswerPaiserURL", CallKind::Write, kGet},
    {"getAnswerPraiseListURL", CallKind::Read, kPost},
    {"getAskUserURL", CallKind::Write, kPost},
    {"getDeleteShareArticleURL", CallKind::Write, kGet},
    {"getAddCollectionURL", CallKind::Write, kPost},
    {"getCancelCollectionURL", CallKind::Write, kGet},
    {"getCollectionBlogURL", CallKind::Read, kPost},
    {"getBlogCommentListByPageURL", CallKind::Read, kPost},
    {"getShareInfoURL", CallKind::Read, kPost},
    {"getShareListByTypeAndTagURL", CallKind::Read, kPost},
    {"getPraiseShareCommentURL", CallKind::Write, kGet},
    {"getPraiseActivityCommentURL", CallKind::Write, kGet},
    {"getSignInByDayURL", CallKind::Write, kGet},
    {"getIntegrationOperationURL", CallKind::Write, kPost},
    {"getTopShareListURL", CallKind::Read, kGet},
    {"getBlogListByTypeURL", CallKind::Read, kPost},
    {"getAttentionShareListURL", CallKind::Read, kPost},
    {"getShieldUserByIdURL", CallKind::Write, kGet},
    {"getReportUserURL", CallKind::Write, kPost},
    {"getSharePraiseListURL", CallKind::Read, kPost},
    {"getActivityDetailURL", CallKind::Read, kGet},
    {"getAnswerDetailURL", CallKind::Read, kGet},
    {"getActivityPraiseListURL", CallKind::Read, kPost},
    {"getActivityCommentListByPageURL", CallKind::Read, kPost},
    {"getAnswerCommentListByPageURL", CallKind::Read, kPost},
    {"getActivityCreateCommentURL", CallKind::Write, kPost},
    {"getRecommendAttentionUserListURL", CallKind::Read, kPost},
    {"getHomeSearchDataURL", CallKind::Read, kGet},
    {"g_answerCommentMentionURL", CallKind::Write, kGet},
    {"getPublishShare", CallKind::Write, kPost},
    {"getCreateAnswerURL", CallKind::Write, kPost},
    {"getCreateQuestURL", CallKind::Write, kPost},
    {"getTagVoListByTypeURL", CallKind::Read, kGet},
    {"getMessageListPersonalURL", CallKind::Read, kPost},
    {"getMessageListFromMeURL", CallKind::Read, kPost},
    {"getSessionMsgListURL", CallKind::Read, kGet},
    {"getPublishMsgURL", CallKind::Write, kPost},
    {"getDeleteMessageURL", CallKind::Write, kGet},
    {"getOperateScheduleURL", CallKind::Write, kPost},
    {"getAddTagToMessageURL", CallKind::Write, kGet},
    {"getRemoveTagFromMessageURL", CallKind::Write, kGet},
    {"getSearchMessageListURL", CallKind::Read, kPost},
    {"getMessageDetailURL", CallKind::Read, kGet},
    {"getMessageListMyGroupURL", CallKind::Read, kPost},
    {"getMessageListMyAllURL", CallKind::Read, kPost},
    {"getDrawLotteryActionURL", CallKind::Write, kGet},
    {"getQuestionSurveyURL", CallKind::Read, kGet},
    {"getQuestionListURL", CallKind::Read, kGet},
    {"getCommitSurveyURL", CallKind::Write, kPost},
    {"getMeetingPlaceListURL", CallKind::Read, kGet},
    {"getCancelReserveMeetingRoomURL", CallKind::Write, kPost},
    {"getReserveMeetingRoomURL", CallKind::Write, kPost},
    {"getMeetingRoomDetailURL", CallKind::Read, kPost},
    {"getMyReserveMeetingListURL", CallKind::Read, kGet},
    {"getMeetingRoomListByParameterURL", CallKind::Read, kPost},
    {"getActivityListURL", CallKind::Read, kPost},
    {"getSignupActivityProjectURL", CallKind::Write, kPost},
    {"getSignupMeetingURL", CallKind::Write, kPost},
    {"getUploadWeixinCardPhotoURL", CallKind::Write, kPost},
    {"getShareWeixinCardImageURL", CallKind::Read, kGet},
    {"getHomeActivityListURL", CallKind::Read, kGet},
    {"getCommitSuggestionURL", CallKind::Write, kPost},
    {"getSuggestionListURL", CallKind::Read, kPost},
    {"getSuggestionBaseDataListURL", CallKind::Read, kGet},
    {"getSuggestionDetailURL", CallKind::Read, kGet},
    {"getCommitSuggestionReviewURL", CallKind::Write, kPost},
    {"getCompanyUserByTrueNameURL", CallKind::Read, kGet},
    {"getIntegrationSortURL", CallKind::Read, kGet},
    {"getInterLeagueListURL", CallKind::Read, kGet},
    {"getChinaLeagueListURL", CallKind::Read, kGet},
    {"getMyLeagueListURL", CallKind::Read, kPost},
    {"getCommitLeagueURL", CallKind::Write, kPost},
    {"getIntegrationListURL", CallKind::Read, kPost},
    {"getHotUserListURL", CallKind::Read, kGet},
    {"getSelfRankUserListURL", CallKind::Read, kGet},
    {"getCompanyRankingListURL", CallKind::Read, kGet},
    {"getBetListURL", CallKind::Read, kGet},
    {"getCreateAlbumFolderURL", CallKind::Write, kPost},
    {"getRemoveAlbumFolderURL", CallKind::Write, kGet},
    {"getMyAlbumFolderInfoURL", CallKind::Read, kGet},
    {"getPublicAlbumFolderInfoURL", CallKind::Read, kPost},
    {"getImageFolderFromIDURL", CallKind::Read, kGet},
    {"getAddImagesIntoFolderURL", CallKind::Write, kPost},
    {"getLoginToVelMoraServerURL", CallKind::Write, kPost},
    {"getUnbindVelMoraAccountURL", CallKind::Write, kGet},
    {"getVerifyVelMoraAccountURL", CallKind::Read, kGet},
    {"getMyJobListURL", CallKind::Read, kGet},
    {"getRemainJobListURL", CallKind::Read, kGet},
    {"getAddJobURL", CallKind::Write, kGet},
    {"getRemoveJobURL", CallKind::Write, kGet},
    {"getIntegralByShareToThirdURL", CallKind::Write, kGet},
    {"getDictionaryConfigDataURL", CallKind::Read, kGet},
    {"getViewWeixinCardURL", CallKind::Read, kGet},
    {"getEditWeixinCardURL", CallKind::Read, kGet},
    {"getCompanyInfoURL", CallKind::Read, kAnyMethod},
    {"getUploadIDCardURL", CallKind::Write, kPost},
    {"getUploadDriveLicenseURL", CallKind::Write, kPost},
    {"getUploadVehicleLicenseURL", CallKind::Write, kPost},
    {"getVelmoraWorkbenchURL", CallKind::Read, kGet},
    {"getLoginInfoURL", CallKind::Read, kAnyMethod},
    {"getSyncAllMemberURL", CallKind::Read, kAnyMethod},
    {"getCreateGroupURL", CallKind::Write, kPost},
    {"getEditGroupURL", CallKind::Write, kPost},
    {"getDismissGroupURL", CallKind::Write, kGet},
    {"getTransferGroupURL", CallKind::Write, kPost},
    {"getJoinGroupURL", CallKind::Write, kPost},
    {"getExitGroupURL", CallKind::Write, kPost},
    {"getCommentListBlog", CallKind::Read, kAnyMethod},
    {"getModifyAlbumFolderURL", CallKind::Write, kAnyMethod},
    {"getGroupAlbumFolderInfoURL", CallKind::Read, kAnyMethod},
    {"getAddImageIntoFolderURL", CallKind::Write, kAnyMethod},
    {"getRemoveImageFromFolderURL", CallKind::Write, kAnyMethod},
    {"getRemoveImagesFromFolderURL", CallKind::Write, kAnyMethod},
    {"getCopyImageToPublicURL", CallKind::Write, kAnyMethod},
    {"getAddImageCommentURL", CallKind::Write, kAnyMethod},
    {"getQueryImagePraiseURL", CallKind::Read, kAnyMethod},
    {"getQueryImageDetailInfoURL", CallKind::Read, kAnyMethod},
    {"getPraiseImageURL", CallKind::Write, kAnyMethod},
    {"getShareDraft", CallKind::Read, kAnyMethod},
    {"getMessageListFromDraftURL", CallKind::Read, kAnyMethod},
    {"getQuestListURL", CallKind::Read, kAnyMethod},
    {"getQuestHotListURL", CallKind::Read, kAnyMethod},
    {"getQuestUnAnswerListURL", CallKind::Read, kAnyMethod},
    {"getAnswerDeleteURL", CallKind::Write, kAnyMethod},
    {"getAnswerSolutionURL", CallKind::Write, kAnyMethod},
    {"getAllNotifyTypeUnreadNumURL", CallKind::Read, kAnyMethod},
    {"getMyNotifyListURL", CallKind::Read, kAnyMethod},
    {"getGroupNotifyListURL", CallKind::Read, kAnyMethod},
    {"getSetAllNotifyToReadURL", CallKind::Write, kAnyMethod},
    {"getNoticeListURL", CallKind::Read, kGet},
    {"getSetNotifyTypeToReadURL", CallKind::Write, kAnyMethod},
    {"getSendChangePwdIdentifyingCodeURL", CallKind::Write, kAnyMethod},
    {"getSearchShareListURL", CallKind::Read, kPost},
    {"getSearchQAListURL", CallKind::Read, kAnyMethod},
    {"getCollectionQuestionURL", CallKind::Read, kAnyMethod},
    {"getActivityProjectListURL", CallKind::Read, kAnyMethod},
    {"getActivityProjectUserListURL", CallKind::Read, kAnyMethod},
    {"getActivityProjectByIDURL", CallKind::Read, kAnyMethod},
    {"getLeagueTypeListURL", CallKind::Read, kAnyMethod},
    {"getShareLotteryURL", CallKind::Read, kAnyMethod},
    {"getMeetingRoomListByPlaceURL", CallKind::Read, kGet},
    // The two upload addresses, outside the table.
    {"getUploadFileURL", CallKind::Write, kPost},
    {"getFormUploadFileURL", CallKind::Write, kPost},
};
// clang-format on

// Every getter's address as the current bases make it.
QList<QPair<QString, QString>> addresses()
{
    // Built anew on each call instead of being kept in a static: a kept list would go on holding
    // the addresses of earlier bases after a test had changed them.
    QList<QPair<QString, QString>> list;
// Only the getter is used; base, kind and path are there because the list passes four arguments.
// One entry yields both the function's name as text and a call to it, so the name here follows a
// rename in ServerURL by itself. The strings in kKinds do not, and sentKindMismatch() then reports
// a getter with no kind.
#define KERAV_ENDPOINT_ADDRESS(getter, base, kind, path)                                                     \
    list.append({QStringLiteral(#getter), ServerURL::getter()});
    KERAV_SERVER_ENDPOINTS(KERAV_ENDPOINT_ADDRESS)
#undef KERAV_ENDPOINT_ADDRESS
    list.append({QStringLiteral("getUploadFileURL"), ServerURL::getUploadFileURL()});
    // The upload getters are added by hand because the macro list does not produce them. An
    // address absent from this list cannot be matched, and a URL that matches nothing passes
    // sentKindMismatch() without a check.
    list.append({QStringLiteral("getFormUploadFileURL"), ServerURL::getFormUploadFileURL()});
    return list;
}

// A plain prefix test would let one endpoint claim the URL of another, as /a/list also starts
// /a/listAll. The address must therefore end at a boundary: a slash or question mark follows it,
// or it ends in = or ? itself and a value follows directly. For the address /a/get?id= and the URL
// /a/get?id=7 the next character is 7, and the final = of the address lets it through.
bool startsAt(const QString &url, const QString &address)
{
    if (url == address)
        return true;
    if (!url.startsWith(address))
        return false;
    // The index is in range only because of the two checks above: a URL that starts with the
    // address without being equal to it is at least one character longer. Read before them, an
    // exact match would go past the end.
    const QChar next = url.at(address.size());
    return next == QLatin1Char('/') || next == QLatin1Char('?') || address.endsWith(QLatin1Char('=')) ||
           address.endsWith(QLatin1Char('?'));
}

} // namespace

// The reference is to the table itself, so it stays valid as long as the program's statics do.
// Code that runs while another file's statics are being constructed must not rely on it, as the
// table may not be built yet.
const QList<EndpointKind> &endpointKinds()
{
    return kKinds;
}

// Compares the whole name, case included, and takes the first row that fits, so a second row for
// the same getter would have no effect. The empty optional means that there is no row, which
// sentKindMismatch() reports as an error of its own.
std::optional<CallKind> endpointKind(const QString &getter)
{
    for (const EndpointKind &row : kKinds) {
        if (row.getter == getter)
            return row.kind;
    }
    return std::nullopt;
}

// An empty result has two meanings: the getter has no row, or its row holds kAnyMethod. A caller
// that must tell them apart asks endpointKind() first, as sentKindMismatch() does.
QString endpointMethod(const QString &getter)
{
    for (const EndpointKind &row : kKinds) {
        if (row.getter == getter)
            return row.method;
    }
    return {};
}

// Goes through all addresses and keeps the getters of the longest one that startsAt() accepts.
// Length has to decide because one address may be the parent of another: the URL /a/share/list
// fits both /a/share and /a/share/list, and the longer one is the closer match. Getters with the
// same address come back in the order of addresses(); with no match the list is empty.
QStringList endpointsOfURL(const QString &sent)
{
    QString url = sent;
    // Everything from the suffix on is dropped, a query behind it included: /a/chat;nsid=x?page=2
    // becomes /a/chat. Left in place, the semicolon would be the character after the address,
    // which startsAt() does not count as a boundary, and /a/chat would not be found.
    const qsizetype suffix = url.indexOf(QLatin1String(";nsid="));
    if (suffix >= 0)
        url.truncate(suffix);
    QStringList best;
    // Lies below every possible length, so the first match always counts as longer. Clearing the
    // list, still empty then, does no harm.
    qsizetype bestLength = -1;
    for (const auto &[getter, address] : addresses()) {
        // An empty address names no endpoint, yet every URL starts with it, so it is left out
        // before the comparison. Only strictly shorter addresses are skipped; one of equal length
        // goes on, which is how getters sharing an address are collected.
        if (address.isEmpty() || !startsAt(url, address) || address.size() < bestLength)
            continue;
        // If addresses of 20, 25 and 25 characters fit in that order, the second clears the first
        // and the third joins the second, so two getters remain. Two beginnings of one URL with
        // equal length are the same text, so the getters left all share one address.
        if (address.size() > bestLength)
            best.clear();
        bestLength = address.size();
        best.append(getter);
    }
    return best;
}

// Suppose two getters share an address, one listed as a read by POST and the other as a write by
// GET. A GET sent as a write skips the first, agrees with the second and gives an empty result. A
// GET sent as a read leaves the second in sentTo and gives the last message, and a PUT leaves
// sentTo empty and gives the one before it.
QString sentKindMismatch(const QString &url, const QString &method, CallKind kind)
{
    const QStringList getters = endpointsOfURL(url);
    // An address made from outside (a scanned sign-in path) is no endpoint.
    if (getters.isEmpty())
        return {};
    // Getters that share an address tell their calls apart by the method.
    QStringList sentTo;
    for (const QString &getter : getters) {
        const std::optional<CallKind> listed = endpointKind(getter);
        // Reached when ServerURL has a getter that kKinds lacks. It ends the check at once, before
        // the getters after it are tried.
        if (!listed)
            return QStringLiteral("the endpoint %1 has no kind in the list").arg(getter);
        const QString listedMethod = endpointMethod(getter);
        // An empty listed method goes with whatever was sent, so the kind alone decides for a
        // kAnyMethod row. The comparison respects case: "get" is not "GET".
        if (!listedMethod.isEmpty() && listedMethod != method)
            continue;
        sentTo << getter;
        // One getter that agrees is enough, since the URL cannot tell which of those sharing it
        // was called.
        if (*listed == kind)
            return {};
    }
    // Here each getter has a row, but with another method. The message names getters, because
    // sentTo has nothing to show.
    if (sentTo.isEmpty())
        return QStringLiteral("a request to %1 (%2) was sent with %3, which none of them takes")
            .arg(url, getters.join(QLatin1Char('/')), method);
    // The four values go in through one arg() call, which fills the markers in a single pass. With
    // chained calls, an escape inside the URL such as %2F could be taken for the marker %2.
    return QStringLiteral("a request to %1 (%2) was sent with %3 as a %4")
        .arg(url, sentTo.join(QLatin1Char('/')), method,
             kind == CallKind::Write ? QStringLiteral("write") : QStringLiteral("read"));
}

// Call it before the first request that is to be checked; earlier ones are not seen. ADD_FAILURE
// marks the running test as failed without leaving the function, so one test can report several
// mismatches. The lambda captures nothing and can outlive this call.
void watchSentKinds()
{
    ServerProvider::setSendWatcher([](const QString &url, const QString &method, CallKind kind) {
        const QString mismatch = sentKindMismatch(url, method, kind);
        if (!mismatch.isEmpty())
            ADD_FAILURE() << mismatch.toStdString();
    });
}

} // namespace kerav::test
