#include "platform/ui/ProgressHUD.h"
#include "support/ManualTimer.h"
#include "support/Wait.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

class ProgressHUDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_view.resize(320, 568);
        m_button = new QPushButton("under", &m_view);
        m_button->setGeometry(110, 254, 100, 60);
        m_view.show();
    }
    void TearDown() override
    {
        ProgressHUD::setAnimationDuration(250);
        test::drainEvents();
    }
    QWidget m_view;
    QPushButton *m_button = nullptr;
};

TEST_F(ProgressHUDTest, CoversTheViewAndCentresThePanelWithItsOffset)
{
    ProgressHUD *hud = ProgressHUD::showHUDAddedTo(&m_view, false);
    hud->setYOffset(-30);
    EXPECT_EQ(hud->geometry(), m_view.rect());
    EXPECT_NEAR(hud->panelRect().center().y(), 568 / 2 - 30, 1);
    EXPECT_EQ(ProgressHUD::HUDForView(&m_view), hud);

    m_view.resize(375, 667);
    EXPECT_EQ(hud->geometry(), m_view.rect()) << "follows the view's size";
}

TEST_F(ProgressHUDTest, TouchesPassThroughOnlyWhenInteractionIsOff)
{
    QSignalSpy clicks(m_button, &QPushButton::clicked);
    ProgressHUD *hud = ProgressHUD::showHUDAddedTo(&m_view, false);

    // QTest delivers to the widget under the point, as the window system would.
    const QPoint at = m_button->geometry().center();
    QWidget *target = m_view.childAt(at);
    EXPECT_EQ(target, hud) << "the overlay catches the touch";

    hud->setUserInteractionEnabled(false);
    target = m_view.childAt(at);
    EXPECT_EQ(target, m_button);
    QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

// A HUD asked to dims the whole view around its panel; its panel is opaque,
// so it looks the same over the page as over the dimmed page.
TEST_F(ProgressHUDTest, DimsTheViewOnlyWhenAskedAndItsPanelHidesWhatIsUnder)
{
    m_button->hide();
    const QColor page = m_view.grab().toImage().pixelColor(5, 5);
    QList<QColor> panels;
    for (const bool dims : {false, true}) {
        SCOPED_TRACE(dims);
        ProgressHUD *hud = ProgressHUD::showHUDAddedTo(&m_view, false);
        hud->setDimsBackground(dims);
        const QImage shown = m_view.grab().toImage();
        const QColor corner = shown.pixelColor(5, 5);
        if (dims)
            EXPECT_LT(corner.lightness(), page.lightness() - 40) << corner.name().toStdString();
        else
            EXPECT_EQ(corner, page);
        panels << shown.pixelColor(hud->panelRect().topLeft() + QPoint(12, 12));
        hud->hide(false);
        test::drainEvents();
    }
    EXPECT_EQ(panels.first(), panels.last()) << "nothing of the dimming shows through the panel";
}

TEST_F(ProgressHUDTest, HidingFadesOutAndRemovesTheOverlay)
{
    ProgressHUD::setAnimationDuration(30);
    QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(&m_view, true);
    QSignalSpy hidden(hud.data(), &ProgressHUD::wasHidden);
    EXPECT_TRUE(ProgressHUD::hideHUDForView(&m_view, true));
    EXPECT_EQ(ProgressHUD::HUDForView(&m_view), nullptr) << "a hiding overlay is no longer the view's";
    EXPECT_FALSE(ProgressHUD::hideHUDForView(&m_view, true));
    WAIT_FOR(hud.isNull());
    EXPECT_EQ(hidden.count(), 1);
}

TEST_F(ProgressHUDTest, DelayedHideWaitsForItsTime)
{
    ProgressHUD::setAnimationDuration(0);
    QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(&m_view, true);
    hud->setMode(ProgressHUD::Text);
    hud->setDetailsLabelText("提示");
    QPointer<test::ManualTimer> delay;
    test::ManualTimer::install(&delay);
    hud->hide(true, 200);
    RepeatingTimer::setFactory({});
    ASSERT_FALSE(delay.isNull());
    EXPECT_TRUE(delay->isActive());
    EXPECT_EQ(delay->interval(), 200);
    test::drainEvents();
    EXPECT_FALSE(hud.isNull()) << "still shown until its time";
    delay->tick();
    // Ticked outside any loop, so the delete it posts is run by hand.
    test::drainEvents();
    EXPECT_TRUE(hud.isNull());
}

// A tip stays long enough to read its text: two seconds for a short one
// (点赞成功 took one, too quick to read), longer as the text grows, never
// past six; the time counts the title and the details together.
TEST_F(ProgressHUDTest, ATipStaysAsLongAsItsTextTakesToRead)
{
    const struct
    {
        QString label;
        QString details;
        int ms;
    } cases[] = {
        {{}, QStringLiteral("点赞成功"), 2000},
        {{}, QStringLiteral("已复制"), 2000},
        {QStringLiteral("网络连接失败"), QStringLiteral("请稍后再试"), 2750},
        {{}, QStringLiteral("您的账号已在另一台设备上登录，请重新登录"), 2000 + 250 * 12},
        {{}, QString(60, u'字'), 6000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label.toStdString() + c.details.toStdString());
        QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(&m_view, false);
        hud->setMode(ProgressHUD::Text);
        hud->setLabelText(c.label);
        hud->setDetailsLabelText(c.details);
        QPointer<test::ManualTimer> delay;
        test::ManualTimer::install(&delay);
        hud->hideWhenRead(true);
        RepeatingTimer::setFactory({});
        ASSERT_FALSE(delay.isNull());
        EXPECT_EQ(delay->interval(), c.ms);
        hud->hide(false);
        test::drainEvents();
    }
}

} // namespace
