#include "platform/ui/Button.h"
#include "support/Wait.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kerav;

// A double click with the mouse on the window: the second press belongs to
// what the first pressed as it showed then. What the first click hides,
// moves or retitles takes it no more, and what lay beneath takes neither
// the press nor its release; a button left as it was takes both clicks.
TEST(SecondPressTest, TheSecondPressOfADoubleClickGoesOnlyToWhatTheFirstPressed)
{
    enum class First { Nothing, Hides, Retitles, MovesAway };
    struct Case
    {
        const char *name;
        First first;
        int clicks;
    };
    const Case cases[] = {
        {"a button that stays as it was", First::Nothing, 2},
        {"a button its click hides", First::Hides, 1},
        {"a button its click retitles", First::Retitles, 1},
        {"a button its click moves away", First::MovesAway, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(320, 200);
        int beneathClicks = 0;
        int beneathPresses = 0;
        auto *beneath = new Button(&window);
        beneath->setGeometry(0, 0, 320, 200);
        QObject::connect(beneath, &QAbstractButton::clicked, [&] { ++beneathClicks; });
        QObject::connect(beneath, &QAbstractButton::pressed, [&] { ++beneathPresses; });
        auto *button = new Button(&window);
        button->setTitle(QStringLiteral("完成"));
        button->setGeometry(100, 80, 120, 40);
        int clicks = 0;
        QObject::connect(button, &QAbstractButton::clicked, [&] {
            ++clicks;
            if (c.first == First::Hides)
                button->hide();
            else if (c.first == First::Retitles)
                button->setTitle(QStringLiteral("重置"));
            else if (c.first == First::MovesAway)
                button->move(100, 150);
        });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(160, 100));
        test::drainEvents();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(beneathPresses, 0) << "the press fell on what lay beneath";
        EXPECT_EQ(beneathClicks, 0);
    }
}
