// The result blocks of a screen's common server call.
#include "ui/alerts/ScreenCall.h"

#include "support/ManualTimer.h"
#include "support/Wait.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/models/ServerModel.h"
#include "ui/screens/QNavigationViewController.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

using namespace kerav;

namespace {

// A failed answer carries a text of its own, so an alert showing exactly that text proves the
// message travelled from the answer to the user. A successful answer sets no text.
std::shared_ptr<ServerReturnInfo> answer(bool success)
{
    auto info = std::make_shared<ServerReturnInfo>();
    info->bSuccess = success;
    if (!success)
        info->strErrorMsg = QStringLiteral("服务器忙");
    return info;
}

// AlertView::visibleAlerts() takes no screen, so alerts are counted wherever they were raised. A
// test that loops must dismiss them before its next pass, or an old text would turn up in the new
// comparison.
QStringList alertTexts()
{
    QStringList texts;
    for (AlertView *alert : AlertView::visibleAlerts())
        texts << alert->message();
    return texts;
}

// Each test gets its own shown screen of 320 by 568 and leaves no alert behind for the next one.
class ScreenCallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = new QNavigationViewController;
        screen->resize(320, 568);
        screen->show();
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a test may destroy the screen itself and still
        // end here cleanly. Alerts are dismissed separately, without animation, because the list
        // of visible ones outlives the fixture.
        delete screen.data();
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }

    // The pointer turns null by itself when the screen is destroyed.
    QPointer<QNavigationViewController> screen;
};

// Which overlay each kind of block puts up while the call runs.
struct Kind
{
    const char *name;
    // Wraps functions with different parameters in one signature. The labelled entry, for example,
    // passes a third argument that the loops never see.
    std::function<ServerResultBlock(QNavigationViewController *, CallSuccess)> make;
    // Whether a ProgressHUD is expected on the screen from the moment the block is made until it
    // is answered or dropped. The field after it says the same of isActivityShown(). With both
    // false, as for tipping, the call must show no overlay.
    bool hud;
    bool small;
};

// The first two entries differ only in the label, and so expect the same overlay. No entry sets
// both flags: a call has one kind of overlay or none.
const Kind kKinds[] = {
    {"waiting", [](QNavigationViewController *s, CallSuccess f) { return waitingCall(s, std::move(f)); },
     true, false},
    {"labelled",
     [](QNavigationViewController *s, CallSuccess f) {
         return waitingCall(s, std::move(f), QStringLiteral("请稍后..."));
     },
     true, false},
    {"small", [](QNavigationViewController *s, CallSuccess f) { return smallWaitingCall(s, std::move(f)); },
     false, true},
    {"tipping", [](QNavigationViewController *s, CallSuccess f) { return tippingCall(s, std::move(f)); },
     false, false},
};

} // namespace

TEST_F(ScreenCallTest, TheOverlayCoversTheCallAndAFailureIsTipped)
{
    // Four kinds with two outcomes make eight passes over the same screen, so an overlay or alert
    // left by one pass would fail the next.
    for (const Kind &kind : kKinds) {
        for (const bool success : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (success ? " success" : " failure"));
            int succeeded = 0;
            // Making the block is what puts the overlay up. The checks that follow run before any
            // answer and without an event loop, so the overlay has to be there as soon as make
            // returns.
            const ServerResultBlock block =
                kind.make(screen, [&](const std::shared_ptr<ServerReturnInfo> &info) {
                    EXPECT_TRUE(info->bSuccess);
                    ++succeeded;
                });
            // The block is tied to the screen. That is what lets it notice later that the screen
            // has been destroyed.
            EXPECT_EQ(block.context(), screen.data());
            EXPECT_EQ(ProgressHUD::HUDForView(screen) != nullptr, kind.hud);
            EXPECT_EQ(screen->isActivityShown(), kind.small);

            // Calling the block plays the part of the server's answer. Its effects are
            // synchronous: overlay gone, callback run or alert raised by the time it returns.
            block(answer(success));
            EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
            EXPECT_FALSE(screen->isActivityShown());
            // A failure must not reach the success callback; it ends in the alert checked next.
            EXPECT_EQ(succeeded, success ? 1 : 0);
            // On its screen a failure's text is enough: the user knows what they asked.
            EXPECT_EQ(alertTexts(), success ? QStringList() : QStringList{QStringLiteral("服务器忙")});
            for (AlertView *alert : AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(0, false);
        }
    }
}

TEST_F(ScreenCallTest, AFollowedModelsCallShowsAsTheScreensOwn)
{
    // The using declarations make these inherited names public here, so the test can start a call
    // the way a model does from inside.
    struct Model : ServerModel
    {
        using ServerModel::serverCall;
        using ServerModel::Wait;
    };
    // The waiting overlay, or the small one of a screen with its own bar.
    for (const bool small : {false, true}) {
        // A new model for each style, so that a single follow function is attached to it. Had both
        // been attached to one model, the second round would show both overlays.
        auto *model = new Model;
        model->setParent(screen);
        if (small)
            followModelCallsSmall(model, screen);
        else
            followModelCalls(model, screen);
        for (const bool success : {true, false}) {
            SCOPED_TRACE(std::string(small ? "small " : "waiting ") + (success ? "success" : "failure"));
            // The empty second argument leaves the model nothing to run on success. The failure
            // text must still become an alert, which here can come about only through the screen
            // that follows the model.
            const ServerResultBlock block =
                model->serverCall(Model::Wait::overlay(QStringLiteral("提交中...")), {});
            EXPECT_EQ(ProgressHUD::HUDForView(screen) != nullptr, !small);
            EXPECT_EQ(screen->isActivityShown(), small);
            block(answer(success));
            EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
            EXPECT_FALSE(screen->isActivityShown());
            // On its screen a failure's text is enough: the user knows what they asked.
            EXPECT_EQ(alertTexts(), success ? QStringList() : QStringList{QStringLiteral("服务器忙")});
            for (AlertView *alert : AlertView::visibleAlerts())
                alert->dismissWithClickedButtonIndex(0, false);
        }
        // The model goes before the next round although the screen, its parent, would delete it in
        // the end. Otherwise two followed models would hang on the same screen.
        delete model;
    }
}

TEST_F(ScreenCallTest, NothingRunsOnceTheScreenIsGone)
{
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // A screen apart from the fixture's, since it has to be destroyed halfway through the
        // pass.
        auto *gone = new QNavigationViewController;
        int succeeded = 0;
        const ServerResultBlock block = kind.make(gone, [&](const auto &) { ++succeeded; });
        delete gone;
        // A block with neither writing() nor whenLeft() counts as cancelled once its context is
        // deleted. Compare the left write further down, which stays alive.
        EXPECT_TRUE(block.isCancelled());
        // Both outcomes are delivered to the dead screen. Neither may run the callback, which
        // could touch deleted objects, nor raise an alert for a screen the user has left.
        block(answer(true));
        block(answer(false));
        EXPECT_EQ(succeeded, 0);
        EXPECT_TRUE(alertTexts().isEmpty());
    }
}

TEST_F(ScreenCallTest, ACallNeverAnsweredTakesItsOverlayAlong)
{
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        int succeeded = 0;
        {
            // A write not sent, being the same as one out: its block goes unanswered.
            const ServerResultBlock block = kind.make(screen, [&](const auto &) { ++succeeded; });
            EXPECT_EQ(ProgressHUD::HUDForView(screen) != nullptr, kind.hud);
            EXPECT_EQ(screen->isActivityShown(), kind.small);
        }
        // The block was destroyed at the closing brace without being called. Its end alone must
        // take the overlay down; otherwise a call that is never answered would cover the screen
        // for good.
        EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
        EXPECT_FALSE(screen->isActivityShown());
        EXPECT_EQ(succeeded, 0);
        EXPECT_TRUE(alertTexts().isEmpty());
    }
}

TEST_F(ScreenCallTest, AWriteWhoseScreenLivesIsToldByItsScreenAlone)
{
    // The window stands by as the place where the notice of a left write would appear. Finding no
    // bubble on it shows that the result is not told twice.
    PhoneWindow window;
    window.setRootViewController(new ViewController);
    window.show();
    // The handler is set on the ServerResultBlock class, not on one block, so it applies to later
    // blocks too and must be cleared at the end of the test.
    installLeftWriteTeller();
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success ? "success" : "failure");
        int succeeded = 0;
        // The two texts given to whenLeft() are for a screen that has gone. This screen lives, so
        // neither may appear: success just runs the callback, and failure shows the bare server
        // text without the title.
        const ServerResultBlock block =
            writing(waitingCall(screen, [&](const auto &) {
                        ++succeeded;
                    }).whenLeft(QStringLiteral("预订"), QStringLiteral("会议预订成功")));
        block(answer(success));
        EXPECT_EQ(succeeded, success ? 1 : 0);
        // Once: the screen's own tip, not the one of a write whose screen has gone.
        EXPECT_EQ(alertTexts(), success ? QStringList() : QStringList{QStringLiteral("服务器忙")});
        EXPECT_EQ(ProgressHUD::HUDForView(&window), nullptr) << "no bubble of a left write";
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
    }
    // An empty handler undoes the installation, so that later tests start without it.
    ServerResultBlock::setLeftWriteHandler({});
}

TEST_F(ScreenCallTest, AnEmptySuccessOnlyTipsFailures)
{
    // With no callback to run, success just takes the overlay down.
    const ServerResultBlock block = waitingCall(screen, {});
    block(answer(true));
    EXPECT_TRUE(alertTexts().isEmpty());
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
}

TEST_F(ScreenCallTest, AWriteWhoseScreenHasGoneIsToldOnTheScreenShown)
{
    PhoneWindow window;
    auto *shown = new ViewController;
    window.setRootViewController(shown);
    window.show();
    installLeftWriteTeller();
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success ? "success" : "failure");
        auto *gone = new QNavigationViewController;
        int succeeded = 0;
        // The call belongs to the screen about to be deleted, not to the one in the window. Its
        // result must therefore find its way to the window without the help of its context.
        const ServerResultBlock block =
            writing(waitingCall(gone, [&](const auto &) {
                        ++succeeded;
                    }).whenLeft(QStringLiteral("预订"), QStringLiteral("会议预订成功")));
        delete gone;
        // Being a write with texts for the case that its screen is left, the block survives the
        // deletion. A cancelled block would swallow the result, and the user would never learn
        // whether the write went through.
        EXPECT_FALSE(block.isCancelled());
        block(answer(success));
        // The callback stays silent even on success, since it was written for a screen that no
        // longer exists. The success text from whenLeft() is shown in its place.
        EXPECT_EQ(succeeded, 0);
        // A failure says what failed.
        EXPECT_EQ(alertTexts(), success ? QStringList() : QStringList{QStringLiteral("预订失败：服务器忙")});
        // On the window, above the screen shown, not on a screen.
        EXPECT_EQ(ProgressHUD::HUDForView(shown), nullptr);
        // Success yields a bubble and no alert, failure an alert and no bubble. The alert joins
        // the title, 失败 and the server's text: 预订 and 服务器忙 become 预订失败：服务器忙.
        ProgressHUD *bubble = ProgressHUD::HUDForView(&window);
        EXPECT_EQ(bubble != nullptr, success);
        if (bubble)
            EXPECT_EQ(bubble->detailsLabelText(), QStringLiteral("会议预订成功"));
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // Removed by hand so that the failure pass does not find the bubble of the success pass.
        // On the failure pass the pointer is null and the delete does nothing.
        delete bubble;
    }
    ServerResultBlock::setLeftWriteHandler({});
}

TEST_F(ScreenCallTest, AFailureLeftBehindIsToldWithWhatItLeaves)
{
    PhoneWindow window;
    window.setRootViewController(new ViewController);
    window.show();
    installLeftWriteTeller();
    // The same failure is answered twice, once after its screen was deleted and once while it
    // lives. Just the first gets the title in front and the note on a second line.
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone ? "screen gone" : "screen shown");
        auto *owner = new QNavigationViewController;
        const ServerResultBlock block =
            writing(waitingCall(owner, {})
                        .whenLeft(QStringLiteral("移除工作"), QStringLiteral("移除成功"))
                        .failureNote(QStringLiteral("账号已解除绑定，工作未能移除。")));
        if (gone)
            delete owner;
        block(answer(false));
        // Its own screen says what it says itself; the note is for a screen gone.
        EXPECT_EQ(alertTexts(),
                  gone ? QStringList{QStringLiteral("移除工作失败：服务器忙\n账号已解除绑定，工作未能移除。")}
                       : QStringList{QStringLiteral("服务器忙")});
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // In the other pass the screen was already deleted before the answer, so deleting it here
        // as well would free it twice.
        if (!gone)
            delete owner;
    }
    ServerResultBlock::setLeftWriteHandler({});
}

TEST_F(ScreenCallTest, AWritesBubbleStaysAboveTheScreensThatComeWhileItShows)
{
    PhoneWindow window;
    auto *shown = new ViewController;
    window.setRootViewController(shown);
    window.show();
    // The bubble's time runs on the test's clock: it stays however long the
    // steps below take on a loaded machine.
    QPointer<test::ManualTimer> clock;
    // Installed before the bubble is made, so that the bubble's timer is the manual one and clock
    // gets to point at it.
    test::ManualTimer::install(&clock);
    bubbleOnShownScreen(QStringLiteral("发布成功"));
    QPointer<ProgressHUD> bubble = ProgressHUD::HUDForView(&window);
    ASSERT_FALSE(bubble.isNull());
    // Copied at once, so that the timer ticked at the end is the bubble's, whatever clock points
    // to by then.
    const QPointer<test::ManualTimer> bubbleClock = clock;
    ASSERT_FALSE(bubbleClock.isNull());
    // The window's children are stacked in their order.
    const auto topChild = [&window] {
        // Later children lie above earlier ones, so the last visible widget found is the topmost.
        // Hidden widgets are passed over because they cover nothing.
        QWidget *top = nullptr;
        for (QObject *child : window.children())
            if (auto *widget = qobject_cast<QWidget *>(child); widget && widget->isVisible())
                top = widget;
        return top;
    };
    EXPECT_FALSE(bubble->isUserInteractionEnabled()) << "touches reach the screen beneath";

    // Presenting adds a screen after the bubble, which would cover it if the bubble were not
    // raised again. Events are drained before the check so that queued work has run.
    shown->presentViewController(new ViewController, false, {});
    test::drainEvents();
    ASSERT_FALSE(bubble.isNull());
    EXPECT_EQ(topChild(), bubble.data()) << "above a screen presented after it";
    window.setRootViewController(new ViewController);
    test::drainEvents();
    ASSERT_FALSE(bubble.isNull()) << "a screen that goes does not take it along";
    EXPECT_EQ(topChild(), bubble.data()) << "above a new root";
    EXPECT_TRUE(bubble->isVisible());

    // Its time up, it goes.
    ASSERT_TRUE(bubbleClock->isActive());
    // The tick stands for the bubble's time running out. The wait accepts either a deleted or a
    // hidden bubble, so the test does not depend on how it leaves.
    bubbleClock->tick();
    WAIT_FOR(bubble.isNull() || !bubble->isVisible());
}
