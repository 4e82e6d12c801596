// The plain input bar: sending, the keyboard it follows by a translation,
// and growing upwards with its text.
#include "support/ScreenTest.h"
#include "support/Wait.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/Views.h"
#include "share/detail/YFInputBar.h"

#include <QTest>

using namespace kerav;
using namespace kerav::test;

namespace {

// Puts an input bar on a shown host screen, types into it with simulated keys and raises a
// simulated keyboard, then reads what was sent and where the bar stands. The bar reports each text
// to its delegate, which here collects them in a list. The keyboard service is shared by the whole
// process, so it is reset before and after a test; a height left over would shift the next bar.
class Receiver : public YFInputBarDelegate
{
public:
    void inputBar(YFInputBar *, Button *, const QString &text) override { sent.append(text); }
    QStringList sent;
};

class PlainInputBarTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        host = new ViewController;
        show(host);
        KeyboardService::shared().reset();
    }
    void TearDown() override
    {
        // Closes what a failed test may have left open, since the tests look at the last visible
        // alert.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        KeyboardService::shared().reset();
        ScreenTest::TearDown();
    }
    YFInputBar *barAt(double y)
    {
        auto *bar = new YFInputBar(QRectF(0, y, 320, YFInputBar::kRowHeight), host);
        // All bars of a test report to the same receiver, so its list spans them.
        bar->delegate = &receiver;
        bar->show();
        return bar;
    }
    ViewController *host = nullptr;
    Receiver receiver;
};

} // namespace

TEST_F(PlainInputBarTest, ReturnSendsTheTextOnceAndEmptyTextIsRefused)
{
    YFInputBar *bar = barAt(400);
    bar->textField()->setFocus();
    // Nothing has been typed yet: the alert stands in for the send, and the receiver must stay
    // empty.
    QTest::keyClick(bar->textField(), Qt::Key_Return);
    ASSERT_FALSE(AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(AlertView::visibleAlerts().last()->message(), QStringLiteral("内容不能为空"));
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
    EXPECT_TRUE(receiver.sent.isEmpty());

    QTest::keyClicks(bar->textField(), QStringLiteral("hello"));
    QTest::keyClick(bar->textField(), Qt::Key_Return);
    EXPECT_EQ(receiver.sent, QStringList{"hello"});
    // No line break went in, and by default the text stays.
    EXPECT_EQ(bar->textField()->toPlainText(), QStringLiteral("hello"));

    // The text kept from the first send goes out again through the button, and only now is it
    // removed. The keyboard stays up after sending.
    bar->clearInputWhenSend = true;
    KeyboardService::shared().show();
    bar->sendBtnPress(bar->sendBtn());
    EXPECT_EQ(receiver.sent.size(), 2);
    EXPECT_TRUE(bar->textField()->toPlainText().isEmpty());
    EXPECT_TRUE(KeyboardService::shared().isVisible());
}

TEST_F(PlainInputBarTest, FollowsTheKeyboardByATranslation)
{
    // A keyboard that ends below the bar leaves it in place.
    YFInputBar *high = barAt(100);
    // The y at which the bar's lower edge meets the host's.
    const double bottom = host->height() - YFInputBar::kRowHeight;
    KeyboardService::shared().show();
    EXPECT_EQ(high->translationY(), 0);
    EXPECT_EQ(Views::frame(high).y(), 100);
    KeyboardService::shared().hide();

    // At the bottom of the window it rides up by the keyboard's height.
    YFInputBar *low = barAt(bottom);
    KeyboardService::shared().show(216);
    // The translation is set at once, while the widget's y gets there later, so only the position
    // has to be waited for.
    EXPECT_EQ(low->translationY(), -216);
    // The frame without the shift is kept as the base. A new height is therefore counted from it:
    // 250 replaces 216 and is not added to it.
    EXPECT_EQ(low->originalFrame.y(), bottom);
    WAIT_FOR(low->y() == bottom - 216);
    // A new height while shifted moves it at once.
    KeyboardService::shared().changeFrame(250);
    EXPECT_EQ(low->y(), bottom - 250);
    KeyboardService::shared().hide();
    EXPECT_EQ(low->translationY(), 0);
    WAIT_FOR(low->y() == bottom);
}

TEST_F(PlainInputBarTest, GrowsUpwardsWithItsLines)
{
    YFInputBar *bar = barAt(400);
    // The lower edge is the fixed point: as the bar gets higher, its y has to fall by the same
    // amount.
    const double bottom = Views::frame(bar).bottom();
    bar->textField()->setPlainText(QStringLiteral("一"));
    bar->textField()->setPlainText(QStringLiteral("一\n二"));
    const double two = Views::frame(bar).height();
    EXPECT_GT(two, YFInputBar::kRowHeight);
    EXPECT_DOUBLE_EQ(Views::frame(bar).bottom(), bottom);
    // The third line grows it again, the fourth not.
    bar->textField()->setPlainText(QStringLiteral("一\n二\n三"));
    const double three = Views::frame(bar).height();
    EXPECT_GT(three, two);
    bar->textField()->setPlainText(QStringLiteral("一\n二\n三\n四"));
    EXPECT_DOUBLE_EQ(Views::frame(bar).height(), three);
    EXPECT_DOUBLE_EQ(Views::frame(bar).bottom(), bottom);
    // The send button keeps its 5 units from the bar's lower edge instead of staying at the top as
    // the bar grows.
    EXPECT_DOUBLE_EQ(Views::frame(bar->sendBtn()).bottom(), Views::frame(bar).height() - 5);
}
