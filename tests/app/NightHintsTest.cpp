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

// The strongest contrast of the hint's pixels with the field's ground
// beside them.
double hintContrast(SearchField *field)
{
    const QImage shot = field->grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    const QRect cursor = field->cursorRect();
    const int from = cursor.center().x() + 1;
    const int width = field->fontMetrics().horizontalAdvance(field->placeholderText());
    const QColor ground = shot.pixelColor(int((from + width + 8) * dpr), int(cursor.center().y() * dpr));
    double best = 1;
    for (int y = int(cursor.top() * dpr); y < int(cursor.bottom() * dpr); ++y)
        for (int x = int(from * dpr); x < int((from + width) * dpr); ++x)
            best = std::max(best, contrast(shot.pixelColor(x, y), ground));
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
