// The booking dial: its states, and the wheel turned with the mouse.
#include "support/ManualTimer.h"
#include "support/RunningAnimation.h"
#include "support/Wait.h"

#include "core/skin/SkinManage.h"
#include "meeting/MeetingRecords.h"
#include "meeting/dial/CDCircle.h"
#include "meeting/dial/MeetingDialView.h"
#include "meeting/dial/MeetingDialWheelModel.h"
#include "platform/SystemSound.h"
#include "platform/ui/Button.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kerav;

namespace {

// Turns the booking dial with synthetic mouse events and reads the outcome from the model's
// segments and status and from the view's texts. The fixture fixes the clock, records the sounds,
// puts in a timer ticked by hand and switches inertia off, so a drag gives the same result on each
// run. A test sets the day first, then drags and presses the button, which moves the status from
// 1, choosing the start, to 2, choosing the end, and to 3, done. Two tests also grab the wheel as
// an image and count the pixels its arcs cover.
const QDateTime kNow(QDate(2026, 5, 12), QTime(10, 10));

std::shared_ptr<MeetingBookVo> slot(const char *name, const char *phone, const char *title)
{
    auto s = std::make_shared<MeetingBookVo>();
    s->strUserName = QString::fromUtf8(name);
    s->strContact = QString::fromLatin1(phone);
    s->strTitle = QString::fromUtf8(title);
    return s;
}

// Delivers one mouse event synchronously, so the wheel has handled it on return. A move names no
// button of its own and reports the held one through buttons; a release passes NoButton there,
// since the button is already up.
void send(QWidget *widget, QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The wheel's centre is taken as (160, 160) and the grip radius as 130. Screen y grows downwards,
// so larger degrees run clockwise and -90 is the top, (160, 30).
QPointF onRing(double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPointF(160 + 130 * std::cos(a), 160 + 130 * std::sin(a));
}

// Drags along the ring from one screen angle to another (degrees, 0 at
// three o'clock, clockwise positive) and lets go.
void drag(CDCircle *wheel, double from, double to)
{
    send(wheel, QEvent::MouseButtonPress, onRing(from), Qt::LeftButton);
    // About one move for every 3 degrees, and at least two: a turn of two segments, 30 degrees,
    // makes 10 moves. The last move lands exactly on the end angle, so the release adds no turn.
    const int steps = qMax(2, int(std::abs(to - from) / 3));
    for (int i = 1; i <= steps; ++i)
        send(wheel, QEvent::MouseMove, onRing(from + (to - from) * i / steps), Qt::LeftButton);
    send(wheel, QEvent::MouseButtonRelease, onRing(to), Qt::NoButton);
}

class MeetingDialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SystemSound::setRecorder([this](const QString &sound) { clicks << sound; });
        // Installed before the dial is built, so that the dial's click timer is the one the test
        // holds and ticks.
        test::ManualTimer::installFor<MeetingDialView>(&clickTimer);
        dial = std::make_unique<MeetingDialView>();
        // Set before a test chooses a day, because the start segment for today depends on the
        // current time.
        dial->model()->setClock([] { return kNow; });
        // Without inertia a release adds no swing, so a drag of n times 15 degrees comes to rest n
        // segments on.
        dial->wheel()->setInertia(false);
        dial->show();
    }
    void TearDown() override
    {
        // The dial goes first, while the recorder is still in place; the recorder captures this
        // fixture and must not outlive it.
        dial.reset();
        SystemSound::setRecorder({});
    }

    // Later half hours come with a counter-clockwise turn.
    void turnLater(int segments) { drag(dial->wheel(), -90, -90 - 15.0 * segments); }
    void turnEarlier(int segments) { drag(dial->wheel(), -90, -90 + 15.0 * segments); }
    MeetingDialWheelModel *model() const { return dial->model(); }
    Button *button() const { return dial->statusButton(); }

    std::unique_ptr<MeetingDialView> dial;
    QStringList clicks;
    // Becomes null when the timer is deleted, so a test checks the pointer before using it.
    QPointer<test::ManualTimer> clickTimer;
};

} // namespace

TEST_F(MeetingDialTest, AnotherDayStartsAtEightWithTheEveningNotBookable)
{
    dial->setStrBookDate("2026-05-13");
    EXPECT_EQ(model()->startSegment(), 0);
    EXPECT_EQ(dial->statusText(), "可预订");
    EXPECT_EQ(dial->timeText(), "上午8:00");
    EXPECT_EQ(dial->tipText(), "旋转时间表选择会议开始时间");
    EXPECT_TRUE(button()->isEnabled());
    // Segment 20 is 08:00 plus 20 half hours, 18:00. State 2 marks the evening as not bookable,
    // which does not count as reserved.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(model()->segments().at(i).nReserveState, i >= 20 ? 2 : 0) << i;
    EXPECT_TRUE(model()->reservedSegments().isEmpty());
}

TEST_F(MeetingDialTest, TodayTheWheelTurnsToTheCurrentHalfHourAndThePastIsTaken)
{
    dial->setStrBookDate("2026-05-12");
    // At 10:10 the next half hour to begin is 10:30, segment 5. Segments 0 to 4 begin between
    // 08:00 and 10:00 and are past.
    EXPECT_EQ(model()->startSegment(), 5);
    EXPECT_EQ(dial->timeText(), "上午10:30");
    EXPECT_EQ(model()->reservedSegments(), (QList<int>{0, 1, 2, 3, 4}));
    // A day that fails to load still keeps them: nothing was handed over.
    turnEarlier(2);
    // Two steps back from 10:30 is 09:30. The wheel may rest on a past half hour, but the button
    // stays off there.
    EXPECT_EQ(model()->startSegment(), 3);
    EXPECT_EQ(dial->statusText(), "不可预订");
    EXPECT_EQ(dial->tipText(), "预订今日会议，开始时间已过期");
    EXPECT_FALSE(button()->isEnabled());
}

TEST_F(MeetingDialTest, ChoosingStartAndEndReportsTheTimeIds)
{
    dial->setStrBookDate("2026-05-13");
    QSignalSpy reports(model(), &MeetingDialWheelModel::dialViewStateChanged);
    turnLater(2);
    EXPECT_EQ(model()->startSegment(), 2);
    EXPECT_EQ(dial->timeText(), "上午9:00");
    button()->click();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.at(0).at(0).toInt(), 2);
    EXPECT_EQ(dial->statusText(), "正在预订");
    EXPECT_EQ(button()->title(), "完成");
    EXPECT_FALSE(button()->isEnabled()) << "start and end are one";

    turnLater(3);
    EXPECT_EQ(model()->endSegment(), 5);
    EXPECT_EQ(dial->timeText(), "上午9:00-上午10:30");
    EXPECT_EQ(dial->tipText(), "旋转时间表选择会议结束时间");
    EXPECT_EQ(dial->tipMoreText(), "并点击完成按钮");
    EXPECT_TRUE(button()->isEnabled());
    const auto arc = model()->selectionArc();
    ASSERT_TRUE(arc);
    EXPECT_GT(*arc, 0);
    button()->click();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.at(1).at(0).toInt(), 3);
    // A time id is the clock time written as a number, and it names the beginning of a half hour.
    // The meeting ends at 10:30, so 1000 is the last id and 1030 is left out.
    EXPECT_EQ(reports.at(1).at(1).value<QList<qint64>>(), (QList<qint64>{900, 930, 1000}));
    EXPECT_EQ(dial->statusText(), "已预订");
    EXPECT_EQ(dial->tipText(), "点击重置按钮可重新选择会议时间");
    EXPECT_EQ(dial->getStartTimeString(), "上午9:00");
    EXPECT_EQ(dial->getEndTimeString(), "上午10:30");

    // Done, the wheel does not turn and the chosen arc stays.
    turnLater(2);
    EXPECT_EQ(model()->endSegment(), 5);
    // Compared with the arc read before the turn: a finished choice must not move with the wheel.
    EXPECT_EQ(model()->selectionArc(), arc);

    // "重置" puts start and end back to the current half hour.
    button()->click();
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports.at(2).at(0).toInt(), 1);
    EXPECT_EQ(model()->startSegment(), 0);
    EXPECT_EQ(model()->endSegment(), 0);
    EXPECT_EQ(dial->timeText(), "上午8:00");
    EXPECT_EQ(button()->title(), "开始");
    EXPECT_FALSE(model()->selectionArc());
}

TEST_F(MeetingDialTest, TakenHalfHoursStopTheEndAndCannotStart)
{
    dial->setStrBookDate("2026-05-13");
    // The key is a time id: "1000" is 10:00, four half hours after 08:00, hence segment 4.
    dial->refreshBookRecord({{"1000", slot("李四", "13900000000", "评审 <b>会</b>")}});
    ASSERT_EQ(model()->segments().at(4).nReserveState, 1);
    EXPECT_EQ(model()->reservedSegments(), QList<int>{4});

    turnLater(4);
    EXPECT_EQ(model()->startSegment(), 4);
    EXPECT_EQ(dial->statusText(), "被预订");
    // On a taken half hour the text lines show the holder's name, phone and title in place of the
    // time and the hints.
    EXPECT_EQ(dial->timeText(), "李四");
    EXPECT_EQ(dial->tipText(), "13900000000");
    EXPECT_EQ(dial->tipMoreText(), "评审 <b>会</b>") << "shown as typed";
    EXPECT_FALSE(button()->isEnabled());
    button()->click();
    EXPECT_EQ(model()->status(), 1) << "a taken start is refused";

    turnEarlier(2);
    button()->click();
    ASSERT_EQ(model()->status(), 2);
    // The marker cannot pass the booked segment: the end stops on it.
    turnLater(5);
    EXPECT_EQ(model()->endSegment(), 4);
    // From 09:00 the end stops at 10:00, where the booked slot begins. That gives two half hours,
    // and the booked one is not among them.
    EXPECT_EQ(model()->chosenTimeIds(), (QList<qint64>{900, 930}));

    // Back onto the start: choosing the start again, unreported.
    turnEarlier(2);
    EXPECT_EQ(model()->status(), 1);
    EXPECT_EQ(button()->title(), "开始");
}

// At night the booked and the chosen half hours are drawn in the night
// skin's colours, dark enough for the dark dial: no light arc on it.
TEST_F(MeetingDialTest, TheArcsTakeTheNightColoursAtNight)
{
    dial->setStrBookDate("2026-05-13");
    dial->refreshBookRecord({{"1000", slot("李四", "13900000000", "评审")}});
    button()->click();
    turnLater(3);
    ASSERT_EQ(model()->status(), 2);
    ASSERT_TRUE(model()->selectionArc().has_value());
    // Relative luminance of an sRGB colour: each channel is made linear, then weighted, giving 0
    // for black and 1 for white.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    for (const int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin == SkinManage::kDaySkin ? "day" : "night");
        SkinManage::setCurrentSkin(skin);
        const QImage shot = dial->wheel()->grab().toImage();
        // Positions are in widget units while the image is in device pixels, so each coordinate is
        // scaled by this ratio.
        const qreal dpr = shot.devicePixelRatio();
        // Around the ring where the arcs run: its band, and the arcs on it.
        const QColor band = shot.pixelColor(int(160 * dpr), int((160 - 133) * dpr));
        double lightest = 0;
        int onArcs = 0;
        for (int degree = 0; degree < 360; ++degree) {
            const double a = qDegreesToRadians(double(degree));
            const QColor c = shot.pixelColor(int((160 + 121.5 * std::cos(a)) * dpr),
                                             int((160 + 121.5 * std::sin(a)) * dpr));
            // What has the band's own colour carries no arc and would distort the lightest value.
            if (c == band)
                continue;
            ++onArcs;
            lightest = std::max(lightest, luminance(c));
        }
        // One booked segment and three chosen ones cover about 60 of the 360 samples; 40 leaves
        // room for edges and gaps.
        EXPECT_GT(onArcs, 40) << "the booked and the chosen arcs";
        if (skin == SkinManage::kNightSkin)
            EXPECT_LT(lightest, 0.3);
    }
    // The skin is shared by the whole program, so later tests would otherwise run in the night
    // colours.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

TEST_F(MeetingDialTest, StartStaysBetweenEightAndSix)
{
    dial->setStrBookDate("2026-05-13");
    turnEarlier(2);
    EXPECT_EQ(model()->startSegment(), 0) << "no earlier than 08:00";
    turnLater(23);
    EXPECT_EQ(model()->startSegment(), 20) << "no later than 18:00";
    // The wheel may rest on segment 20, yet the start there is refused.
    EXPECT_EQ(dial->statusText(), "不可预订");
    EXPECT_EQ(dial->tipText(), "请选择有效的会议开始时间");
}

TEST_F(MeetingDialTest, TouchesInTheHoleOrWithoutMovingDoNothing)
{
    dial->setStrBookDate("2026-05-13");
    // The points lie 40 to 60 units from the centre, inside the hole. On the ring this path, from
    // the top over the left to the bottom, would be half a turn.
    send(dial->wheel(), QEvent::MouseButtonPress, QPointF(160, 120), Qt::LeftButton);
    send(dial->wheel(), QEvent::MouseMove, QPointF(100, 160), Qt::LeftButton);
    send(dial->wheel(), QEvent::MouseMove, QPointF(160, 200), Qt::LeftButton);
    send(dial->wheel(), QEvent::MouseButtonRelease, QPointF(160, 200), Qt::NoButton);
    EXPECT_EQ(model()->wheelAngle(), 0);
    EXPECT_EQ(model()->startSegment(), 0);
}

TEST_F(MeetingDialTest, ClicksSoundPerStepWhileChoosing)
{
    dial->setStrBookDate("2026-05-13");
    turnLater(3);
    ASSERT_TRUE(clickTimer && clickTimer->isActive());
    EXPECT_EQ(clickTimer->interval(), MeetingDialView::kClickPollMs);
    EXPECT_TRUE(clicks.isEmpty()) << "a click waits for the timer";
    clickTimer->tick();
    // Three steps were turned before this tick, yet they give one click, and clickDue() is false
    // until the wheel moves on.
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.first(), ":/sounds/meeting_click.wav");
    EXPECT_FALSE(model()->clickDue()) << "no step since the last click";
    dial->closeTimer();
}

// The end settling onto 14:00, where the model's angle wraps from -180 to
// 180 degrees while the wheel shown comes from the other side: the chosen arc
// is its half hour all along the settle, never the whole ring.
TEST_F(MeetingDialTest, AnEndSettlingAcrossTheWrapDrawsItsArcAlone)
{
    dial->setStrBookDate("2026-05-13");
    // Eleven half hours after 08:00 is 13:30, so the next step crosses the wrap at 14:00.
    turnLater(11);
    button()->click();
    ASSERT_EQ(model()->status(), 2);
    ASSERT_EQ(model()->startSegment(), 11);
    // Let go a little short of 14:00: the snap finishes the turn.
    drag(dial->wheel(), -90, -90 - 13);
    ASSERT_EQ(model()->endSegment(), 12);
    EXPECT_EQ(dial->timeText(), "下午1:30-下午2:00");
    QVariantAnimation *settle = test::runningAnimation(dial->wheel());
    ASSERT_NE(settle, nullptr);
    for (const int at : {settle->duration() / 2, settle->duration()}) {
        SCOPED_TRACE(at);
        // Sets the animation to its middle and its end at once, without waiting for real time to
        // pass.
        settle->setCurrentTime(at);
        const QImage shot = dial->wheel()->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const QColor band = shot.pixelColor(int(160 * dpr), int((160 - 133) * dpr));
        int onArcs = 0;
        for (int degree = 0; degree < 360; ++degree) {
            const double a = qDegreesToRadians(double(degree));
            // The comparison adds 1 for each sample off the band's colour. One half hour covers
            // about 15 degrees, so the count lies between 10 and 40; a whole ring would come near
            // 360.
            onArcs += shot.pixelColor(int((160 + 121.5 * std::cos(a)) * dpr),
                                      int((160 + 121.5 * std::sin(a)) * dpr)) != band;
        }
        EXPECT_GT(onArcs, 10) << "the chosen half hour";
        EXPECT_LT(onArcs, 40) << "no more than it";
    }
}
