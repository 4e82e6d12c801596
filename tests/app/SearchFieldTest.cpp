// Every search field is the app's one: a field in the skin's field colour
// with the magnifier at its start, whatever lies under it; at night its hint
// reads as text does (WCAG AA, 4.5:1) on the field as drawn.
#include "ui/views/SearchField.h"
#include "activity/list/ActivityListViewController.h"
#include "core/skin/SkinManage.h"
#include "message/list/MainMessageListViewController.h"
#include "share/detail/ReplyUserViewController.h"
#include "share/search/MainSearchViewController.h"
#include "support/Contrast.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"

#include <QAction>
#include <QImage>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

struct FieldScreen
{
    const char *name;
    std::function<ViewController *()> make;
};

class SearchFields : public ScreenTest
{
protected:
    // Shows each screen alone and hands over its search field.
    void forEachField(const std::vector<FieldScreen> &screens,
                      const std::function<void(ViewController *, SearchField *)> &check)
    {
        for (const FieldScreen &s : screens) {
            SCOPED_TRACE(s.name);
            ViewController *screen = s.make();
            show(screen);
            drainEvents();
            auto *field = screen->findChild<SearchField *>();
            ASSERT_NE(field, nullptr);
            check(screen, field);
            navigation()->setViewControllers({}, false);
            drainEvents();
        }
    }
};

class NightHints : public SearchFields
{
protected:
    void SetUp() override
    {
        SearchFields::SetUp();
        SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    }
    void TearDown() override
    {
        SkinManage::setCurrentSkin(SkinManage::kDaySkin);
        SearchFields::TearDown();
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

TEST_F(SearchFields, EveryScreensFieldIsTheAppsField)
{
    forEachField(
        {{"messages box",
          [] {
              auto *list = new MainMessageListViewController;
              list->setMainMessageType(1);
              return list;
          }},
         {"mention picker", [] { return new ReplyUserViewController; }}},
        [](ViewController *screen, SearchField *field) {
            const QList<QAction *> actions = field->actions();
            EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](QAction *a) {
                return a->objectName() != QLatin1String("_q_qlineeditclearaction") && !a->icon().isNull();
            })) << "no magnifier";
            // The field's own ground, right of its hint, as drawn on the screen.
            const QImage shot = screen->grab().toImage();
            const qreal dpr = shot.devicePixelRatio();
            const QPoint inside = field->mapTo(screen, QPoint(field->width() - 30, field->height() / 2));
            EXPECT_EQ(shot.pixelColor(int(inside.x() * dpr), int(inside.y() * dpr)),
                      SkinManage::colorNamed(QStringLiteral("All_textField_bg_color")));
            EXPECT_GE(field->height(), 28) << "a field, not a line of text";
        });
}

TEST_F(NightHints, SearchHintsReadAtNight)
{
    forEachField({{"activity reviews",
                   [] {
                       auto *list = new ActivityListViewController;
                       list->setActivityListType(0);
                       return list;
                   }},
                  {"search home", [] { return new MainSearchViewController; }}},
                 [](ViewController *, SearchField *field) {
                     field->clearFocus();
                     ASSERT_TRUE(field->text().isEmpty() && !field->placeholderText().isEmpty());
                     EXPECT_GE(hintContrast(field), 4.5);
                 });
}
