/*
 * Drives the alerts and progress overlays of Common the way a user would, with clicks and keys,
 * and checks what they answer or leave on screen. A question blocks in its own event loop, so a
 * test arms an action with whenAlertShows or pressWhenShown first and makes the call second; in
 * the other order the action would never be armed. The overlay tests call first and then look for
 * ProgressHUD children of the fixture's window. Where a delay matters, a ManualTimer is installed
 * in place of the real clock and ticked by hand. The timer factory and the HUD's animation
 * duration are shared by all tests, so whoever changes them has to put them back.
 */
#include "platform/ui/AlertView.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "support/ManualTimer.h"
#include "support/RunningAnimation.h"
#include "support/Wait.h"
#include "ui/alerts/CommonAlerts.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kerav;

namespace {

// Acts on the next alert as soon as it is on screen: the blocking calls run
// the event loop, so the action runs inside them.
void whenAlertShows(std::function<void(AlertView *)> act)
{
    // The timer has no parent and outlives this call, so it deletes itself once it has fired for
    // an alert. The slot holds its own copy of act for the same reason.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        const QList<AlertView *> alerts = AlertView::visibleAlerts();
        if (alerts.isEmpty())
            return;
        // Stopped before act runs: an action may spin the event loop itself, as drainEvents does,
        // and a timer still active could fire there and act a second time.
        poll->stop();
        poll->deleteLater();
        act(alerts.last());
    });
    poll->start();
}

// Looks the button up by its exact title rather than its index, so a test names what the user
// reads. The title is captured by value because the lambda runs after this function has returned.
void pressWhenShown(const QString &title)
{
    whenAlertShows([title](AlertView *alert) {
        for (int i = 0; i < alert->numberOfButtons(); ++i) {
            if (alert->buttonTitleAtIndex(i) == title) {
                QTest::mouseClick(alert->buttonAtIndex(i), Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    });
}

class AlertsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size is part of the expected numbers below, such as the alert's x of 160, half the
        // width, and the overlay's height worked out from 568.
        m_window.resize(320, 568);
        m_window.show();
    }
    void TearDown() override
    {
        // The duration is static, so a test that set it to 0 would otherwise change the tests
        // after it. Draining then runs pending deletes while m_window still exists.
        ProgressHUD::setAnimationDuration(250);
        test::drainEvents();
    }
    QWidget m_window;
};

// The answer is a position in the row of buttons, and a cancel button, when given, takes position
// 0. With "C" given, A answers 1 and B answers 2; with a null cancel title no button is added, and
// A and B answer 0 and 1.
TEST_F(AlertsTest, AskWithCancelAndButtonsAnswersTheIndex)
{
    struct Case
    {
        QString cancel;
        QString press;
        int answer;
    };
    for (const Case &c : {Case{QString(), "A", 0}, Case{QString(), "B", 1}, Case{"C", "C", 0},
                          Case{"C", "A", 1}, Case{"C", "B", 2}}) {
        pressWhenShown(c.press);
        EXPECT_EQ(Common::ask("问题", c.cancel, {"A", "B"}), c.answer)
            << c.cancel.toStdString() << " " << c.press.toStdString();
    }
}

// Each wrapper has its own fixed titles, and pressWhenShown fails the test if the one named is
// absent. The one-argument ask answers a bool, unlike the overload with a button list, which
// answers an index.
TEST_F(AlertsTest, FormattedQuestionsAnswerByTheirButtons)
{
    pressWhenShown("是");
    EXPECT_TRUE(Common::ask(QStringLiteral("删除这条分享？")));
    pressWhenShown("否");
    EXPECT_FALSE(Common::ask(QStringLiteral("删除这条分享？")));
    pressWhenShown("OK");
    EXPECT_TRUE(Common::confirm("sure?"));
    pressWhenShown("Cancel");
    EXPECT_FALSE(Common::confirm("sure?"));
    pressWhenShown("好");
    EXPECT_TRUE(Common::alert("done"));
    pressWhenShown("Okay");
    Common::say("said");
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(AlertsTest, TheQuestionIsTheTitleWithTheFixedButtons)
{
    QString title;
    QStringList buttons;
    // Starts at a value the test does not expect, so the -1 checked below can only have come from
    // the alert.
    int cancel = -2;
    // Capturing the locals by reference works because Common::ask does not return until this
    // action has clicked a button.
    whenAlertShows([&](AlertView *alert) {
        title = alert->title();
        cancel = alert->cancelButtonIndex();
        for (int i = 0; i < alert->numberOfButtons(); ++i)
            buttons << alert->buttonTitleAtIndex(i);
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
    });
    Common::ask(QStringLiteral("删除？"));
    EXPECT_EQ(title, QStringLiteral("删除？"));
    EXPECT_EQ(buttons, (QStringList{"是", "否"}));
    // Neither button is marked as the cancel button, although the next test shows that Escape
    // still answers 否.
    EXPECT_EQ(cancel, -1);
}

TEST_F(AlertsTest, EscapeAnswersNoToAYesNoQuestionAndLeavesOtherChoicesOpen)
{
    PhoneWindow window;
    window.show();
    // Escape first; an alert it left open is then answered by its first button.
    const auto escapeThenFirst = [&window] {
        whenAlertShows([&window](AlertView *alert) {
            // Escape may close and delete the alert, so it is tracked by a QPointer and checked
            // before it is touched again.
            QPointer<AlertView> shown(alert);
            QTest::keyClick(&window, Qt::Key_Escape);
            if (shown && shown->isVisibleAlert())
                QTest::mouseClick(shown->buttonAtIndex(0), Qt::LeftButton);
        });
    };
    // If Escape did nothing here, the fallback click would land on the first button, 是, and the
    // answer would be true, so a false answer proves that the key worked.
    escapeThenFirst();
    EXPECT_FALSE(Common::ask(QStringLiteral("你确认要删除该消息？"), &window)) << "Escape says 否";
    escapeThenFirst();
    // Here the 0 comes from the fallback click on "A": the alert has to be still visible after
    // Escape for that click to happen.
    EXPECT_EQ(Common::ask(QStringLiteral("问题"), QString(), {"A", "B"}, &window), 0) << "no 否 to say";
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

// Typed text is dropped when the first button is pressed: "abc" with 取消 answers a null string. The
// second button answers the field as it is, so an empty field gives an empty string that is not
// null.
TEST_F(AlertsTest, TextQueryAnswersTheTextOnlyForTheSecondButton)
{
    struct Case
    {
        QString typed;
        QString press;
        QString answer; // null: nil
    };
    for (const Case &c : {Case{"abc", "取消", QString()}, Case{"abc", "好的", "abc"}, Case{"", "好的", ""}}) {
        whenAlertShows([&](AlertView *alert) {
            // The field is placed once the alert is laid out.
            WAIT_FOR(alert->viewWithTag(9999) && alert->viewWithTag(9999)->isVisible());
            auto *field = qobject_cast<QLineEdit *>(alert->viewWithTag(9999));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->size(), QSize(260, 30));
            EXPECT_EQ(field->placeholderText(), "名称");
            QTest::keyClicks(field, c.typed);
            for (int i = 0; i < alert->numberOfButtons(); ++i)
                if (alert->buttonTitleAtIndex(i) == c.press)
                    QTest::mouseClick(alert->buttonAtIndex(i), Qt::LeftButton);
        });
        const QString answer = Common::textQueryWith("输入", "名称", "取消", "好的");
        // Nullness is compared separately because QString's == treats a null string and an empty
        // one as equal, and callers need to tell "cancelled" from "left blank".
        EXPECT_EQ(answer.isNull(), c.answer.isNull()) << c.press.toStdString();
        EXPECT_EQ(answer, c.answer);
    }
}

// The alert with a field waits 0.7 s on its own clock, then slides in
// 0.25 s to (160, 180) in portrait, out of the keyboard's way.
TEST_F(AlertsTest, TextFieldMovesWithTheAlertAfterAPause)
{
    QPointer<test::ManualTimer> clock;
    test::ManualTimer::install(&clock);
    // Puts the real timers back even when an assertion leaves the test early.
    const auto realClocks = qScopeGuard([] { RepeatingTimer::setFactory({}); });
    QPoint waiting;
    QPoint moved;
    whenAlertShows([&](AlertView *alert) {
        QPointer<AlertView> a(alert);
        // Answered however the checks end, so the question returns.
        const auto answer = qScopeGuard([a] {
            if (a)
                a->dismissWithClickedButtonIndex(0, false);
        });
        WAIT_FOR(a && a->viewWithTag(9999) && a->viewWithTag(9999)->isVisible());
        // The cast relies on the factory installed above, which makes the alert's timer a
        // ManualTimer. A missing timer stays null through it and is caught by the next line.
        auto *pause = static_cast<test::ManualTimer *>(a->findChild<RepeatingTimer *>());
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(pause->isActive());
        EXPECT_EQ(pause->interval(), 700);
        QWidget *box = a->contentView();
        // Lets pending layout and events settle, so that the centre read next is the alert's
        // resting place before the move.
        test::drainEvents();
        waiting = box->geometry().center();
        pause->tick();
        QVariantAnimation *slide = test::runningAnimation(box);
        ASSERT_NE(slide, nullptr);
        EXPECT_EQ(slide->duration(), 250);
        // Jumps to the end of the slide, so the final position can be read without waiting 250 ms.
        slide->setCurrentTime(slide->duration());
        moved = box->geometry().center();
    });
    EXPECT_TRUE(Common::ask("title", "prompt").isNull());
    // The distance is the x and y differences added up, with 2 points allowed for rounding: a
    // centre of (161, 181) counts as arrived, (160, 183) does not.
    EXPECT_GT((waiting - QPoint(160, 180)).manhattanLength(), 2) << "still where it showed before the pause";
    EXPECT_LE((moved - QPoint(160, 180)).manhattanLength(), 2);
}

// Deleting the parent must end the blocked call with each overload's "no answer" value: false for
// yes or no, -1 for an index, and a null string for text.
TEST_F(AlertsTest, AQuestionWhoseScreenClosesAnswersNo)
{
    auto *screen = new QWidget(&m_window);
    QPointer<QWidget> guard(screen);
    // Work that runs while the question is open closes the asking screen.
    whenAlertShows([screen](AlertView *) { delete screen; });
    EXPECT_FALSE(Common::ask(QStringLiteral("删除？"), screen));
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty()) << "the question closed with its screen";

    auto *other = new QWidget(&m_window);
    whenAlertShows([other](AlertView *) { delete other; });
    // -1 differs from both buttons, since "C" would answer 0 and "A" would answer 1.
    EXPECT_EQ(Common::ask("q", "C", {"A"}, other), -1);
    auto *third = new QWidget(&m_window);
    whenAlertShows([third](AlertView *) { delete third; });
    EXPECT_TRUE(Common::textQueryWith("t", "p", "a", "b", third).isNull());
}

// These calls do not block, so all three alerts are up together and listed in the order they were
// shown. The message is the first argument and the title the second; without a title it stays
// empty.
TEST_F(AlertsTest, TipAlertsReturnAtOnceWithOneButton)
{
    Common::tipAlert(QStringLiteral("网络错误"));
    Common::tipAlert("message", "title");
    Common::warningAlert("careful");
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 3);
    EXPECT_TRUE(alerts[0]->title().isEmpty());
    EXPECT_EQ(alerts[0]->message(), QStringLiteral("网络错误"));
    EXPECT_EQ(alerts[1]->title(), "title");
    EXPECT_EQ(alerts[2]->title(), QStringLiteral("警告"));
    // The list is a copy taken before the clicks, so alerts closing inside the loop do not disturb
    // it.
    for (AlertView *a : alerts) {
        ASSERT_EQ(a->numberOfButtons(), 1);
        EXPECT_EQ(a->buttonTitleAtIndex(0), QStringLiteral("确定"));
        QTest::mouseClick(a->buttonAtIndex(0), Qt::LeftButton);
    }
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(AlertsTest, BubbleTipIsGoneOnceItsTextIsRead)
{
    ProgressHUD::setAnimationDuration(0);
    QPointer<test::ManualTimer> hideTimer;
    test::ManualTimer::install(&hideTimer);
    Common::bubbleTip(QStringLiteral("已复制"), &m_window);
    // The factory is needed only while the tip creates its timer; hideTimer goes on pointing at
    // the one already made.
    RepeatingTimer::setFactory({});
    QPointer<ProgressHUD> tip = m_window.findChild<ProgressHUD *>();
    ASSERT_FALSE(tip.isNull());
    EXPECT_EQ(tip->mode(), ProgressHUD::Text);
    EXPECT_EQ(tip->detailsLabelText(), QStringLiteral("已复制"));
    EXPECT_TRUE(tip->isVisible());
    // The hide waits on the HUD's own timer, set to the text's reading time
    // (two seconds for a short word; one was too quick to read).
    ASSERT_FALSE(hideTimer.isNull());
    EXPECT_TRUE(hideTimer->isActive());
    EXPECT_EQ(hideTimer->interval(), 2000);
    // Events run once without a tick to show that nothing but the timer takes the tip away.
    test::drainEvents();
    EXPECT_FALSE(tip.isNull());
    hideTimer->tick();
    // Ticked outside any loop, so the delete it posts is run by hand.
    test::drainEvents();
    EXPECT_TRUE(tip.isNull());
}

TEST_F(AlertsTest, ProgressViewShownTwiceIsHiddenByOneHide)
{
    ProgressHUD::setAnimationDuration(0);
    Common::showProgressView(QString(), &m_window, false);
    Common::showProgressView(QStringLiteral("加载中"), &m_window, false);
    const QList<ProgressHUD *> huds = m_window.findChildren<ProgressHUD *>();
    // No events have run since the two calls, so a first overlay merely queued for deletion would
    // still be counted here.
    ASSERT_EQ(huds.size(), 1);
    EXPECT_EQ(huds[0]->labelText(), QStringLiteral("加载中"));
    // The panel sits 30 points above the middle of the window: 568 / 2 - 30 = 254, give or take 1
    // for rounding.
    EXPECT_NEAR(huds[0]->panelRect().center().y(), 568 / 2 - 30, 1);

    Common::hideProgressView(&m_window);
    test::drainEvents();
    EXPECT_TRUE(m_window.findChildren<ProgressHUD *>().isEmpty());
    Common::hideProgressView(&m_window); // nothing to hide
    Common::hideProgressView(nullptr);
}

// A tip and a progress overlay are both ProgressHUD children of the same window, so the hide has
// to pick out the progress one. The tip is shown first to make sure that it is not simply the
// oldest that goes.
TEST_F(AlertsTest, HideProgressLeavesABubbleTipAlone)
{
    ProgressHUD::setAnimationDuration(0);
    Common::bubbleTip("tip", &m_window);
    Common::showProgressView(QString(), &m_window, false);
    Common::hideProgressView(&m_window);
    // Only the deferred deletes: running timers as well could outlast the
    // tip's own second on a loaded machine.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<ProgressHUD *> left = m_window.findChildren<ProgressHUD *>();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0]->mode(), ProgressHUD::Text);
}

// The overlay that holds the touches dims the screen under it; the one they
// pass through leaves it as it is.
TEST_F(AlertsTest, ModalProgressLeavesTheButtonsBeneathUsable)
{
    auto *button = new QPushButton("go", &m_window);
    button->setGeometry(110, 300, 100, 44);
    button->show();
    QSignalSpy clicks(button, &QPushButton::clicked);

    Common::showProgressView(QString(), &m_window, true);
    // childAt passes over widgets that are transparent to the mouse, so it finds what a real click
    // at (160, 322) would reach. The last argument of showProgressView decides this: true lets
    // touches through, false holds them.
    QWidget *under = m_window.childAt(button->geometry().center());
    EXPECT_EQ(under, button);
    QTest::mouseClick(under, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(m_window.findChildren<ProgressHUD *>().size(), 1);
    EXPECT_FALSE(m_window.findChildren<ProgressHUD *>().first()->dimsBackground());
    Common::hideProgressView(&m_window);

    Common::showProgressView(QString(), &m_window, false);
    EXPECT_NE(m_window.childAt(button->geometry().center()), button);
    // Asked for by view rather than by searching the children, because the overlay hidden just
    // above may still be waiting for its delete.
    ProgressHUD *holding = ProgressHUD::HUDForView(&m_window);
    ASSERT_TRUE(holding);
    EXPECT_TRUE(holding->dimsBackground());
}

} // namespace
