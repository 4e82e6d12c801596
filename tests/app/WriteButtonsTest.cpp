// The buttons that start a write, double clicked as a user does, with the
// mouse on the window: the server answering at once (the second click comes
// once the first is answered, while the form may be leaving) and answering
// late (both clicks while the write is out). Each sends one request, and the
// second click opens nothing, neither on the form nor on the screen beneath.
// The table is drawn from the write sites: a site is a row here or is named,
// with why, among those the table leaves out.
#include "WriteButtonsTest.h"

#include "WriteSites.h"
#include "platform/ui/AlertView.h"

#include <QAbstractAnimation>
#include <QSet>

#include <string>
#include <utility>

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

QList<WriteButtonsTest::Row> WriteButtonsTest::rows() const
{
    return {
        {"a reply's 发送", "message/compose/MessageComposeModel.cpp MessageComposeModel::send", "POST",
         rest("mobile/stream/new"), &WriteButtonsTest::reply},
        {"a new message's 发送", "message/compose/MessageComposeModel.cpp MessageComposeModel::send", "POST",
         rest("mobile/stream/new"), &WriteButtonsTest::newMessage},
        {"确认投注", "points/football/LotteryCommitModel.cpp LotteryCommitModel::send", "POST",
         rest("mobile/3.0/football/quiz"), &WriteButtonsTest::bet},
        // Messages, meetings, shares, publishing, profiles.
        {"a vote's 提交", "message/detail/MessageDetailActions.cpp MessageDetailModel::commitVote", "POST",
         rest("mobile/vote/reply"), &WriteButtonsTest::vote},
        {"抽奖", "message/detail/MessageDetailActions.cpp MessageDetailModel::draw", "GET",
         rest(QStringLiteral("mobile/lottery/%1").arg(m_lottery)), &WriteButtonsTest::draw,
         QJsonObject{{"id", 5}, {"content", "耳机"}}},
        {"an invitation's 不参加",
         "message/detail/MessageDetailActions.cpp MessageDetailModel::replySchedule", "POST",
         rest("mobile/schedule/reply"), &WriteButtonsTest::decline},
        {"a booking's 完成", "meeting/booking/MeetingBookDetailModel.cpp MeetingBookDetailModel::reserve",
         "POST", rest("mobile/meetingRoom/book"), &WriteButtonsTest::booking},
        {"a share's 发布", "publish/ComposerModel.cpp ComposerModel::beginPublish", "POST",
         rest("mobile/blog/create"), &WriteButtonsTest::share, QJsonObject{{"integral", 5}}},
        {"an answer's 发布", "publish/share/EditShareBodyModel.cpp EditShareBodyModel::publishAnswer", "POST",
         rest("mobile/3.0/answer/save"), &WriteButtonsTest::answer,
         QJsonObject{{"answer", QJsonObject{{"id", 9}, {"type", "answer"}}}}},
        {"打赏", "share/detail/RewardView.cpp RewardView::doReward", "POST",
         rest("mobile/webUser/integral/maintain"), &WriteButtonsTest::reward},
        {"邀请回答's 确定", "share/detail/ShareDetailModel.cpp ShareDetailModel::inviteAnswerers", "POST",
         rest("mobile/3.0/question/invite"), &WriteButtonsTest::invite, QJsonObject{{"id", 1}}},
        {"a comment's 发送", "share/detail/ShareDetailModel.cpp ShareDetailModel::sendComment", "POST",
         rest("mobile/blogComment/create"), &WriteButtonsTest::comment,
         QJsonObject{{"id", 99}, {"userId", "1234"}, {"commentText", "好"}}},
        {"a profile field's 完成", "users/edit/UserEditModel.cpp UserEditModel::commit", "POST",
         rest("mobile/webUser/update"), &WriteButtonsTest::profileField},
        {"a discussion's 保存", "chat/group/ChatDiscussionNameModel.cpp ChatDiscussionNameModel::rename",
         "POST", QStringLiteral("/api/renameGroup"), &WriteButtonsTest::rename},
        // Sign-ups, albums, jobs, passwords, suggestions.
        {"a meeting's 我要报名", "activity/signup/ActivityDetailOldModel.cpp ActivityDetailOldModel::signup",
         "POST", rest("mobile/meeting/signup"), &WriteButtonsTest::meetingSignup},
        {"a project's 报名", "activity/signup/ActivityProjectModel.cpp ActivityProjectModel::signup", "POST",
         rest("mobile/3.0/project/signup"), &WriteButtonsTest::projectSignup},
        {"an earlier project's 我要报名",
         "activity/signup/ActivityProjectOldModel.cpp ActivityProjectOldModel::signup", "POST",
         rest("mobile/3.0/project/signup"), &WriteButtonsTest::earlierProjectSignup},
        {"创建 of an album", "album/CreateAlbumModel.cpp CreateAlbumModel::create", "POST",
         rest("mobile/imageFolder/addImageFolder"), &WriteButtonsTest::newAlbum},
        {"a job binding's 完成", "brand/jobs/VerifyJobModel.cpp VerifyJobModel::submit", "POST",
         rest("mobile/webUser/velmora/login"), &WriteButtonsTest::jobBinding,
         QJsonObject{{"velmoraAccount", "acc"}, {"redirectUrl", "http://bench"}}},
        {"找回密码 of the one-screen reset",
         "login/password/ChangePasswordModel.cpp ChangePasswordModel::reset", "POST",
         rest("register/resetpw"), &WriteButtonsTest::forgottenPassword},
        {"完成 of the reset road", "login/register/RegisterStepModel.cpp RegisterStepModel::writeCall",
         "POST", rest("register/resetpw"), &WriteButtonsTest::resetRoad},
        {"重新发送验证码 of the code step",
         "login/register/RegisterStepModel.cpp RegisterStepModel::writeCall", "GET",
         rest("register/validateCode"), &WriteButtonsTest::codeResend},
        {"完成 of the registration", "login/register/RegisterStepModel.cpp RegisterStepModel::writeCall",
         "POST", rest("register"), &WriteButtonsTest::registration, QJsonObject{},
         "kerav::HomeViewController"},
        {"修改密码's 完成", "settings/options/EditPasswordModel.cpp EditPasswordModel::change", "POST",
         rest("mobile/account/user/updateSelfPasswd"), &WriteButtonsTest::passwordChange},
        {"a review's 提交", "suggestion/detail/SuggestionDetailModel.cpp SuggestionDetailModel::commit",
         "POST", rest("mobile/suggestion/update"), &WriteButtonsTest::suggestionReview},
        {"a new suggestion's 提交", "suggestion/edit/AddSuggestionModel.cpp AddSuggestionModel::submit",
         "POST", rest("mobile/suggestion/create"), &WriteButtonsTest::newSuggestion, QJsonObject{{"id", 8}}},
    };
}

} // namespace kerav::test

TEST_F(WriteButtonsTest, EveryWriteSiteHasAButtonRowOrIsNamedLeftOut)
{
    const QStringList sites = writeSites();
    ASSERT_FALSE(sites.isEmpty());
    QStringList rowed;
    for (const Row &row : rows())
        rowed << row.site;
    const SiteRowFaults faults = siteRowFaults(sites, rowed, buttonRowsLeftOut());
    EXPECT_EQ(faults.missing, QStringList()) << "write sites whose button has no row";
    EXPECT_EQ(faults.stale, QStringList()) << "rows that are no write site";
}

TEST_F(WriteButtonsTest, ADoubleClickSendsOneWriteAndOpensNothing)
{
    enum class Answer { AtOnce, AtOnceMidSlide, Late };
    const std::pair<Answer, const char *> answers[] = {
        {Answer::AtOnce, "answered at once"},
        {Answer::AtOnceMidSlide, "answered at once, second click half way through what the answer began"},
        {Answer::Late, "answered late"},
    };
    const qsizetype count = rows().size();
    for (qsizetype index = 0; index < count; ++index) {
        for (const auto &[when, what] : answers) {
            // Read for each run: a row may send to what that run alone opens.
            const Row row = rows().at(index);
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
            // Stack and presentation slide as on a real display, at the
            // moments the test sets.
            ViewController::setTransitionDurationMs(kSlideMs);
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
            holdSlides();
            if (when == Answer::AtOnceMidSlide)
                slideTo(0.5);
            const QSet<ViewController *> shown = screens();
            clickAt(at);
            if (late) {
                ASSERT_TRUE(server->releaseWhenWaiting());
                ASSERT_TRUE(waitUntil(answeredNow));
            }
            // What slides then ends at once.
            ASSERT_TRUE(waitUntil([&] {
                slideTo(1.0);
                return settled();
            }));
            drainEvents();
            EXPECT_EQ(server->countOf(row.path, row.method), before + 1) << "one write";
            if (!late) {
                QStringList opened;
                for (ViewController *screen : screens())
                    if (!shown.contains(screen))
                        opened << QString::fromLatin1(screen->metaObject()->className());
                // The screen the write opens, with the screens it holds.
                if (row.opens) {
                    QSet<ViewController *> held;
                    for (ViewController *screen : screens())
                        if (!shown.contains(screen) && screen->inherits(row.opens))
                            for (ViewController *inside : screen->findChildren<ViewController *>())
                                held.insert(inside);
                    for (ViewController *screen : held)
                        opened.removeOne(QString::fromLatin1(screen->metaObject()->className()));
                    opened.removeOne(QString::fromLatin1(row.opens));
                }
                EXPECT_EQ(opened, QStringList()) << "the second click opened a screen";
            }
            ViewController::setTransitionDurationMs(0);
        }
    }
}
