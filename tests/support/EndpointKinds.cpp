#include "support/EndpointKinds.h"

#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"

#include <gtest/gtest.h>

#include <QHash>

namespace kerav::test {

namespace {

// clang-format off
const QList<QPair<QString, CallKind>> kKinds{
    {"getLoginToRESTServerURL", CallKind::Read},
    {"getAllCompanyListURL", CallKind::Read},
    {"getEditUserPasswordURL", CallKind::Write},
    {"getRegisterUserURL", CallKind::Write},
    {"getSendIdentifyingCodeURL", CallKind::Write},
    {"getChangePasswordURL", CallKind::Write},
    {"getSetTheNoticeToReadURL", CallKind::Write},
    {"getNoticeNumURL", CallKind::Read},
    {"getLogoutActionURL", CallKind::Write},
    {"getNotifyListByTypeURL", CallKind::Read},
    {"getRestoreShieldUserByIdURL", CallKind::Write},
    {"getShieldUserListURL", CallKind::Read},
    {"getSetNoticeToReadByTypeURL", CallKind::Write},
    {"getDeleteNoticeByIDURL", CallKind::Write},
    {"getCheckLoginPhoneServerURL", CallKind::Read},
    {"getPhoneCodeServerURL", CallKind::Read},
    {"getDeleteNoticeByTypeURL", CallKind::Write},
    {"getUpdatePushSwitchSettingURL", CallKind::Write},
    {"getPushSwitchSettingListURL", CallKind::Read},
    {"getUserDetailURL", CallKind::Read},
    {"getEditUserInfoURL", CallKind::Write},
    {"getAllGroupListURL", CallKind::Read},
    {"getShareBlog", CallKind::Read},
    {"getMyAttentionUserListURL", CallKind::Read},
    {"getAddAttentionURL", CallKind::Write},
    {"getCancelAttentionURL", CallKind::Write},
    {"getAllUserListByPageURL", CallKind::Read},
    {"getFansListURL", CallKind::Read},
    {"getPraiseShareBlogURL", CallKind::Read},
    {"getActivityUserListURL", CallKind::Read},
    {"getUserHeaderImageURL", CallKind::Read},
    {"getHistoryChatSessionURL", CallKind::Read},
    {"getSendSingleChatURL", CallKind::Write},
    {"getSingleChatConByCIdURL", CallKind::Read},
    {"getHistoryChatUserURL", CallKind::Read},
    {"getSendGroupChatURL", CallKind::Write},
    {"getGroupChatConByCIdURL", CallKind::Read},
    {"getGroupHistoryChatURL", CallKind::Read},
    {"getCreateOrUpdateChatDiscussionURL", CallKind::Write},
    {"getChatGroupInfoURL", CallKind::Read},
    {"getSetPushSwitchURL", CallKind::Write},
    {"getSetTopChatURL", CallKind::Write},
    {"getDeleteChatGroupMemberURL", CallKind::Write},
    {"getSelfExitChatGroupURL", CallKind::Write},
    {"getTransferChatGroupAdminURL", CallKind::Write},
    {"getChatSingleInfoURL", CallKind::Read},
    {"getClearChatRecordURL", CallKind::Write},
    {"getDeleteChatSessionByIDURL", CallKind::Write},
    {"getRenameChatDiscussionURL", CallKind::Write},
    {"getJoinedGroupChatListURL", CallKind::Read},
    {"getShareDetailBlog", CallKind::Read},
    {"getSharePaiserBlog", CallKind::Write},
    {"getActivityPraiseActionURL", CallKind::Write},
    {"getCreateComment", CallKind::Write},
    {"getDeleteComment", CallKind::Write},
    {"getDeleteActivityCommentURL", CallKind::Write},
    {"getOperateVoteURL", CallKind::Write},
    {"getAnswerListURL", CallKind::Read},
    {"getQuestDetailURL", CallKind::Read},
    {"getQuestDeleteURL", CallKind::Write},
    {"getAnswerPaiserURL", CallKind::Write},
    {"getAnswerPraiseListURL", CallKind::Read},
    {"getAskUserURL", CallKind::Write},
    {"getDeleteShareArticleURL", CallKind::Write},
    {"getAddCollectionURL", CallKind::Write},
    {"getCancelCollectionURL", CallKind::Write},
    {"getCollectionBlogURL", CallKind::Read},
    {"getBlogCommentListByPageURL", CallKind::Read},
    {"getShareInfoURL", CallKind::Read},
    {"getShareListByTypeAndTagURL", CallKind::Read},
    {"getPraiseShareCommentURL", CallKind::Write},
    {"getPraiseActivityCommentURL", CallKind::Write},
    {"getSignInByDayURL", CallKind::Write},
    {"getIntegrationOperationURL", CallKind::Write},
    {"getTopShareListURL", CallKind::Read},
    {"getBlogListByTypeURL", CallKind::Read},
    {"getAttentionShareListURL", CallKind::Read},
    {"getShieldUserByIdURL", CallKind::Write},
    {"getReportUserURL", CallKind::Write},
    {"getSharePraiseListURL", CallKind::Read},
    {"getActivityDetailURL", CallKind::Read},
    {"getAnswerDetailURL", CallKind::Read},
    {"getActivityPraiseListURL", CallKind::Read},
    {"getActivityCommentListByPageURL", CallKind::Read},
    {"getAnswerCommentListByPageURL", CallKind::Read},
    {"getActivityCreateCommentURL", CallKind::Write},
    {"getRecommendAttentionUserListURL", CallKind::Read},
    {"getHomeSearchDataURL", CallKind::Read},
    {"g_answerCommentMentionURL", CallKind::Write},
    {"getPublishShare", CallKind::Write},
    {"getCreateAnswerURL", CallKind::Write},
    {"getCreateQuestURL", CallKind::Write},
    {"getTagVoListByTypeURL", CallKind::Read},
    {"getMessageListPersonalURL", CallKind::Read},
    {"getMessageListFromMeURL", CallKind::Read},
    {"getSessionMsgListURL", CallKind::Read},
    {"getPublishMsgURL", CallKind::Write},
    {"getDeleteMessageURL", CallKind::Write},
    {"getOperateScheduleURL", CallKind::Write},
    {"getAddTagToMessageURL", CallKind::Write},
    {"getRemoveTagFromMessageURL", CallKind::Write},
    {"getSearchMessageListURL", CallKind::Read},
    {"getMessageDetailURL", CallKind::Read},
    {"getMessageListMyGroupURL", CallKind::Read},
    {"getMessageListMyAllURL", CallKind::Read},
    {"getDrawLotteryActionURL", CallKind::Write},
    {"getQuestionSurveyURL", CallKind::Read},
    {"getQuestionListURL", CallKind::Read},
    {"getCommitSurveyURL", CallKind::Write},
    {"getMeetingPlaceListURL", CallKind::Read},
    {"getCancelReserveMeetingRoomURL", CallKind::Write},
    {"getReserveMeetingRoomURL", CallKind::Write},
    {"getMeetingRoomDetailURL", CallKind::Read},
    {"getMyReserveMeetingListURL", CallKind::Read},
    {"getMeetingRoomListByParameterURL", CallKind::Read},
    {"getActivityListURL", CallKind::Read},
    {"getSignupActivityProjectURL", CallKind::Write},
    {"getSignupMeetingURL", CallKind::Write},
    {"getUploadWeixinCardPhotoURL", CallKind::Write},
    {"getShareWeixinCardImageURL", CallKind::Read},
    {"getHomeActivityListURL", CallKind::Read},
    {"getCommitSuggestionURL", CallKind::Write},
    {"getSuggestionListURL", CallKind::Read},
    {"getSuggestionBaseDataListURL", CallKind::Read},
    {"getSuggestionDetailURL", CallKind::Read},
    {"getCommitSuggestionReviewURL", CallKind::Write},
    {"getCompanyUserByTrueNameURL", CallKind::Read},
    {"getIntegrationSortURL", CallKind::Read},
    {"getInterLeagueListURL", CallKind::Read},
    {"getChinaLeagueListURL", CallKind::Read},
    {"getMyLeagueListURL", CallKind::Read},
    {"getCommitLeagueURL", CallKind::Write},
    {"getIntegrationListURL", CallKind::Read},
    {"getHotUserListURL", CallKind::Read},
    {"getSelfRankUserListURL", CallKind::Read},
    {"getCompanyRankingListURL", CallKind::Read},
    {"getBetListURL", CallKind::Read},
    {"getCreateAlbumFolderURL", CallKind::Write},
    {"getRemoveAlbumFolderURL", CallKind::Write},
    {"getMyAlbumFolderInfoURL", CallKind::Read},
    {"getPublicAlbumFolderInfoURL", CallKind::Read},
    {"getImageFolderFromIDURL", CallKind::Read},
    {"getAddImagesIntoFolderURL", CallKind::Write},
    {"getLoginToVelMoraServerURL", CallKind::Write},
    {"getUnbindVelMoraAccountURL", CallKind::Write},
    {"getVerifyVelMoraAccountURL", CallKind::Read},
    {"getMyJobListURL", CallKind::Read},
    {"getRemainJobListURL", CallKind::Read},
    {"getAddJobURL", CallKind::Write},
    {"getRemoveJobURL", CallKind::Write},
    {"getIntegralByShareToThirdURL", CallKind::Write},
    {"getDictionaryConfigDataURL", CallKind::Read},
    {"getViewWeixinCardURL", CallKind::Read},
    {"getEditWeixinCardURL", CallKind::Read},
    {"getCompanyInfoURL", CallKind::Read},
    {"getUploadIDCardURL", CallKind::Write},
    {"getUploadDriveLicenseURL", CallKind::Write},
    {"getUploadVehicleLicenseURL", CallKind::Write},
    {"getVelmoraWorkbenchURL", CallKind::Read},
    {"getLoginInfoURL", CallKind::Read},
    {"getSyncAllMemberURL", CallKind::Read},
    {"getCreateGroupURL", CallKind::Write},
    {"getEditGroupURL", CallKind::Write},
    {"getDismissGroupURL", CallKind::Write},
    {"getTransferGroupURL", CallKind::Write},
    {"getJoinGroupURL", CallKind::Write},
    {"getExitGroupURL", CallKind::Write},
    {"getCommentListBlog", CallKind::Read},
    {"getModifyAlbumFolderURL", CallKind::Write},
    {"getGroupAlbumFolderInfoURL", CallKind::Read},
    {"getAddImageIntoFolderURL", CallKind::Write},
    {"getRemoveImageFromFolderURL", CallKind::Write},
    {"getRemoveImagesFromFolderURL", CallKind::Write},
    {"getCopyImageToPublicURL", CallKind::Write},
    {"getAddImageCommentURL", CallKind::Write},
    {"getQueryImagePraiseURL", CallKind::Read},
    {"getQueryImageDetailInfoURL", CallKind::Read},
    {"getPraiseImageURL", CallKind::Write},
    {"getShareDraft", CallKind::Read},
    {"getMessageListFromDraftURL", CallKind::Read},
    {"getQuestListURL", CallKind::Read},
    {"getQuestHotListURL", CallKind::Read},
    {"getQuestUnAnswerListURL", CallKind::Read},
    {"getAnswerDeleteURL", CallKind::Write},
    {"getAnswerSolutionURL", CallKind::Write},
    {"getAllNotifyTypeUnreadNumURL", CallKind::Read},
    {"getMyNotifyListURL", CallKind::Read},
    {"getGroupNotifyListURL", CallKind::Read},
    {"getSetAllNotifyToReadURL", CallKind::Write},
    {"getNoticeListURL", CallKind::Read},
    {"getSetNotifyTypeToReadURL", CallKind::Write},
    {"getSendChangePwdIdentifyingCodeURL", CallKind::Write},
    {"getSearchShareListURL", CallKind::Read},
    {"getSearchQAListURL", CallKind::Read},
    {"getCollectionQuestionURL", CallKind::Read},
    {"getActivityProjectListURL", CallKind::Read},
    {"getActivityProjectUserListURL", CallKind::Read},
    {"getActivityProjectByIDURL", CallKind::Read},
    {"getLeagueTypeListURL", CallKind::Read},
    {"getShareLotteryURL", CallKind::Read},
    {"getMeetingRoomListByPlaceURL", CallKind::Read},
    // The two upload addresses, outside the table.
    {"getUploadFileURL", CallKind::Write},
    {"getFormUploadFileURL", CallKind::Write},
};
// clang-format on

// Every getter's address as the current bases make it.
QList<QPair<QString, QString>> addresses()
{
    QList<QPair<QString, QString>> list;
#define KERAV_ENDPOINT_ADDRESS(getter, base, path)                                                           \
    list.append({QStringLiteral(#getter), ServerURL::getter()});
    KERAV_SERVER_ENDPOINTS(KERAV_ENDPOINT_ADDRESS)
#undef KERAV_ENDPOINT_ADDRESS
    list.append({QStringLiteral("getUploadFileURL"), ServerURL::getUploadFileURL()});
    list.append({QStringLiteral("getFormUploadFileURL"), ServerURL::getFormUploadFileURL()});
    return list;
}

bool startsAt(const QString &url, const QString &address)
{
    if (url == address)
        return true;
    if (!url.startsWith(address))
        return false;
    const QChar next = url.at(address.size());
    return next == QLatin1Char('/') || next == QLatin1Char('?') || address.endsWith(QLatin1Char('=')) ||
           address.endsWith(QLatin1Char('?'));
}

} // namespace

const QList<QPair<QString, CallKind>> &endpointKinds()
{
    return kKinds;
}

std::optional<CallKind> endpointKind(const QString &getter)
{
    for (const auto &[name, kind] : kKinds) {
        if (name == getter)
            return kind;
    }
    return std::nullopt;
}

QStringList endpointsOfURL(const QString &sent)
{
    QString url = sent;
    const qsizetype suffix = url.indexOf(QLatin1String(";nsid="));
    if (suffix >= 0)
        url.truncate(suffix);
    QStringList best;
    qsizetype bestLength = -1;
    for (const auto &[getter, address] : addresses()) {
        if (address.isEmpty() || !startsAt(url, address) || address.size() < bestLength)
            continue;
        if (address.size() > bestLength)
            best.clear();
        bestLength = address.size();
        best.append(getter);
    }
    return best;
}

QString sentKindMismatch(const QString &url, CallKind kind)
{
    const QStringList getters = endpointsOfURL(url);
    // An address made from outside (a scanned sign-in path) is no endpoint.
    if (getters.isEmpty())
        return {};
    for (const QString &getter : getters) {
        const std::optional<CallKind> listed = endpointKind(getter);
        if (!listed)
            return QStringLiteral("the endpoint %1 has no kind in the list").arg(getter);
        if (*listed == kind)
            return {};
    }
    return QStringLiteral("a request to %1 (%2) was sent as a %3")
        .arg(url, getters.join(QLatin1Char('/')),
             kind == CallKind::Write ? QStringLiteral("write") : QStringLiteral("read"));
}

void watchSentKinds()
{
    ServerProvider::setSendWatcher([](const QString &url, CallKind kind) {
        const QString mismatch = sentKindMismatch(url, kind);
        if (!mismatch.isEmpty())
            ADD_FAILURE() << mismatch.toStdString();
    });
}

} // namespace kerav::test
