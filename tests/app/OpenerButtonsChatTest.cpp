// The openers of chat, meetings, notifications, people and points, double clicked through the window
// (OpenerButtons.h).
#include "OpenerButtons.h"

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

class ChatOpenerButtonsTest : public OpenerButtonsKit
{
public:
    static QList<Opener<ChatOpenerButtonsTest>> openers() { return {}; }
};

QStringList chatOpenerRowSites()
{
    return ChatOpenerButtonsTest::sitesOf(ChatOpenerButtonsTest::openers());
}

} // namespace kerav::test

TEST_F(ChatOpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    doubleClickEach(openers());
}
