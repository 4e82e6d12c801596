// The table of the comparing test is drawn from the write sites themselves:
// a site without a row fails, and so does a row that is no site.
#include "LeavingEqualsStaying.h"
#include "WriteSites.h"

using namespace kerav;
using namespace kerav::test;

TEST_F(LeavingEqualsStayingTest, EveryWriteSiteHasARow)
{
    const QStringList sites = writeSites();
    ASSERT_FALSE(sites.isEmpty());
    QStringList rowed;
    for (const Row &row : shareRows() + messageRows() + peopleRows() + accountRows())
        rowed << row.site;
    QStringList missing;
    QStringList stale;
    for (const QString &site : sites)
        if (!rowed.contains(site))
            missing << site;
    for (const QString &site : rowed)
        if (!sites.contains(site))
            stale << site;
    EXPECT_EQ(missing, QStringList()) << "write sites without a row";
    EXPECT_EQ(stale, QStringList()) << "rows that are no write site";
}
