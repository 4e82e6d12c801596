#include "ui/screens/Routes.h"

#include "core/model/ActivityProjectVo.h"
#include "core/model/BlogVo.h"
#include "core/model/MessageVo.h"
#include "ui/screens/PlaceholderViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

namespace {

// One half of a screen's registry key, so a changed spelling here must be matched by the feature
// that registers the screen. The order in which globals of different files are initialised is
// unspecified, so no route should be opened from another global's constructor.
const QString kLogin = QStringLiteral("LoginModule");
const QString kHome = QStringLiteral("HomeModule");
const QString kShare = QStringLiteral("ShareModule");
const QString kUser = QStringLiteral("UserModule");
const QString kChat = QStringLiteral("ChatModule");
const QString kNotify = QStringLiteral("NotifyModule");
const QString kMessage = QStringLiteral("MessageModule");
const QString kPersonal = QStringLiteral("PersonalModule");
const QString kActivity = QStringLiteral("ActivityModule");
const QString kFootball = QStringLiteral("FootballModule");
const QString kIntegration = QStringLiteral("IntegrationModule");
const QString kSuggestion = QStringLiteral("SuggestionModule");
const QString kJob = QStringLiteral("JobModule");
const QString kMeeting = QStringLiteral("MeetingBooking");

// The names stay as the layouts give them ("TopRangking" included): pushes
// and links name screens the same way.
struct Row
{
    // Binds to one of the module constants above, which live as long as the table, so a row copies
    // no string.
    const QString &module;
    const char *identifier;
    // UTF-8, read with fromUtf8, since titles such as "首页" do not fit Latin-1; the identifier is
    // plain ASCII and is read with fromLatin1.
    const char *title;
    Routes::Stand stand;
};

using enum Routes::Stand;

const Row kPlaceholders[] = {
    {kHome, "HomeViewController", "", Home},
    {kShare, "ShareHomeViewController", "首页", TabRoot},
    {kHome, "DiscoveryViewController", "发现", TabRoot},
    {kHome, "MessageViewController", "消息", TabRoot},
    {kHome, "PersonalViewController", "我", TabRoot},
    {kShare, "ShareDetailViewController", "分享详情", Notice},
    {kUser, "UserProfileViewController", "个人主页", Notice},
    {kUser, "UserSettingViewController", "个人资料设置", Notice},
    {kChat, "ChatContentViewController", "聊天", Notice},
    {kChat, "ChatListViewController", "聊天", Notice},
    {kNotify, "NotifyListViewController", "通知", Notice},
    {kMessage, "DocViewController", "视频", Notice},
    {kFootball, "FootballLotteryViewController", "竞猜", Notice},
    {kFootball, "MyLotteryViewController", "我的竞猜", Notice},
    {kIntegration, "TopRangkingManageViewController", "排行", Notice},
    {kIntegration, "IntegrationViewController", "我的积分", Notice},
    {kIntegration, "IntegrationDetailManageViewController", "积分明细", Notice},
    {kSuggestion, "SuggestionListViewController", "合理化建议", Notice},
    {kSuggestion, "SuggestionDetailViewController", "建议详情", Notice},
};

// The route functions all reach the registry through here. Adding the placeholders costs only a
// flag test after the first call, so Notice rows need no start-up step; TabRoot and Home rows are
// not covered by it.
ViewController *named(const QString &module, const char *identifier, const QVariantMap &parameters = {})
{
    // A screen no feature has registered yet still opens as its notice.
    Routes::addPlaceholders();
    return ScreenRegistry::instantiate(module, QString::fromLatin1(identifier), parameters);
}

} // namespace

namespace Routes {

// No screen of the login module has a row in kPlaceholders, so this and the login routes below
// give nullptr until the feature has registered them.
ViewController *firstStart()
{
    return named(kLogin, "FirstStartViewController");
}
ViewController *login()
{
    return named(kLogin, "LoginViewController");
}
ViewController *registerName()
{
    return named(kLogin, "RegisterNameViewController");
}
ViewController *registerCompany()
{
    return named(kLogin, "RegisterCompanyViewController");
}
ViewController *registerPhone()
{
    return named(kLogin, "RegisterPhoneViewController");
}
ViewController *registerCode()
{
    return named(kLogin, "RegisterCodeViewController");
}
ViewController *registerPassword()
{
    return named(kLogin, "RegisterPwdViewController");
}
ViewController *resetPassword()
{
    return named(kLogin, "ResetPwdViewController");
}

// Its row stands as Home, so opening it before the real screen exists needs an earlier
// addPlaceholders(Stand::Home, ...).
ViewController *home()
{
    return named(kHome, "HomeViewController");
}
// The one tab root kept under the share module; the other three are under the home module.
ViewController *shareHome()
{
    return named(kShare, "ShareHomeViewController");
}
ViewController *discovery()
{
    return named(kHome, "DiscoveryViewController");
}
// Registered under the home module, not kMessage, despite the identifier.
ViewController *messageCentre()
{
    return named(kHome, "MessageViewController");
}
ViewController *personal()
{
    return named(kHome, "PersonalViewController");
}

// An optional value that is empty gets no key, so the reader sees "not given" rather than an empty
// string. For example, ("42", "", "7") yields streamId "42" and strNotifyCommentID "7", without
// strBlogType. The stream id is written even when empty.
ViewController *shareDetail(const QString &streamId, const QString &blogType, const QString &notifyCommentId)
{
    QVariantMap parameters{{RouteKey::streamId, streamId}};
    if (!blogType.isEmpty())
        parameters.insert(RouteKey::strBlogType, blogType);
    if (!notifyCommentId.isEmpty())
        parameters.insert(RouteKey::strNotifyCommentID, notifyCommentId);
    return named(kShare, "ShareDetailViewController", parameters);
}

// The flag travels as an int: (true, "") yields only nPublicType 1, and (false, link) yields
// nPublicType 0 plus linkStr.
ViewController *publishShare(bool vote, const QString &linkStr)
{
    QVariantMap parameters{{RouteKey::nPublicType, vote ? 1 : 0}};
    if (!linkStr.isEmpty())
        parameters.insert(RouteKey::linkStr, linkStr);
    return named(kShare, "PublishShareViewController", parameters);
}

ViewController *publishQuestion()
{
    return named(kShare, "PublishQuestionViewController");
}

ViewController *editShareBody(int type, const QString &refId)
{
    return named(kShare, "EditShareBodyViewController",
                 {{RouteKey::editShareBodyType, type}, {RouteKey::strRefID, refId}});
}

ViewController *videoCapture(const QString &urlVideoChoosed)
{
    return named(kShare, "VideoCaptureViewController", {{RouteKey::urlVideoChoosed, urlVideoChoosed}});
}

ViewController *checkVideo(const QString &urlVideo)
{
    return named(kShare, "CheckVideoViewController", {{RouteKey::urlVideo, urlVideo}});
}

// The variants hold the shared pointers themselves, so the screen shares both objects with the
// caller. They must be read back as exactly these std::shared_ptr types, as another type would
// give an empty value. A null pointer is still written under its key.
ViewController *activityProject(const std::shared_ptr<ActivityProjectVo> &project,
                                const std::shared_ptr<BlogVo> &blog)
{
    return named(kActivity, "ActivityProjectViewController",
                 {{RouteKey::m_activityProjectVo, QVariant::fromValue(project)},
                  {RouteKey::m_blogVo, QVariant::fromValue(blog)}});
}

ViewController *userProfile(const QString &userId)
{
    return named(kUser, "UserProfileViewController", {{RouteKey::strUserID, userId}});
}

ViewController *userSetting()
{
    return named(kUser, "UserSettingViewController");
}

// Three of the arguments are QStrings, so swapping two of them compiles; the order is id, name,
// picture. The order of the map entries does not matter, as QVariantMap sorts by key.
ViewController *chat(int type, const QString &vestId, const QString &name, const QString &imageUrl)
{
    return named(kChat, "ChatContentViewController",
                 {{RouteKey::nType, type},
                  {RouteKey::strIMGURL, imageUrl},
                  {RouteKey::strNAME, name},
                  {RouteKey::strVestID, vestId}});
}

// The key is present only for a push, with value 1; otherwise the map stays empty.
ViewController *chatList(bool fromPush)
{
    QVariantMap parameters;
    if (fromPush)
        parameters.insert(RouteKey::nEnterType, 1);
    return named(kChat, "ChatListViewController", parameters);
}

ViewController *chatMembers()
{
    return named(kChat, "MemberListViewController");
}

// The callback travels inside a QVariant and has to be read back as GroupChosen. Whatever it
// captures must stay valid for as long as the picker may call it.
ViewController *chooseChatGroup(GroupChosen chosen)
{
    return named(kChat, "ChooseChatGroupViewController",
                 {{RouteKey::chosen, QVariant::fromValue(std::move(chosen))}});
}

// Stored as a 64-bit value, so a type above the int range, such as 5000000000, survives if it is
// read with toLongLong.
ViewController *notifyList(qint64 mainType)
{
    return named(kNotify, "NotifyListViewController", {{RouteKey::nNotifyMainType, mainType}});
}

ViewController *mainMessageList(int mainMessageType)
{
    return named(kMessage, "MainMessageListViewController", {{RouteKey::mainMessageType, mainMessageType}});
}

// A null message leaves its key out, so publishMessage(0) passes the type alone. Callers that pass
// 1 or 2 have to supply the message themselves, as the pair is not checked here.
ViewController *publishMessage(int fromType, const std::shared_ptr<MessageVo> &preMessage)
{
    QVariantMap parameters{{RouteKey::publishMessageFromType, fromType}};
    if (preMessage)
        parameters.insert(RouteKey::m_preMessageVo, QVariant::fromValue(preMessage));
    return named(kMessage, "PublishMessageViewController", parameters);
}

ViewController *publishSchedule()
{
    return named(kMessage, "PublishScheduleViewController");
}

ViewController *publishVote()
{
    return named(kMessage, "PublishVoteViewController");
}

// Opens the same screen as document(), but without the strDocName key.
ViewController *videoPlayer(const QString &url)
{
    return named(kMessage, "DocViewController", {{RouteKey::urlFile, url}});
}

ViewController *document(const QString &url, const QString &name)
{
    return named(kMessage, "DocViewController", {{RouteKey::urlFile, url}, {RouteKey::strDocName, name}});
}

ViewController *survey(const QString &surveyID)
{
    return named(kMessage, "SurveyViewController", {{RouteKey::strSurveyID, surveyID}});
}

// Unlike the optional keys of other routes, bNeedFresh is written even when false.
ViewController *cookieWebPage(const QString &url, bool needFresh)
{
    return named(kMessage, "CustomWebViewController",
                 {{RouteKey::urlFile, url}, {RouteKey::bNeedFresh, needFresh}});
}

// The personal module has no rows in the table, so this and the settings routes below depend on
// the feature's own registration.
ViewController *settings()
{
    return named(kPersonal, "SettingViewController");
}
ViewController *about()
{
    return named(kPersonal, "AboutViewController");
}
ViewController *account()
{
    return named(kPersonal, "AccountViewController");
}
ViewController *editPassword()
{
    return named(kPersonal, "EditPasswordViewController");
}
ViewController *privacySetting()
{
    return named(kPersonal, "PrivacySettingViewController");
}
ViewController *pushSetting()
{
    return named(kPersonal, "PushSettingViewController");
}
ViewController *userShieldList()
{
    return named(kPersonal, "UserShieldListViewController");
}

ViewController *activityHome()
{
    return named(kActivity, "ActivityHomeViewController");
}

ViewController *activityList(int type)
{
    return named(kActivity, "ActivityListViewController", {{RouteKey::activityListType, type}});
}

ViewController *businessCard()
{
    return named(kActivity, "CardWebViewController");
}
ViewController *footballLottery()
{
    return named(kFootball, "FootballLotteryViewController");
}
ViewController *myLottery()
{
    return named(kFootball, "MyLotteryViewController");
}
ViewController *pointsRanking()
{
    return named(kIntegration, "TopRangkingManageViewController");
}
ViewController *points()
{
    return named(kIntegration, "IntegrationViewController");
}
ViewController *pointsDetail()
{
    return named(kIntegration, "IntegrationDetailManageViewController");
}
ViewController *meetingBooking()
{
    return named(kMeeting, "MeetingBookingViewController");
}

ViewController *suggestionList(int type)
{
    return named(kSuggestion, "SuggestionListViewController", {{RouteKey::suggestionListType, type}});
}

ViewController *suggestionDetail(const QString &id)
{
    return named(kSuggestion, "SuggestionDetailViewController", {{RouteKey::strID, id}});
}

ViewController *myJobList(int type)
{
    return named(kJob, "MyJobListViewController", {{RouteKey::jobListPageType, type}});
}

// Gives all 19 rows in table order, whatever their stand, as a fresh list the caller may keep or
// change.
QList<Placeholder> placeholders()
{
    QList<Placeholder> out;
    for (const Row &row : kPlaceholders)
        out << Placeholder{row.module, QString::fromLatin1(row.identifier), QString::fromUtf8(row.title),
                           row.stand};
    return out;
}

// Skips TabRoot and Home rows, because a notice page cannot take their place; those come through
// the overload below.
void addPlaceholders()
{
    // Once: a test's own stand-in registered later is not replaced.
    static bool added = false;
    if (added)
        return;
    added = true;
    for (const Row &row : kPlaceholders)
        if (row.stand == Notice)
            PlaceholderViewController::addPlaceholder(row.module, QString::fromLatin1(row.identifier),
                                                      QString::fromUtf8(row.title));
}

// Has no once-only flag, so each call registers the matching rows again. TabRoot matches four
// rows, which `make` can tell apart by title; Home matches one, whose title is empty.
void addPlaceholders(Stand stand, const std::function<ViewController *(const QString &title)> &make)
{
    for (const Row &row : kPlaceholders) {
        if (row.stand != stand)
            continue;
        const QString title = QString::fromUtf8(row.title);
        // Captured by value because the maker runs after this function has returned, when the
        // caller's `make` and the loop's title may be gone.
        ScreenRegistry::addPlaceholder(row.module, QString::fromLatin1(row.identifier),
                                       [make, title] { return make(title); });
    }
}

} // namespace Routes

} // namespace kerav
