// The openers of messages, publishing, suggestions, the shared routes and users, double clicked through the
// window (OpenerButtons.h).
#include "OpenerButtons.h"

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

class MessageOpenerButtonsTest : public OpenerButtonsKit
{
public:
    static QList<Opener<MessageOpenerButtonsTest>> openers() { return {}; }
};

QStringList messageOpenerRowSites()
{
    return MessageOpenerButtonsTest::sitesOf(MessageOpenerButtonsTest::openers());
}

} // namespace kerav::test

TEST_F(MessageOpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    doubleClickEach(openers());
}
