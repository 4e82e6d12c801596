#include "platform/ui/Views.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "support/Finger.h"
#include "support/Wait.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace kerav;

TEST(ViewsTest, FramesRoundToWholePointsAndHairlinesStayInside)
{
    struct Case
    {
        const char *name;
        QRectF frame;
        QRect geometry;
    };
    const Case cases[] = {
        {"whole points", QRectF(10, 20, 100, 30), QRect(10, 20, 100, 30)},
        {"edges round on their own", QRectF(10.4, 20.6, 100.2, 30.5), QRect(10, 21, 101, 30)},
        {"hairline under a 42-point bar", QRectF(0, 41.5, 320, 0.5), QRect(0, 41, 320, 1)},
        {"hairline at a 44-point row's bottom", QRectF(0, 43.5, 320, 0.5), QRect(0, 43, 320, 1)},
        {"upright hairline", QRectF(79.5, 0, 0.5, 40), QRect(79, 0, 1, 40)},
        {"empty stays empty", QRectF(5, 5, 0, 0), QRect(5, 5, 0, 0)},
    };
    QWidget parent;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *view = Views::makeView(&parent, c.frame);
        EXPECT_EQ(view->geometry(), c.geometry);
        EXPECT_EQ(Views::frame(view), c.frame);
    }
}

TEST(ViewsTest, ALabelEndsATooLongLineWithAnEllipsis)
{
    Label label;
    QFont font = label.font();
    font.setPixelSize(16);
    label.setFont(font);
    label.resize(120, 21);
    const QString longText = QStringLiteral("今天的部门周会纪要已上传，请各位同事查看并回复");

    label.setText(QStringLiteral("周会纪要"));
    EXPECT_EQ(label.shownText(), QStringLiteral("周会纪要"));

    label.setText(longText);
    const QString shown = label.shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(longText.startsWith(shown.chopped(1)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), 120);

    // Wider, the whole text fits again.
    label.resize(600, 21);
    EXPECT_EQ(label.shownText(), longText);

    // Wrapped text is laid out on more lines instead.
    label.resize(120, 100);
    label.setWordWrap(true);
    EXPECT_EQ(label.shownText(), longText);
}

TEST(ViewsTest, ALabelShowsMarkupFromOutsideAsWritten)
{
    Label label;
    label.resize(300, 21);
    const QString name = QStringLiteral("<b>张三</b><img src=\"/etc/x.png\">");
    label.setText(name);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.shownText(), name);
    EXPECT_EQ(Label(name).textFormat(), Qt::PlainText);
}

TEST(ViewsTest, ALabelInsideAButtonDrawsInItsOwnTextColour)
{
    Button button;
    button.resize(200, 40);
    for (bool elided : {false, true}) {
        SCOPED_TRACE(elided ? "elided" : "whole");
        auto *label = new Label(&button);
        label->setGeometry(0, 0, elided ? 40 : 200, 40);
        QFont font = label->font();
        font.setPixelSize(20);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(palette);
        label->setText(QStringLiteral("会议日期会议日期"));
        const QImage image = label->grab().toImage();
        bool red = false;
        for (int y = 0; y < image.height() && !red; ++y)
            for (int x = 0; x < image.width() && !red; ++x) {
                const QColor c = image.pixelColor(x, y);
                red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_TRUE(red);
        delete label;
    }
}

TEST(ViewsTest, AScrollViewWhoseContentShrinksShowsItsEndNotNothing)
{
    ScrollView view;
    view.resize(320, 400);
    view.setContentSize(QSizeF(320, 1200));
    view.setContentOffset(QPointF(0, 800));
    EXPECT_EQ(view.contentOffset(), QPointF(0, 800));

    // Still longer than the offset: nothing moves.
    view.setContentSize(QSizeF(320, 1300));
    EXPECT_EQ(view.contentOffset(), QPointF(0, 800));
    // Shorter: the end of the new content shows.
    view.setContentSize(QSizeF(320, 900));
    EXPECT_EQ(view.contentOffset(), QPointF(0, 500));
    EXPECT_EQ(view.contentView()->pos(), QPoint(0, -500));
    // No taller than the view: the top.
    view.setContentSize(QSizeF(320, 300));
    EXPECT_EQ(view.contentOffset(), QPointF(0, 0));
}

// The picture stays inside the view's rounded corners in every content
// mode: what lies outside the curve is the ground under the view.
TEST(ViewsTest, AnImageViewRoundsItsPictureCorners)
{
    QImage red(80, 60, QImage::Format_ARGB32);
    red.fill(Qt::red);
    for (auto mode : {ImageView::ScaleToFill, ImageView::ScaleAspectFill, ImageView::Center}) {
        SCOPED_TRACE(int(mode));
        QWidget ground;
        ground.resize(60, 60);
        ground.setAutoFillBackground(true);
        QPalette palette = ground.palette();
        palette.setColor(QPalette::Window, Qt::white);
        ground.setPalette(palette);
        auto *view = new ImageView(QPixmap::fromImage(red), &ground);
        view->setContentMode(mode);
        view->setGeometry(10, 10, 40, 40);

        EXPECT_EQ(ground.grab().toImage().pixelColor(10, 10), QColor(Qt::red)) << "square by default";
        view->setCornerRadius(8);
        const QImage shot = ground.grab().toImage();
        for (const QPoint corner : {QPoint(10, 10), QPoint(49, 10), QPoint(10, 49), QPoint(49, 49)})
            EXPECT_EQ(shot.pixelColor(corner), QColor(Qt::white)) << corner.x() << "," << corner.y();
        for (const QPoint inside : {QPoint(30, 30), QPoint(30, 10), QPoint(10, 30), QPoint(49, 30)})
            EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::red)) << inside.x() << "," << inside.y();
    }

    // A ground the view fills keeps inside the corners too (a level picture
    // on its light disc).
    QWidget ground;
    ground.resize(60, 60);
    ground.setAutoFillBackground(true);
    QPalette palette = ground.palette();
    palette.setColor(QPalette::Window, Qt::white);
    ground.setPalette(palette);
    auto *disc = new ImageView(&ground);
    disc->setGeometry(10, 10, 40, 40);
    disc->setAutoFillBackground(true);
    palette.setColor(QPalette::Window, Qt::blue);
    disc->setPalette(palette);
    disc->setCornerRadius(20);
    const QImage shot = ground.grab().toImage();
    EXPECT_EQ(shot.pixelColor(11, 11), QColor(Qt::white)) << "outside the disc";
    EXPECT_EQ(shot.pixelColor(30, 30), QColor(Qt::blue));
}

// A rounded cover given its ground after its corners, on a clear frame over
// a page, as the album rows make it: its corners show the page, drawn as a
// window is (opaque children are left out of what is under them).
TEST(ViewsTest, ARoundedImageViewLetsThePageShowAtItsCorners)
{
    QImage red(40, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    for (const bool groundFirst : {false, true}) {
        SCOPED_TRACE(groundFirst ? "ground before the corners" : "ground after the corners");
        QWidget page;
        page.resize(60, 60);
        Views::setBackgroundColor(&page, Qt::white);
        auto *frame = new QWidget(&page);
        frame->setGeometry(5, 5, 50, 50);
        auto *cover = new ImageView(QPixmap::fromImage(red), frame);
        cover->setGeometry(1, 1, 48, 48);
        if (groundFirst)
            Views::setBackgroundColor(cover, Qt::white);
        cover->setCornerRadius(8);
        if (!groundFirst)
            Views::setBackgroundColor(cover, Qt::white);
        page.show();
        QImage shot(page.size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::black);
        QPainter painter(&shot);
        page.render(&painter);
        painter.end();
        for (const QPoint corner : {QPoint(6, 6), QPoint(53, 6), QPoint(6, 53), QPoint(53, 53)})
            EXPECT_EQ(shot.pixelColor(corner), QColor(Qt::white)) << corner.x() << "," << corner.y();
        EXPECT_EQ(shot.pixelColor(30, 30), QColor(Qt::red));

        // Its ground keeps inside the corners when the picture goes.
        Views::setBackgroundColor(cover, Qt::blue);
        cover->setImage(QPixmap());
        shot.fill(Qt::black);
        painter.begin(&shot);
        page.render(&painter);
        painter.end();
        EXPECT_EQ(shot.pixelColor(6, 6), QColor(Qt::white));
        EXPECT_EQ(shot.pixelColor(30, 30), QColor(Qt::blue));
    }
}

using test::turnWheel;

// A page inside a page that scrolls with the bars: the wheel past the inner
// page's end leaves the outer one (and its bars) where it was, at either end.
// A wheel the inner view cannot scroll by at all still reaches the outer one.
TEST(ViewsTest, AWheelPastTheEndOfAPageLeavesWhatHoldsItInPlace)
{
    ScrollView outer;
    outer.resize(320, 480);
    outer.setContentSize(QSizeF(320, 600));
    auto *page = new ScrollView(outer.contentView());
    page->setGeometry(0, 60, 320, 400);
    page->setContentSize(QSizeF(320, 1000));
    auto *table = new TableView(TableView::Plain, outer.contentView());
    table->setGeometry(0, 60, 320, 400);
    auto *tall = new QWidget;
    tall->resize(320, 1000);
    table->setTableFooterView(tall);
    outer.show();

    for (QWidget *inner : {static_cast<QWidget *>(page), static_cast<QWidget *>(table)}) {
        SCOPED_TRACE(inner->metaObject()->className());
        inner->raise();
        outer.setContentOffset(QPointF(0, 0));
        turnWheel(inner, 100);
        turnWheel(inner, 3);
        EXPECT_EQ(outer.contentOffset(), QPointF(0, 0)) << "past the end";
        turnWheel(inner, -100);
        outer.setContentOffset(QPointF(0, 50));
        turnWheel(inner, -3);
        EXPECT_EQ(outer.contentOffset(), QPointF(0, 50)) << "past the top";
    }
    page->setContentSize(QSizeF(320, 400));
    page->raise();
    outer.setContentOffset(QPointF(0, 0));
    turnWheel(page, 1);
    EXPECT_GT(outer.contentOffset().y(), 0) << "a page that does not scroll hands the wheel on";
}

// A form moves its page past the end to show the field being edited; the
// page falls back to its end once the focus leaves the page's fields, and
// stays while it goes from one field to another.
TEST(ViewsTest, APageShiftedForAFieldFallsBackWhenTheFieldLosesItsFocus)
{
    QWidget window;
    window.resize(320, 480);
    ScrollView page(&window);
    page.resize(320, 400);
    page.setContentSize(QSizeF(320, 500));
    auto *first = new QLineEdit(page.contentView());
    first->setGeometry(10, 300, 300, 35);
    auto *second = new QLineEdit(page.contentView());
    second->setGeometry(10, 400, 300, 35);
    auto *outside = new QLineEdit(&window);
    outside->setGeometry(10, 440, 300, 35);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    page.setContentOffset(QPointF(0, 320), true);
    second->setFocus();
    WAIT_FOR(!page.isAnimating());
    EXPECT_EQ(page.contentOffset(), QPointF(0, 320)) << "another field of the page keeps the shift";

    for (const bool toOutside : {false, true}) {
        SCOPED_TRACE(toOutside ? "focus to a field outside" : "focus cleared");
        second->setFocus();
        page.setContentOffset(QPointF(0, 320));
        if (toOutside)
            outside->setFocus();
        else
            second->clearFocus();
        WAIT_FOR(page.contentOffset() == page.maximumOffset() && !page.isAnimating());
    }
}

// A wrapped line never leaves one character alone on its last line: the text
// is drawn narrower by the character before, when that keeps its lines.
TEST(ViewsTest, AWrappedLabelLeavesNoCharacterAloneOnItsLastLine)
{
    QFont font;
    font.setPixelSize(16);
    const QFontMetricsF metrics(font);
    const auto width = [&](const QString &text) {
        return int(std::ceil(metrics.horizontalAdvance(text))) + 1;
    };
    struct Case
    {
        const char *name;
        QString text;
        int width;
        bool narrower;
    };
    const Case cases[] = {
        {"a last character alone", QStringLiteral("我们一起去看"), width(QStringLiteral("我们一起去")), true},
        {"a last character with its stop", QStringLiteral("协同办公工作。"),
         width(QStringLiteral("协同办公工")), true},
        {"two on the last line", QStringLiteral("我们一起去看看"), width(QStringLiteral("我们一起去")),
         false},
        {"one line", QStringLiteral("我们一起"), width(QStringLiteral("我们一起去")), false},
        {"narrower would add a line", QStringLiteral("好的看"), width(QStringLiteral("好的")), false},
        {"room to spare on the line before", QStringLiteral("我们一起去看"),
         width(QStringLiteral("我们一起去")) + 8, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int fit = Label::orphanFreeWidth(c.text, font, c.width);
        EXPECT_EQ(fit < c.width, c.narrower) << fit << " of " << c.width;
        // The lines stay as many as at the full width.
        const QFontMetrics whole(font);
        EXPECT_EQ(whole.boundingRect(QRect(0, 0, fit, 10000), Qt::TextWordWrap, c.text).height(),
                  whole.boundingRect(QRect(0, 0, c.width, 10000), Qt::TextWordWrap, c.text).height());
    }
}
