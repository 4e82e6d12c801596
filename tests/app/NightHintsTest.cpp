// At night a search field's hint reads as text does (WCAG AA, 4.5:1) on the
// field it stands in, measured on the field as drawn.
#include "activity/list/ActivityListViewController.h"
#include "core/skin/SkinManage.h"
#include "share/search/MainSearchViewController.h"
#include "support/Contrast.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/views/SearchField.h"

#include <QImage>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

class NightHints : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    }
    void TearDown() override
    {
        SkinManage::setCurrentSkin(SkinManage::kDaySkin);
        ScreenTest::TearDown();
    }
};

// The strongest contrast of the hint's pixels with the ground under them:
// the field drawn with its hint and without it differ in the hint alone.
double hintContrast(SearchField *field)
{
    const QImage with = field->grab().toImage();
    const QString hint = field->placeholderText();
    field->setPlaceholderText(QString());
    const QImage without = field->grab().toImage();
    field->setPlaceholderText(hint);
    double best = 1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                best = std::max(best, contrast(with.pixelColor(x, y), without.pixelColor(x, y)));
    return best;
}

} // namespace

TEST_F(NightHints, SearchHintsReadAtNight)
{
    struct Case
    {
        const char *name;
        std::function<ViewController *()> make;
    };
    const Case cases[] = {
        {"activity reviews",
         [] {
             auto *list = new ActivityListViewController;
             list->setActivityListType(0);
             return list;
         }},
        {"search home", [] { return new MainSearchViewController; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewController *screen = c.make();
        show(screen);
        drainEvents();
        auto *field = screen->findChild<SearchField *>();
        ASSERT_NE(field, nullptr);
        field->clearFocus();
        ASSERT_TRUE(field->text().isEmpty() && !field->placeholderText().isEmpty());
        EXPECT_GE(hintContrast(field), 4.5);
        navigation()->setViewControllers({}, false);
        drainEvents();
    }
}
