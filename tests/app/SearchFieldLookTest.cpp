// Every search field is the app's one: a field in the skin's field colour
// with the magnifier at its start, whatever lies under it.
#include "core/skin/SkinManage.h"
#include "message/list/MainMessageListViewController.h"
#include "share/detail/ReplyUserViewController.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/views/SearchField.h"

#include <QAction>
#include <QImage>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

using SearchFieldLook = test::ScreenTest;

} // namespace

// Shows each case's screen in turn, finds its SearchField and checks the icon among its actions,
// the colour drawn on the screen's grab and the height, then empties the navigation stack for the
// next case.
TEST_F(SearchFieldLook, EveryScreensFieldIsTheAppsField)
{
    struct Case
    {
        const char *name;
        std::function<ViewController *()> make;
    };
    const Case cases[] = {
        {"messages box",
         [] {
             auto *list = new MainMessageListViewController;
             list->setMainMessageType(1);
             return list;
         }},
        {"mention picker", [] { return new ReplyUserViewController; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewController *screen = c.make();
        show(screen);
        drainEvents();
        auto *field = screen->findChild<SearchField *>();
        // A fatal check: a screen without the field ends the whole test here, before the null
        // pointer is used, and later cases do not run.
        ASSERT_NE(field, nullptr);
        const QList<QAction *> actions = field->actions();
        // Qt's own clear button is an action with an icon too, so it is left out by name;
        // otherwise it could pass for the magnifier.
        EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](QAction *a) {
            return a->objectName() != QLatin1String("_q_qlineeditclearaction") && !a->icon().isNull();
        })) << "no magnifier";
        // The field's own ground, right of its hint, as drawn on the screen.
        const QImage shot = screen->grab().toImage();
        // The grab is in device pixels, widget positions in logical ones: at a ratio of 2, point
        // (100, 20) is pixel (200, 40).
        const qreal dpr = shot.devicePixelRatio();
        const QPoint inside = field->mapTo(screen, QPoint(field->width() - 30, field->height() / 2));
        EXPECT_EQ(shot.pixelColor(int(inside.x() * dpr), int(inside.y() * dpr)),
                  SkinManage::colorNamed(QStringLiteral("All_textField_bg_color")));
        EXPECT_GE(field->height(), 28) << "a field, not a line of text";
        navigation()->setViewControllers({}, false);
        drainEvents();
    }
}
