// The buttons that start a write, double clicked as a user does, with the
// mouse on the window: the server answering at once (the second click comes
// once the first is answered, while the form may be leaving) and answering
// late (both clicks while the write is out). Each sends one request, and the
// second click opens nothing, neither on the form nor on the screen beneath.
// The table is drawn from the write sites: a site is a row here or is named,
// with why, among those the table leaves out.
#include "WriteSites.h"

#include "core/model/MessageVo.h"
#include "message/MessageModule.h"
#include "message/compose/MessageComposeModel.h"
#include "message/compose/PublishMessageViewController.h"
#include "message/list/MainMessageListViewController.h"
#include "people/chooser/ChooseUserAndGroupViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "points/football/LeagueVo.h"
#include "points/football/LotteryCommitViewController.h"
#include "support/JsonFixture.h"
#include "support/TabRootScreenTest.h"
#include "ui/screens/Routes.h"

#include <QAbstractAnimation>
#include <QJsonArray>
#include <QSet>
#include <QTest>
#include <QWindow>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Sites whose buttons the table leaves out, and why.
const QList<std::pair<QString, QString>> kLeftOut{
    // Cells and toggles that stay where they are after their write: a second
    // click after the answer is another write (unpraise, uncollect, unfollow)
    // or finds its row gone; their one request while out is held by the
    // request's sameness (StatedCall::mayGo) and the model's sending.
    {"people/FollowWrite.cpp block", "a toggle in rows"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::praiseCall", "a toggle"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::praisePost", "a toggle"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::toggleCollect", "a toggle"},
    {"message/detail/MessageDetailModel.cpp MessageDetailModel::toggleStar", "a toggle"},
    {"settings/options/PrivacySettingModel.cpp PrivacySettingModel::change", "a switch"},
    {"settings/options/PushSettingModel.cpp PushSettingModel::save", "a switch"},
    {"notify/NotifyListModel.cpp NotifyListModel::setReadState", "a row's mark"},
    {"notify/NotifyListModel.cpp NotifyListModel::markAllRead", "a menu item"},
    {"notify/NotifyListModel.cpp NotifyListModel::remove", "a row's delete, asked first"},
    {"notify/NotifyListModel.cpp NotifyListModel::removeAll", "a menu item, asked first"},
    {"share/rows/ShareListCell.cpp ShareListCell::reportAuthor", "a row's sheet"},
    {"share/rows/ShareListCell.cpp ShareListCell::shieldAuthor", "a row's sheet"},
    {"share/rows/ShareVoteView.cpp ShareVoteView::doCommitVote", "a row's vote"},
    {"share/rows/StoreCollectionCell.cpp StoreCollectionCell::cancelStoreShare", "a row's cancel"},
    {"ui/business/BusinessCommonShare.cpp BusinessCommon::showShareActionSheet", "a sheet's item"},
    {"settings/options/UserShieldListModel.cpp UserShieldListModel::restore", "a row's button"},
    {"chat/sessions/ChatListModel.cpp ChatListModel::deleteSession", "a row's delete"},
    {"album/AlbumFolderListModel.cpp AlbumFolderListModel::remove", "a row's delete, asked first"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::deleteComment", "a row's delete, asked first"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::deletePost", "a sheet's delete, asked first"},
    {"message/detail/MessageDetailModel.cpp MessageDetailModel::deleteCurrent", "a delete, asked first"},
    {"brand/jobs/JobWebModel.cpp JobWebModel::remove", "a delete, asked first"},
    {"brand/jobs/VelmoraJobModel.cpp VelmoraJobModel::remove", "a delete, asked first"},
    {"meeting/records/BookingRecordModel.cpp BookingRecordModel::cancel", "a row's cancel, asked first"},
    {"login/signin/FirstStartModel.cpp FirstStartModel::logout", "no button: the start's own"},
    {"share/feed/ShareHomeModel.cpp ShareHomeModel::signIn", "no button: the home's day sign-in"},
    // Pictures and files: the second click opens the picker again; the
    // write goes once a picture is chosen.
    {"activity/card/EditCardModel.cpp EditCardModel::upload", "a picture chosen"},
    {"album/AlbumImageListModel.cpp AlbumImageListModel::upload", "pictures chosen"},
    {"brand/card/WeiXinCardModel.cpp WeiXinCardModel::photoPicked", "a picture chosen"},
    {"brand/certificate/CertificateUploadModel.cpp CertificateUploadModel::upload", "a picture taken"},
    {"users/edit/EditUserHeaderModel.cpp EditUserHeaderModel::upload", "a picture chosen"},
    {"users/profile/UserProfileModel.cpp UserProfileModel::changeCover", "a picture chosen"},
    {"settings/menu/DiscoveryModel.cpp DiscoveryModel::signInWithCode", "a code scanned"},
    {"chat/conversation/ChatContentModel.cpp ChatContentModel::send", "the keyboard's send"},
    {"chat/group/ChatInfoModel.cpp ChatInfoModel::write", "switches and member items"},
    {"people/chooser/ChooseUserModel.cpp ChooseUserModel::startChat", "a chooser's 确定"},
    // Forms whose button has no row yet: the leaving screen's hold covers
    // them as it covers the rows' forms (every pop and dismiss).
    {"activity/signup/ActivityDetailOldModel.cpp ActivityDetailOldModel::signup", "no row yet"},
    {"activity/signup/ActivityProjectModel.cpp ActivityProjectModel::signup", "no row yet"},
    {"activity/signup/ActivityProjectOldModel.cpp ActivityProjectOldModel::signup", "no row yet"},
    {"album/CreateAlbumModel.cpp CreateAlbumModel::create", "no row yet"},
    {"brand/jobs/MyJobListModel.cpp MyJobListModel::add", "no row yet"},
    {"brand/jobs/VerifyJobModel.cpp VerifyJobModel::submit", "no row yet"},
    {"chat/group/ChatDiscussionNameModel.cpp ChatDiscussionNameModel::rename", "no row yet"},
    {"login/password/ChangePasswordModel.cpp ChangePasswordModel::reset", "no row yet"},
    {"login/password/ChangePasswordModel.cpp ChangePasswordModel::sendCode", "no row yet"},
    {"login/register/RegisterStepModel.cpp RegisterStepModel::writeCall", "no row yet"},
    {"meeting/booking/MeetingBookDetailModel.cpp MeetingBookDetailModel::reserve", "no row yet"},
    {"message/detail/MessageDetailActions.cpp MessageDetailModel::commitVote", "no row yet"},
    {"message/detail/MessageDetailActions.cpp MessageDetailModel::draw", "no row yet"},
    {"message/detail/MessageDetailActions.cpp MessageDetailModel::replySchedule", "no row yet"},
    {"message/survey/SurveyModel.cpp SurveyModel::submit", "no row yet"},
    {"publish/ComposerModel.cpp ComposerModel::beginPublish", "no row yet"},
    {"publish/share/EditShareBodyModel.cpp EditShareBodyModel::publishAnswer", "no row yet"},
    {"settings/options/EditPasswordModel.cpp EditPasswordModel::change", "no row yet"},
    {"share/detail/RewardView.cpp RewardView::doReward", "no row yet"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::inviteAnswerers", "no row yet"},
    {"share/detail/ShareDetailModel.cpp ShareDetailModel::sendComment", "no row yet"},
    {"suggestion/detail/SuggestionDetailModel.cpp SuggestionDetailModel::commit", "no row yet"},
    {"suggestion/edit/AddSuggestionModel.cpp AddSuggestionModel::submit", "no row yet"},
    {"users/edit/UserEditModel.cpp UserEditModel::commit", "no row yet"},
};

class WriteButtonsTest : public TabRootScreenTest
{
protected:
    // A row: the write site, its request, and the screens up to its button.
    struct Row
    {
        const char *name;
        QString site;
        QString method;
        QString path;
        // Shows the form (and what lies beneath) and gives its button.
        QWidget *(WriteButtonsTest::*open)();
        QJsonValue answer = QJsonObject{};
    };

    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        logIn(QStringLiteral("zhang"), QStringLiteral("pw"));
        MessageModule::registerScreens();
    }

    QList<Row> rows() const
    {
        return {
            {"a reply's 发送", "message/compose/MessageComposeModel.cpp MessageComposeModel::send", "POST",
             rest("mobile/stream/new"), &WriteButtonsTest::reply},
            {"a new message's 发送", "message/compose/MessageComposeModel.cpp MessageComposeModel::send",
             "POST", rest("mobile/stream/new"), &WriteButtonsTest::newMessage},
            {"确认投注", "points/football/LotteryCommitModel.cpp LotteryCommitModel::send", "POST",
             rest("mobile/3.0/football/quiz"), &WriteButtonsTest::bet},
        };
    }

    // Each run starts from its own root, with points to bet.
    void start()
    {
        Common::getCurrentUserVo()->fIntegrationCount = 1000;
        ViewController::setTransitionDurationMs(0);
        show(new ViewController);
    }

    // A left click on the window where the widget's centre shows now: the
    // window gives it to whatever is there at that moment.
    QPoint aimAt(QWidget *widget) const { return widget->mapTo(navigation, widget->rect().center()); }
    void clickAt(QPoint inWindow) const
    {
        QTest::mouseClick(navigation->windowHandle(), Qt::LeftButton, {}, inWindow);
    }

    // Nothing slides and nothing travels.
    bool settled() const
    {
        const auto animations = navigation->findChildren<QAbstractAnimation *>();
        for (const QAbstractAnimation *animation : animations)
            if (animation->state() == QAbstractAnimation::Running)
                return false;
        return nothingInFlight();
    }

    // Nothing lies over the widget's centre: a click there reaches it.
    bool reachable(QWidget *widget) const
    {
        const QWidget *at = navigation->childAt(aimAt(widget));
        return at && (at == widget || widget->isAncestorOf(at));
    }

    // The screens the window holds.
    QSet<ViewController *> screens() const
    {
        const auto all = navigation->findChildren<ViewController *>();
        return {all.cbegin(), all.cend()};
    }

    // The button of that title the window shows.
    Button *shownButton(const QString &title) const
    {
        const auto buttons = navigation->findChildren<Button *>();
        for (Button *button : buttons)
            if (button->title() == title && button->isVisible())
                return button;
        return nullptr;
    }

    // A reply to message 77 from 陈 presented over the root, its body typed.
    QWidget *reply()
    {
        auto message = std::make_shared<MessageVo>();
        message->strID = QStringLiteral("77");
        message->strTitle = QStringLiteral("方案");
        message->strAuthorID = QStringLiteral("5");
        message->strAuthorName = QStringLiteral("陈");
        message->strHtmlContent = serverHtml(QStringLiteral("<p>原文</p>"));
        auto *composer = qobject_cast<PublishMessageViewController *>(Routes::publishMessage(1, message));
        if (!composer)
            return nullptr;
        CommonNavigationController::presentWithoutBar(navigation->topViewController(), composer);
        drainEvents();
        composer->bodyField()->setPlainText(QStringLiteral("好的"));
        return composer->sendButton();
    }

    // The inbox, and a new message opened by its 新建, its receiver chosen:
    // a click that falls through the closing composer opens another.
    QWidget *newMessage()
    {
        server->on("POST", rest("mobile/search/stream/toMe"),
                   Reply::json(QJsonObject{{"content", QJsonArray{}}, {"totalElements", 0}}));
        auto *list = new MainMessageListViewController;
        list->setMainMessageType(1);
        navigation->pushViewController(list, false);
        drainEvents();
        Button *create = shownButton(QStringLiteral("新建"));
        if (!create) {
            ADD_FAILURE() << "the inbox shows no 新建";
            return nullptr;
        }
        // The inbox's first page comes under its waiting overlay.
        if (!waitUntil([&] { return reachable(create); })) {
            ADD_FAILURE() << "新建 stays covered";
            return nullptr;
        }
        clickAt(aimAt(create));
        drainEvents();
        auto *composer = qobject_cast<PublishMessageViewController *>(ViewController::topScreen(navigation));
        if (!composer) {
            ADD_FAILURE() << "新建 opened no composer";
            return nullptr;
        }
        composer->addReceiver(MessageComposeModel::To);
        drainEvents();
        auto *picker =
            qobject_cast<ChooseUserAndGroupViewController *>(ViewController::topScreen(navigation));
        if (!picker)
            return nullptr;
        auto chosen = std::make_shared<UserVo>();
        chosen->strUserID = QStringLiteral("7");
        chosen->strUserName = QStringLiteral("王五");
        composer->completeChooseUserAndGroupAction(picker, {}, {chosen});
        composer->navigationController()->popViewController(false);
        drainEvents();
        composer->subjectField()->setText(QStringLiteral("周会"));
        composer->bodyField()->setPlainText(QStringLiteral("三点开始"));
        return composer->sendButton();
    }

    // The confirmation of a bet of 50 on a fixture not bet on yet, pushed.
    QWidget *bet()
    {
        auto fixture = std::make_shared<LeagueVo>();
        fixture->strID = QString::number(++m_fixtures);
        fixture->strDate = QStringLiteral("2016年06月12日");
        fixture->fEqualOdds = 3.2;
        fixture->nCommitGuess = 2;
        auto selection = std::make_shared<LeagueSelectVo>();
        selection->aryLeague = {fixture};
        selection->nLeagueNum = 1;
        auto *screen = new LotteryCommitViewController(selection, {50});
        navigation->pushViewController(screen, false);
        drainEvents();
        return screen->findChild<Button *>(QStringLiteral("btnCommit"));
    }

private:
    int m_fixtures = 0;
};

} // namespace

TEST_F(WriteButtonsTest, EveryWriteSiteHasAButtonRowOrIsNamedLeftOut)
{
    const QStringList sites = writeSites();
    ASSERT_FALSE(sites.isEmpty());
    QStringList named;
    for (const Row &row : rows())
        named << row.site;
    for (const auto &[site, why] : kLeftOut)
        named << site;
    QStringList missing;
    QStringList stale;
    for (const QString &site : sites)
        if (!named.contains(site))
            missing << site;
    for (const QString &site : std::as_const(named))
        if (!sites.contains(site))
            stale << site;
    EXPECT_EQ(missing, QStringList()) << "write sites whose button has no row";
    EXPECT_EQ(stale, QStringList()) << "rows that are no write site";
}

TEST_F(WriteButtonsTest, ADoubleClickSendsOneWriteAndOpensNothing)
{
    enum class Answer { AtOnce, AtOnceMidSlide, Late };
    const std::pair<Answer, const char *> answers[] = {
        {Answer::AtOnce, "answered at once"},
        {Answer::AtOnceMidSlide, "answered at once, second click half way through what the answer began"},
        {Answer::Late, "answered late"},
    };
    for (const Row &row : rows()) {
        for (const auto &[when, what] : answers) {
            SCOPED_TRACE(std::string(row.name) + ", " + what);
            const bool late = when == Answer::Late;
            start();
            const Reply answer = Reply::json(row.answer);
            server->on(row.method, row.path, late ? Reply(Reply(answer).untilReleased()) : answer);
            QWidget *button = (this->*row.open)();
            ASSERT_NE(button, nullptr);
            // What the screens beneath could not load is no part of it.
            for (AlertView *alert : AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(0, false);
            ASSERT_TRUE(button->isEnabled());
            ASSERT_TRUE(waitUntil([&] { return reachable(button); }));
            // Stack and presentation slide as on a real display.
            ViewController::setTransitionDurationMs(300);
            const int before = server->countOf(row.path, row.method);
            const int answeredBefore = answered(row.path);
            const auto answeredNow = [&] { return answered(row.path) == answeredBefore + 1; };
            const QPoint at = aimAt(button);
            clickAt(at);
            ASSERT_TRUE(waitUntil([&] { return server->countOf(row.path, row.method) == before + 1; }));
            // Answered at once, the second click comes once whatever follows
            // the answer has begun (the form leaving, a screen opening), at
            // its start or half way through. The screens then shown are all
            // there may be.
            if (!late)
                ASSERT_TRUE(waitUntil(answeredNow));
            if (when == Answer::AtOnceMidSlide) {
                const auto animations = navigation->findChildren<QAbstractAnimation *>();
                for (QAbstractAnimation *animation : animations)
                    if (!animation->group() && animation->state() == QAbstractAnimation::Running)
                        animation->setCurrentTime(animation->duration() / 2);
            }
            const QSet<ViewController *> shown = screens();
            clickAt(at);
            if (late) {
                ASSERT_TRUE(server->releaseWhenWaiting());
                ASSERT_TRUE(waitUntil(answeredNow));
            }
            ASSERT_TRUE(waitUntil([&] { return settled(); }));
            drainEvents();
            EXPECT_EQ(server->countOf(row.path, row.method), before + 1) << "one write";
            if (!late) {
                QStringList opened;
                for (ViewController *screen : screens())
                    if (!shown.contains(screen))
                        opened << QString::fromLatin1(screen->metaObject()->className());
                EXPECT_EQ(opened, QStringList()) << "the second click opened a screen";
            }
            ViewController::setTransitionDurationMs(0);
        }
    }
}
