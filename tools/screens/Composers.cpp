// The message, invitation and vote composers, the questionnaire's intro and
// question pages, and the document, player and cookie pages, on the sample
// server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SamplePictures.h"
#include "SampleSession.h"
#include "core/model/MessageVo.h"
#include "core/model/ScheduleJoinStateVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "message/MessageModule.h"
#include "message/compose/ComposePictures.h"
#include "message/compose/PublishMessageViewController.h"
#include "message/compose/PublishScheduleViewController.h"
#include "message/compose/PublishVoteViewController.h"
#include "message/survey/SurveyViewController.h"
#include "message/viewer/CustomWebViewController.h"
#include "message/viewer/DocViewController.h"
#include "message/viewer/MoviePlayerView.h"
#include "net/ServerURL.h"
#include "net/provider/MessageConverter.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/ScrollView.h"
#include "ui/screens/Routes.h"
#include "ui/web/ContentWebView.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>

#include <memory>
#include <optional>

using namespace kerav;
using namespace kerav::screens;

namespace {

void ensureMessages()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    useSampleServer();
    signInSampleUser(QStringLiteral("小禾"));
    MessageModule::registerScreens();
}

std::shared_ptr<UserVo> user(const char *id, const char *name)
{
    auto vo = std::make_shared<UserVo>();
    vo->strUserID = QString::fromLatin1(id);
    vo->strUserName = QString::fromUtf8(name);
    return vo;
}

// A photo as the sample company's: drawn by the sample server's painter,
// one of its own for each colour.
QImage samplePicture(const QColor &color)
{
    return QImage::fromData(sample::samplePicture(QStringLiteral("photo-%1.jpg").arg(color.name())));
}

std::function<ViewController *()> composer(std::function<ViewController *()> make)
{
    return [make] {
        ensureMessages();
        return new CommonNavigationController(make());
    };
}

std::shared_ptr<MessageVo> forwardedVote()
{
    auto message = std::make_shared<MessageVo>();
    message->strID = "4";
    message->strTitle = "年会节目投票";
    message->strAuthorName = "李娜";
    message->strTextContent = "年会节目征集结束，请大家为最喜欢的节目投票，每人一票，周五截止。";
    // As a reply reader gives the server's HTML.
    message->strHtmlContent = ServerProvider::getMessageListByJSONArray(
                                  QJsonArray{QJsonObject{{QStringLiteral("streamContent"),
                                                          "<p>" + message->strTextContent + "</p>"}}})
                                  ->first()
                                  ->strHtmlContent;
    message->voteVo = std::make_shared<VoteVo>();
    // Shares that add up to 100% whole.
    message->voteVo->nVoteTotal = 8;
    for (const auto &[name, count] :
         {std::pair{"相声《新员工》", 4}, {"合唱《明天会更好》", 2}, {"魔术表演", 2}}) {
        auto option = std::make_shared<VoteOptionVo>();
        option->strOptionName = QString::fromUtf8(name);
        option->nCount = count;
        // The sample message's option pictures, as the server names them.
        option->strImage = ServerURL::getWholeURL(
            QStringLiteral("/upload/img/vote-option-%1.jpg").arg(message->voteVo->aryVoteOption.size() + 1));
        message->voteVo->aryVoteOption.append(option);
    }
    return message;
}

void settled(ViewController *)
{
    waitIdle();
}

// Waits until the window's page shows the skin's look: at night, until the
// night look a viewer puts on once its page loaded has run (asked again while
// the page is still white, up to a cap); by day until the scripts asked so far
// have run. Then for the app to be idle: the page is drawn as the user is left
// with it.
void waitPageScripts(ViewController *root)
{
    auto *web = root->window()->findChild<ContentWebView *>();
    if (!web)
        return;
    const bool night = SkinManage::getCurrentSkin() == SkinManage::kNightSkin;
    QElapsedTimer spent;
    spent.start();
    do {
        const auto answer = std::make_shared<std::optional<QString>>();
        web->runJavaScript(QStringLiteral("document.readyState == 'complete' && document.body ? "
                                          "getComputedStyle(document.body).backgroundColor : ''"),
                           ContentWebView::World::App,
                           [answer](const QVariant &value) { *answer = value.toString(); });
        waitFor([answer] { return answer->has_value(); }, 10000);
        const QString background = answer->value_or(QString());
        if (!night || (!background.isEmpty() && background != QLatin1String("rgb(255, 255, 255)")))
            break;
        waitIdle();
    } while (spent.elapsed() < 20000);
    waitIdle();
    // The engine hands its frame to the view after the scripts have answered:
    // until the view shows more than one colour, the page is not on it yet.
    waitFor([web] { return !showsOneColour(web); }, 10000);
    waitIdle();
}

} // namespace

// A new message with its three rows, subject, body and two pictures.
KERAV_SCREEN("compose_message", composer([] {
                 auto *screen = new PublishMessageViewController;
                 screen->setPublishMessageFromType(0);
                 PublishMessageModel *model = screen->model();
                 model->setChosen(MessageComposeModel::To, {}, {user("1002", "李娜"), user("1003", "王强")});
                 model->setChosen(MessageComposeModel::Cc, {}, {user("1004", "刘洋")});
                 model->toggleCopies();
                 model->setSubject("下周出差安排");
                 model->setBody("各位好，下周三去深圳拜访客户，请提前订好车票。");
                 return screen;
             }),
             [](ViewController *root) {
                 auto *screen = topOf<PublishMessageViewController>(root);
                 if (!screen)
                     return;
                 screen->subjectField()->setText(screen->model()->subject());
                 screen->bodyField()->setPlainText(screen->model()->body());
                 for (const QColor &color : {QColor(70, 130, 180), QColor(205, 133, 63)})
                     screen->model()->addPicture(ComposePictures::store(samplePicture(color)));
                 screen->clickToolViewBtn();
                 waitIdle();
             });
// A forward of a vote: the subject and the preview under the body.
KERAV_SCREEN("compose_forward", composer([] {
                 auto *screen = new PublishMessageViewController;
                 screen->setPublishMessageFromType(2, forwardedVote());
                 return screen;
             }),
             [](ViewController *root) {
                 // The whole preview scrolled into sight above the bottom bar
                 // (the page ends 10 below it); the body above is empty.
                 if (auto *screen = topOf<PublishMessageViewController>(root)) {
                     waitIdle();
                     ScrollView *page = screen->form();
                     page->setContentOffset(
                         QPointF(0, qMax(0.0, page->contentSize().height() - page->height())));
                 }
                 waitIdle();
             });
KERAV_SCREEN("compose_reply", composer([] {
                 auto message = forwardedVote();
                 message->strAuthorID = "1002";
                 auto *screen = new PublishMessageViewController;
                 screen->setPublishMessageFromType(1, message);
                 return screen;
             }),
             settled);
namespace {

// The invitation filled in: receiver, subject, body, time and place.
void fillInvitation(PublishScheduleViewController *screen)
{
    screen->model()->setChosen(MessageComposeModel::To, {}, {user("1002", "李娜")});
    screen->subjectField()->setText("季度评审会");
    screen->bodyField()->setPlainText(QStringLiteral("请各部门负责人带上本季度的评审材料准时参加。"));
    screen->placeField()->setText("三楼大会议室");
    screen->model()->chooseTime(QDateTime(QDate(2026, 12, 18), QTime(14, 30)));
    screen->dateTimeField()->setText(screen->model()->timeText());
}

} // namespace

KERAV_SCREEN("compose_invitation", composer([] { return Routes::publishSchedule(); }),
             [](ViewController *root) {
                 if (auto *screen = topOf<PublishScheduleViewController>(root))
                     fillInvitation(screen);
                 waitIdle();
             });
// The same with the time's picker open, the form moved up above it.
KERAV_SCREEN("compose_invitation_time", composer([] { return Routes::publishSchedule(); }),
             [](ViewController *root) {
                 auto *screen = topOf<PublishScheduleViewController>(root);
                 if (!screen)
                     return;
                 fillInvitation(screen);
                 screen->doSelectDate();
                 waitIdle();
             });
KERAV_SCREEN("compose_vote", composer([] { return Routes::publishVote(); }), [](ViewController *root) {
    auto *screen = topOf<PublishVoteViewController>(root);
    if (!screen)
        return;
    screen->subjectField()->setText("团建地点投票");
    screen->model()->setOptionText(100, "西湖徒步");
    screen->model()->setOptionText(101, "温泉度假");
    screen->addOption();
    screen->model()->setOptionPicture(2, ComposePictures::store(samplePicture(QColor(60, 160, 110))));
    screen->typeButton(2);
    waitIdle();
});

KERAV_SCREEN("survey_intro", composer([] { return Routes::survey("1"); }), [](ViewController *root) {
    if (auto *screen = topOf<SurveyViewController>(root))
        waitFor([screen] { return screen->model()->survey() != nullptr; }, 5000);
    waitIdle();
});
// The second question, locked by the linked first one.
KERAV_SCREEN("survey_question", composer([] { return Routes::survey("1"); }), [](ViewController *root) {
    auto *screen = topOf<SurveyViewController>(root);
    if (!screen)
        return;
    SurveyModel *model = screen->model();
    waitFor([model] { return model->survey() != nullptr; }, 5000);
    model->start();
    waitFor([model] { return model->currentIndex() == 0; }, 5000);
    model->tapOption(0);
    model->tapOption(1);
    model->next();
    waitIdle();
});

KERAV_SCREEN("viewer_document", composer([] {
                 return Routes::document(ServerURL::getWholeURL(QStringLiteral("files/guide.htm")),
                                         "员工手册.htm");
             }),
             [](ViewController *root) {
                 waitIdle();
                 waitPageScripts(root);
             });
// Drawn once a frame of the clip is up, held there.
KERAV_SCREEN("viewer_player", composer([] {
                 return Routes::videoPlayer(ServerURL::getWholeURL(QStringLiteral("files/sample.mp4")));
             }),
             [](ViewController *root) {
                 auto *view = root->window()->findChild<MoviePlayerView *>();
                 if (!view)
                     return;
                 holdClipStart(view->player(), [view] { view->player()->pause(); });
                 waitIdle();
             });
KERAV_SCREEN("viewer_cookie_page", composer([] {
                 return Routes::cookieWebPage(ServerURL::getWholeURL(QStringLiteral("files/guide.htm")));
             }),
             [](ViewController *root) {
                 if (auto *screen = topOf<CustomWebViewController>(root))
                     waitFor([screen] { return screen->topNavBarTitle() == QStringLiteral("员工手册"); },
                             5000);
                 waitIdle();
                 waitPageScripts(root);
             });
