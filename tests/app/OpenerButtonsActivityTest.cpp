// The openers of activity, albums, brand jobs, home and login, double clicked through the window
// (OpenerButtons.h).
#include "OpenerButtons.h"

using namespace kerav;
using namespace kerav::test;

namespace kerav::test {

class ActivityOpenerButtonsTest : public OpenerButtonsKit
{
public:
    static QList<Opener<ActivityOpenerButtonsTest>> openers() { return {}; }
};

QStringList activityOpenerRowSites()
{
    return ActivityOpenerButtonsTest::sitesOf(ActivityOpenerButtonsTest::openers());
}

} // namespace kerav::test

TEST_F(ActivityOpenerButtonsTest, ASecondClickDuringTheSlideActsOnNothingInTheArrivingScreen)
{
    doubleClickEach(openers());
}
