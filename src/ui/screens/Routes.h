#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QObject;

namespace kerav {

class ActivityProjectVo;
class BlogVo;
class GroupVo;
class MessageVo;
class ViewController;

// The screens that code opens, one typed function each, made through
// ScreenRegistry under the layouts' module and identifier names. Each
// returns a new screen owned by the caller, or nullptr when nothing is
// registered under the name. Only this file and the features' own
// registrations spell those names.
namespace Routes {

// Login.
ViewController *firstStart();
ViewController *login();
ViewController *registerName();
ViewController *registerCompany();
ViewController *registerPhone();
ViewController *registerCode();
ViewController *registerPassword();
ViewController *resetPassword();

// Home and its tab roots.
ViewController *home();
ViewController *shareHome();
ViewController *discovery();
ViewController *messageCentre();
ViewController *personal();

// Share. An empty blog type or comment id is left out.
ViewController *shareDetail(const QString &streamId, const QString &blogType = {},
                            const QString &notifyCommentId = {});
// A vote when `vote`, else a plain share; a link given is attached.
ViewController *publishShare(bool vote, const QString &linkStr = {});
ViewController *publishQuestion();
// The answer editor of question refId (type 1); its answer is posted as
// UiNotices::kAnswerPublished.
ViewController *editShareBody(int type, const QString &refId);
// The short-video recorder, opening the album on the editor's video; and the
// player of a recorded or picked video.
ViewController *videoCapture(const QString &urlVideoChoosed);
ViewController *checkVideo(const QString &urlVideo);
ViewController *activityProject(const std::shared_ptr<ActivityProjectVo> &project,
                                const std::shared_ptr<BlogVo> &blog);

// Users.
ViewController *userProfile(const QString &userId);
ViewController *userSetting();

// Chat. `type` is the chat object's kind (1 a person).
ViewController *chat(int type, const QString &vestId, const QString &name, const QString &imageUrl);
// Opened from a push (`fromPush`) the list says so.
ViewController *chatList(bool fromPush = false);
ViewController *chatMembers();
using GroupChosen = std::function<void(const std::shared_ptr<GroupVo> &group)>;
// The joined-group picker; `chosen` gets the group picked.
ViewController *chooseChatGroup(GroupChosen chosen);

// Notifications and messages.
ViewController *notifyList(qint64 mainType);
ViewController *mainMessageList(int mainMessageType);
// The message composer: 0 a new message, 1 a reply to `preMessage`, 2 its
// forward.
ViewController *publishMessage(int fromType, const std::shared_ptr<MessageVo> &preMessage = nullptr);
// The invitation and vote message composers.
ViewController *publishSchedule();
ViewController *publishVote();
// A media file plays, any other file shows in a web view.
ViewController *videoPlayer(const QString &url);
ViewController *document(const QString &url, const QString &name);
ViewController *survey(const QString &surveyID);
// A web page whose first request carries the app's cookies for it;
// `needFresh` makes its leaving post "RefreshCustomWebViewParent".
ViewController *cookieWebPage(const QString &url, bool needFresh = false);

// Settings.
ViewController *settings();
ViewController *about();
ViewController *account();
ViewController *editPassword();
ViewController *privacySetting();
ViewController *pushSetting();
ViewController *userShieldList();

// Later parts of the app.
ViewController *activityHome();
ViewController *activityList(int type);
ViewController *businessCard();
ViewController *footballLottery();
ViewController *myLottery();
ViewController *pointsRanking();
ViewController *points();
ViewController *pointsDetail();
ViewController *meetingBooking();
ViewController *suggestionList(int type);
ViewController *suggestionDetail(const QString &id);
ViewController *myJobList(int type);

// How a placeholder stands for its screen: a notice page, a home tab root,
// or the home screen the login ends on.
enum class Stand { Notice, TabRoot, Home };

struct Placeholder
{
    QString module;
    QString identifier;
    QString title;
    Stand stand = Stand::Notice;
};

// Every screen that a later part of the app owns, in one table.
QList<Placeholder> placeholders();
// Registers the notice placeholders (once; a real screen keeps its name).
void addPlaceholders();
// Registers the placeholders that stand as `stand`, made by `make` with
// their title; the feature that owns such a stand-in supplies it.
void addPlaceholders(Stand stand, const std::function<ViewController *(const QString &title)> &make);

} // namespace Routes

} // namespace kerav
