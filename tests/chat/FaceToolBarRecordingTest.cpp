/*
 * Drives the hold-to-talk part of the tool bar with a fake microphone and checks the tip view, the
 * alerts and what the delegate receives. recordStart() opens the microphone and shows the tip, and
 * timerAudioSignal() refreshes the tip and ends a recording that has reached its limit.
 * recordStop() sends or rejects the clip, while recordCancel() drops it. Sound is fed in seconds
 * of audio and the tick is mostly called by hand, so a minute of recording takes no minute of
 * testing.
 */
#include "chat/ChatAudioFakes.h"
#include "chat/conversation/AudioTipView.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/conversation/HoldButton.h"
#include "chat/voice/MicrophonePermission.h"
#include "core/Globals.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "support/ManualTimer.h"
#include "support/Wait.h"
#include "ui/views/DimmingLayer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kerav {
namespace {

using test::FakeAudioSource;

class FaceToolBarRecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sets the screen size first; the holder and the bar below are sized from kScreenWidth and
        // kScreenHeight.
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        FakeAudioSource::install();
        holder.resize(int(kScreenWidth), int(kScreenHeight));
        bar = std::make_unique<FaceToolBar>(QRectF(0, 0, kScreenWidth, kScreenHeight), &holder);
        bar->delegateFaceToolBar = &delegate;
    }
    void TearDown() override
    {
        // Deletes alerts left open so that the next test sees none. One test also calls this
        // halfway through, so it must work more than once.
        for (AlertView *alert : AlertView::visibleAlerts())
            delete alert;
    }

    // Holds the button down and speaks for the given time at one level.
    void hold(double seconds, qint16 amplitude = 8000)
    {
        bar->recordStart();
        // A failed ASSERT here leaves only hold(), not the test that called it.
        ASSERT_TRUE(FakeAudioSource::current);
        FakeAudioSource::current->feed(seconds, amplitude);
    }
    QString tipText() const { return bar->audioTipView->lblTip->text(); }
    QStringList alertMessages() const
    {
        QStringList out;
        for (AlertView *alert : AlertView::visibleAlerts())
            out << alert->message();
        return out;
    }

    // The bar is given pointers to the holder and the delegate. Declared last, it is destroyed
    // first, while both still exist.
    QWidget holder;
    test::RecordingDelegate delegate;
    std::unique_ptr<FaceToolBar> bar;
};

TEST_F(FaceToolBarRecordingTest, MeterShowsTheLevelAndThenTheSecondsLeft)
{
    hold(0.2, 0);
    // The times add up on top of the 0.2 s already fed: 1.0 s after the fourth row, then 50.0,
    // 52.5 and 59.5. At 52.5 s there are 7.5 s left, shown as "7". The last row's picture does not
    // come from its quiet amplitude of 100, which gives 001 two rows earlier. The 0.5 s left is
    // shown as a level of 0.5, the same picture as for amplitude 16384.
    const struct
    {
        double seconds;
        qint16 amplitude;
        const char *signal; // level picture, or "" when a number shows
        const char *number;
    } cases[] = {
        {0.2, 0, "RecordingSignal001", ""},
        {0.2, 8192, "RecordingSignal003", ""},  // 0.25
        {0.2, 16384, "RecordingSignal005", ""}, // 0.5
        {0.2, 32767, "RecordingSignal009", ""}, // just under 1
        {49.0, 100, "RecordingSignal001", ""},  // 50.0 s: not yet above 50
        {2.5, 100, "", "7"},                    // 52.5 s
        {7.0, 100, "RecordingSignal005", ""},   // 59.5 s: 0.5 left, a level
    };
    for (const auto &c : cases) {
        FakeAudioSource::current->feed(c.seconds, c.amplitude);
        // Called directly in place of waiting for the timer, so each row is checked right after
        // its sound is fed.
        bar->timerAudioSignal();
        AudioTipView *tip = bar->audioTipView;
        EXPECT_TRUE(tip->isVisibleTo(&holder));
        EXPECT_EQ(tip->m_nState, AudioTipView::Recording);
        EXPECT_EQ(tipText(), QStringLiteral("手指上滑，取消发送"));
        if (*c.signal) {
            EXPECT_TRUE(tip->imgViewSignal->isVisibleTo(tip)) << c.signal;
            EXPECT_EQ(tip->signalImageName(), QString::fromLatin1(c.signal));
            EXPECT_FALSE(tip->lblNumber->isVisibleTo(tip));
        } else {
            EXPECT_TRUE(tip->lblNumber->isVisibleTo(tip));
            EXPECT_EQ(tip->lblNumber->text(), QString::fromLatin1(c.number));
            EXPECT_FALSE(tip->imgViewSignal->isVisibleTo(tip));
        }
    }
    EXPECT_TRUE(delegate.sentAudio.isEmpty());
}

TEST_F(FaceToolBarRecordingTest, TheTipDimsTheScreenInItsMiddleWhileItShows)
{
    hold(1.2);
    AudioTipView *tip = bar->audioTipView;
    auto *layer = qobject_cast<DimmingLayer *>(tip->parentWidget());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisibleTo(&holder));
    EXPECT_EQ(layer->geometry(), holder.rect());
    // The tip's position is relative to the dimming layer, so it is mapped to the holder before
    // the centres are compared.
    EXPECT_EQ(QRect(tip->mapTo(&holder, QPoint(0, 0)), tip->size()).center(), holder.rect().center());
    bar->recordStop();
    EXPECT_FALSE(layer->isVisibleTo(&holder)) << "the dimming goes with the tip";
}

TEST_F(FaceToolBarRecordingTest, ReleaseSendsWholeSecondsOrSaysTooShort)
{
    // Just under the one second needed: nothing is sent, the sound file is removed and the tip
    // changes its text before it hides by itself.
    hold(0.9);
    bar->recordStop();
    EXPECT_TRUE(delegate.sentAudio.isEmpty());
    EXPECT_EQ(tipText(), QStringLiteral("说话时间太短"));
    EXPECT_TRUE(bar->audioTipView->isVisibleTo(&holder));
    // Kept for the comparison below: the next recording must use a new path.
    const QString shortWav = bar->strCurrPath;
    EXPECT_FALSE(QFile::exists(shortWav));
    EXPECT_FALSE(bar->bRecording);
    WAIT_FOR(!bar->audioTipView->isVisibleTo(&holder));

    hold(1.0);
    bar->recordStop();
    ASSERT_EQ(delegate.sentAudio.size(), 1);
    // The delegate gets the path and the whole seconds joined by a bar, as in "….amr|1".
    const QStringList sent = delegate.sentAudio.first().split(u'|');
    EXPECT_EQ(sent.at(1), QStringLiteral("1"));
    EXPECT_TRUE(sent.at(0).endsWith(QStringLiteral(".amr")));
    EXPECT_TRUE(QFile::exists(sent.at(0)));
    EXPECT_NE(bar->strCurrPath, shortWav);
    EXPECT_FALSE(bar->audioTipView->isVisibleTo(&holder));
    // The rejected recording also reports its start and its end, so the delegate sees two full
    // pairs.
    EXPECT_EQ(delegate.recordingStates, (QList<bool>{true, false, true, false}));
}

TEST_F(FaceToolBarRecordingTest, NewPressKeepsItsTipAfterTooShort)
{
    QPointer<test::ManualTimer> selfHiding;
    // Catches the timer that hides the "too short" tip, so the test decides when it fires.
    test::ManualTimer::install(&selfHiding);
    hold(0.5);
    bar->recordStop();
    // The factory is reset before the second press, so that `selfHiding` goes on pointing to the
    // first tip's timer.
    RepeatingTimer::setFactory({});
    ASSERT_FALSE(selfHiding.isNull());
    EXPECT_EQ(selfHiding->interval(), AudioTipView::kTooShortMs);
    hold(0.1);
    // The earlier tip's self-hiding comes and leaves the new one shown.
    selfHiding->tick();
    test::drainEvents();
    EXPECT_TRUE(bar->audioTipView->isVisibleTo(&holder));
    EXPECT_EQ(bar->audioTipView->m_nState, AudioTipView::Recording);
}

TEST_F(FaceToolBarRecordingTest, SixtySecondsStopAndSendOnce)
{
    // Slightly over the limit, as a tick can come late; the length sent must still be 60.
    hold(60.2);
    bar->timerAudioSignal();
    ASSERT_EQ(delegate.sentAudio.size(), 1);
    EXPECT_TRUE(delegate.sentAudio.first().endsWith(QStringLiteral("|60")));
    EXPECT_FALSE(bar->bRecording);
    EXPECT_FALSE(bar->timerAudio->isActive());
    bar->recordStop(); // the finger lifted afterwards
    bar->timerAudioSignal();
    // Neither the lifted finger nor a late tick may send the clip a second time.
    EXPECT_EQ(delegate.sentAudio.size(), 1);
    EXPECT_FALSE(bar->audioTipView->isVisibleTo(&holder));
}

TEST_F(FaceToolBarRecordingTest, SlidingOffWarnsAndReleasingThereDiscards)
{
    hold(2.0, 16384);
    bar->dragExit();
    EXPECT_EQ(bar->audioTipView->m_nState, AudioTipView::ReleaseToCancel);
    EXPECT_EQ(tipText(), QStringLiteral("松开手指，取消发送"));
    bar->timerAudioSignal(); // the tick keeps the warning
    EXPECT_EQ(bar->audioTipView->m_nState, AudioTipView::ReleaseToCancel);
    bar->dragEnter();
    EXPECT_EQ(bar->audioTipView->m_nState, AudioTipView::Recording);
    // The fed amplitude of 16384 would show picture 005. No tick has run since the finger came
    // back, so the tip starts again from the lowest picture.
    EXPECT_EQ(bar->audioTipView->signalImageName(), QStringLiteral("RecordingSignal001"));
    bar->dragExit();
    bar->recordStart(); // a second touch down changes nothing
    EXPECT_EQ(bar->audioTipView->m_nState, AudioTipView::ReleaseToCancel);
    // Read before the cancel, to check afterwards that this very file was removed.
    const QString wav = bar->strCurrPath;
    bar->recordCancel();
    EXPECT_TRUE(delegate.sentAudio.isEmpty());
    EXPECT_FALSE(bar->bRecording);
    EXPECT_FALSE(bar->audioTipView->isVisibleTo(&holder));
    EXPECT_FALSE(QFile::exists(wav));
    EXPECT_EQ(delegate.recordingStates, (QList<bool>{true, false}));
}

// Hold to talk with the mouse: held and let go on the button sends; slid up
// off it warns, and let go there sends nothing.
TEST_F(FaceToolBarRecordingTest, HoldToTalkRecordsAndSlideUpCancels)
{
    // The mouse tests need a shown window; the visibility check on the button would fail
    // otherwise.
    holder.show();
    bar->clickMoreButton(bar->btnAudio);
    HoldButton *button = bar->btnRecord;
    ASSERT_TRUE(button->isVisible());
    const QPoint middle = button->rect().center();
    // 120 pixels up from the middle lies off the button, which is what turns the tip into the
    // warning.
    const QPoint above = middle - QPoint(0, 120);

    QTest::mousePress(button, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(bar->bRecording);
    ASSERT_TRUE(FakeAudioSource::current);
    FakeAudioSource::current->feed(1.5, 8000);
    // A small slip sideways that stays on the button must not cancel the recording.
    QTest::mouseMove(button, middle + QPoint(6, 0));
    QTest::mouseRelease(button, Qt::LeftButton, {}, middle + QPoint(6, 0));
    EXPECT_EQ(delegate.sentAudio.size(), 1);
    EXPECT_FALSE(bar->bRecording);

    QTest::mousePress(button, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(FakeAudioSource::current);
    FakeAudioSource::current->feed(1.5, 8000);
    QTest::mouseMove(button, middle - QPoint(0, 10));
    QTest::mouseMove(button, above);
    EXPECT_EQ(bar->audioTipView->m_nState, AudioTipView::ReleaseToCancel);
    QTest::mouseRelease(button, Qt::LeftButton, {}, above);
    EXPECT_EQ(delegate.sentAudio.size(), 1) << "slid off, nothing more is sent";
    EXPECT_FALSE(bar->bRecording);
}

TEST_F(FaceToolBarRecordingTest, RefusedOrMissingMicrophoneShowsItsTextAndRecordsNothing)
{
    // Without permission an alert comes up and the tip never shows. Lifting the finger afterwards
    // must not bring up "too short" either.
    MicrophonePermission::setStatus(MicrophonePermission::Denied);
    bar->recordStart();
    EXPECT_EQ(alertMessages(),
              QStringList{QStringLiteral("请在“系统设置-隐私-麦克风”选项中，允许青禾圈访问你的麦克风。")});
    EXPECT_FALSE(bar->bRecording);
    EXPECT_FALSE(bar->audioTipView->isVisibleTo(&holder));
    bar->recordStop();
    EXPECT_FALSE(bar->audioTipView->isVisibleTo(&holder));
    // Removes the first alert, so that the next list of messages holds the second one alone.
    TearDown();

    MicrophonePermission::setStatus(MicrophonePermission::Authorized);
    // Permission is given but the source fails to open. Here the tip does show and goes only on
    // release, unlike the refused case.
    FakeAudioSource::failure = QStringLiteral("没有可用的麦克风");
    bar->recordStart();
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("没有可用的麦克风")}) << "nothing to try again";
    EXPECT_FALSE(bar->bRecording);
    EXPECT_TRUE(bar->audioTipView->isVisibleTo(&holder)); // until the finger lifts
    bar->recordStop();
    EXPECT_FALSE(bar->audioTipView->isVisibleTo(&holder));
    EXPECT_TRUE(delegate.sentAudio.isEmpty());
    // Neither attempt got as far as recording, so the delegate heard no start and no end.
    EXPECT_TRUE(delegate.recordingStates.isEmpty());
}

TEST_F(FaceToolBarRecordingTest, BarButtonsDoNothingWhileRecording)
{
    hold(0.5);
    // Taken during the recording, to show that neither button moves the bar or opens the bottom
    // panel.
    const QRectF before = bar->toolBarFrame();
    bar->clickMoreButton(bar->btnFacial);
    bar->clickMoreButton(bar->btnAudio);
    EXPECT_EQ(bar->toolBarFrame(), before);
    EXPECT_FALSE(bar->bBottomShow);
    bar->recordCancel();
}

} // namespace
} // namespace kerav
