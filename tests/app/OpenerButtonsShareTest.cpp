// The openers of shares: the feed, a share, search and pictures, double clicked through the window
// (OpenerButtons.h).
#include "OpenerButtons.h"

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

class ShareOpenerButtonsTest : public OpenerButtonsKit
{
public:
    static QList<Opener<ShareOpenerButtonsTest>> openers() { return {}; }
};

QStringList shareOpenerRowSites()
{
    return ShareOpenerButtonsTest::sitesOf(ShareOpenerButtonsTest::openers());
}

} // namespace kerav::test

TEST_F(ShareOpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    doubleClickEach(openers());
}
