// The kit's pieces that other tests' failures and waits lean on.
#include "support/Wait.h"

#include <QPropertyAnimation>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

using namespace kerav;

// A failure shows Qt's values as values, not as their bytes.
TEST(TestKitTest, QtValuesPrintReadably)
{
    const struct
    {
        std::string printed;
        const char *expected;
    } cases[] = {
        {::testing::PrintToString(QUrl(QStringLiteral("https://kerav.example/p?q=1"))),
         "QUrl(\"https://kerav.example/p?q=1\")"},
        {::testing::PrintToString(QSize(320, 568)), "QSize(320, 568)"},
        {::testing::PrintToString(QSizeF(1.5, 2)), "QSizeF(1.5, 2)"},
        {::testing::PrintToString(QPoint(3, -4)), "QPoint(3,-4)"},
        {::testing::PrintToString(QPointF(0.5, 4)), "QPointF(0.5,4)"},
        {::testing::PrintToString(QRect(0, 10, 320, 568)), "QRect(0,10 320x568)"},
        {::testing::PrintToString(QRectF(0, 0.5, 2, 3)), "QRectF(0,0.5 2x3)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.printed, c.expected);
}

// Stillness is what every window's animations have come to: a move that ends
// is waited for; one that loops for ever is not.
TEST(TestKitTest, StillnessWaitsForAMoveToEndButNotForALoop)
{
    QWidget window;
    window.resize(200, 200);
    auto *box = new QWidget(&window);
    box->setGeometry(0, 0, 20, 20);
    window.show();
    auto *loop = new QPropertyAnimation(&window, "windowOpacity", &window);
    loop->setStartValue(1.0);
    loop->setEndValue(0.99);
    loop->setDuration(50);
    loop->setLoopCount(-1);
    loop->start();
    auto *move = new QPropertyAnimation(box, "pos", box);
    move->setEndValue(QPoint(100, 100));
    move->setDuration(200);
    move->start(QAbstractAnimation::DeleteWhenStopped);
    EXPECT_EQ(test::runningAnimations(), 1);
    ASSERT_TRUE(test::waitUntilStill());
    EXPECT_EQ(box->pos(), QPoint(100, 100));
    EXPECT_EQ(loop->state(), QAbstractAnimation::Running);
}
