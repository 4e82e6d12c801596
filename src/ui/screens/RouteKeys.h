#pragma once

#include <QLatin1StringView>

// The keys of the parameters a screen opens with: Routes writes them, the
// feature's registration reads them. Each is named after the field of the
// screen it fills, as pushes and links name it.
namespace kerav::RouteKey {

// Share and publish.
inline constexpr QLatin1StringView streamId{"streamId"};
inline constexpr QLatin1StringView strBlogType{"strBlogType"};
inline constexpr QLatin1StringView strNotifyCommentID{"strNotifyCommentID"};
inline constexpr QLatin1StringView nPublicType{"nPublicType"};
inline constexpr QLatin1StringView linkStr{"linkStr"};
inline constexpr QLatin1StringView editShareBodyType{"editShareBodyType"};
inline constexpr QLatin1StringView strRefID{"strRefID"};

// Video.
inline constexpr QLatin1StringView urlVideoChoosed{"urlVideoChoosed"};
inline constexpr QLatin1StringView urlVideo{"urlVideo"};

// Activity.
inline constexpr QLatin1StringView m_activityProjectVo{"m_activityProjectVo"};
inline constexpr QLatin1StringView m_blogVo{"m_blogVo"};
inline constexpr QLatin1StringView activityListType{"activityListType"};

// Users.
inline constexpr QLatin1StringView strUserID{"strUserID"};

// Chat.
inline constexpr QLatin1StringView nType{"nType"};
inline constexpr QLatin1StringView strIMGURL{"strIMGURL"};
inline constexpr QLatin1StringView strNAME{"strNAME"};
inline constexpr QLatin1StringView strVestID{"strVestID"};
inline constexpr QLatin1StringView nEnterType{"nEnterType"};
inline constexpr QLatin1StringView chosen{"chosen"};

// Notifications and messages.
inline constexpr QLatin1StringView nNotifyMainType{"nNotifyMainType"};
inline constexpr QLatin1StringView mainMessageType{"mainMessageType"};
inline constexpr QLatin1StringView publishMessageFromType{"publishMessageFromType"};
inline constexpr QLatin1StringView m_preMessageVo{"m_preMessageVo"};
inline constexpr QLatin1StringView urlFile{"urlFile"};
inline constexpr QLatin1StringView strDocName{"strDocName"};
inline constexpr QLatin1StringView strSurveyID{"strSurveyID"};
inline constexpr QLatin1StringView bNeedFresh{"bNeedFresh"};

// Suggestions.
inline constexpr QLatin1StringView suggestionListType{"suggestionListType"};
inline constexpr QLatin1StringView strID{"strID"};

// Jobs.
inline constexpr QLatin1StringView jobListPageType{"jobListPageType"};
inline constexpr QLatin1StringView jobVo{"jobVo"};
inline constexpr QLatin1StringView nFlag{"nFlag"};
inline constexpr QLatin1StringView strJobID{"strJobID"};
inline constexpr QLatin1StringView strVelmoraAccount{"strVelmoraAccount"};
inline constexpr QLatin1StringView strMyWorkbenchURL{"strMyWorkbenchURL"};

} // namespace kerav::RouteKey
