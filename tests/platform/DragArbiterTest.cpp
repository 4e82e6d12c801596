#include "platform/ui/DragArbiter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "support/Finger.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace kerav;
using kerav::test::dragFinger;

namespace {

// A row as the feeds draw one: a button, a label with a link, and a link
// box that the row itself opens when a press ends over it.
class LinkRow : public TableViewCell
{
public:
    explicit LinkRow(int *opened) : TableViewCell(QStringLiteral("link")), m_opened(opened)
    {
        button = new Button(contentView());
        button->setGeometry(10, 10, 80, 40);
        QObject::connect(button, &QAbstractButton::clicked, [opened] { ++*opened; });
        link = new QLabel(QStringLiteral("<a href=\"https://example.com\">打开链接</a>"), contentView());
        link->setTextFormat(Qt::RichText);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        link->setAlignment(Qt::AlignCenter);
        link->setGeometry(100, 10, 100, 40);
        QObject::connect(link, &QLabel::linkActivated, [opened] { ++*opened; });
        box = new QWidget(contentView());
        box->setGeometry(210, 10, 100, 40);
    }

    QPointer<Button> button;
    QPointer<QLabel> link;
    QPointer<QWidget> box;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (box->geometry().contains(contentView()->mapFrom(this, event->position().toPoint()))) {
            ++*m_opened;
            return;
        }
        TableViewCell::mouseReleaseEvent(event);
    }

private:
    int *m_opened;
};

class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    int numberOfSections(TableView *) override { return 1; }
    int numberOfRows(TableView *, int) override { return 40; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &) override
    {
        TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("link"));
        return cell ? cell : new LinkRow(&opened);
    }
    double heightForRow(TableView *, const IndexPath &) override { return 60; }
    void didSelectRow(TableView *, const IndexPath &) override { ++selected; }

    int opened = 0;
    int selected = 0;
};

// A control that turns under the finger, as the booking dial does.
class Knob : public QWidget, public TakesDrags
{
public:
    explicit Knob(QWidget *parent) : QWidget(parent) {}
    bool takesDrags() const override { return takes; }

    bool takes = true;
    int moves = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};

const QList<QPoint> kStill;
const QList<QPoint> kTremble{{1, 1}, {2, 0}, {-1, -2}};
const QList<QPoint> kDragUp{{0, -3}, {0, -10}, {0, -20}, {0, -20}};
const QList<QPoint> kDragSideways{{-12, 0}, {-12, 1}};

} // namespace

// A press that moves past the drag distance scrolls the list, whatever it
// began on, and opens nothing; a press that stays (or barely trembles) is
// still a tap.
TEST(DragArbiterTest, ADragOverARowsLinksAndButtonsScrollsAndOpensNothing)
{
    Rows rows;
    TableView table;
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.resize(320, 480);
    table.show();
    table.reloadData();
    auto *row = static_cast<LinkRow *>(table.cellForRow(IndexPath{0, 1}));
    ASSERT_NE(row, nullptr);

    const struct
    {
        const char *name;
        QWidget *target;
    } parts[] = {{"button", row->button}, {"link", row->link}, {"link box", row->box}};
    for (const auto &part : parts) {
        SCOPED_TRACE(part.name);
        for (const auto *steps : {&kStill, &kTremble}) {
            table.setContentOffset(0);
            rows.opened = 0;
            dragFinger(part.target, *steps);
            EXPECT_EQ(rows.opened, 1) << "a tap opens";
            EXPECT_EQ(table.contentOffset(), 0);
        }
        rows.opened = 0;
        rows.selected = 0;
        dragFinger(part.target, kDragUp);
        EXPECT_EQ(rows.opened, 0);
        EXPECT_EQ(rows.selected, 0);
        EXPECT_GT(table.contentOffset(), 40) << "the list follows the finger";
        EXPECT_FALSE(row->button->isDown());

        table.setContentOffset(0);
        dragFinger(part.target, kDragSideways);
        EXPECT_EQ(rows.opened, 0) << "sideways is a drag too";
        EXPECT_EQ(rows.selected, 0);
    }
}

// A page's buttons are the same: dragged, the page scrolls and the button
// is let go unclicked; a button that keeps its own drags is left alone.
TEST(DragArbiterTest, ADragOverAPagesButtonScrollsThePage)
{
    ScrollView page;
    page.resize(320, 480);
    page.setContentSize(QSizeF(320, 1200));
    auto *button = new Button(page.contentView());
    button->setGeometry(20, 100, 280, 44);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    page.show();

    dragFinger(button, kStill);
    EXPECT_EQ(clicks, 1);
    dragFinger(button, kDragUp);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isDown());
    EXPECT_GT(page.contentOffset().y(), 40);
    EXPECT_FALSE(page.isDragging());
}

// A control that takes drags keeps every move of its press in any scrolling
// view, a table's header among them; one that says it does not is let go.
TEST(DragArbiterTest, AControlThatTakesDragsKeepsThemWhereverItLies)
{
    Rows rows;
    TableView table;
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.resize(320, 480);
    auto *header = new QWidget;
    header->resize(320, 200);
    auto *inHeader = new Knob(header);
    inHeader->setGeometry(60, 20, 160, 160);
    table.setTableHeaderView(header);
    table.show();
    table.reloadData();
    ScrollView page;
    page.resize(320, 480);
    page.setContentSize(QSizeF(320, 1200));
    auto *onPage = new Knob(page.contentView());
    onPage->setGeometry(60, 100, 160, 160);
    page.show();

    const auto offset = [&](Knob *knob) {
        return knob == inHeader ? table.contentOffset() : page.contentOffset().y();
    };
    for (Knob *knob : {inHeader, onPage}) {
        SCOPED_TRACE(knob == inHeader ? "in a table's header" : "on a page");
        dragFinger(knob, kDragUp);
        EXPECT_EQ(knob->moves, kDragUp.size());
        EXPECT_EQ(knob->releases, 1);
        EXPECT_EQ(offset(knob), 0) << "the page stays";

        knob->takes = false;
        knob->moves = 0;
        dragFinger(knob, kDragUp);
        EXPECT_LT(knob->moves, kDragUp.size());
        EXPECT_GT(offset(knob), 20) << "let go, the drag is the page's";
    }
}

// A table whose own scrolling is off takes the press of its row; when the
// page holding it takes the drag, the table is let go and the row does not
// stay pressed.
TEST(DragArbiterTest, ARowOfATableThatDoesNotScrollIsLetGoByADrag)
{
    Rows rows;
    ScrollView page;
    page.resize(320, 480);
    page.setContentSize(QSizeF(320, 2600));
    auto *table = new TableView(page.contentView());
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->setScrollEnabled(false);
    table->setGeometry(0, 0, 320, 2400);
    page.show();
    table->reloadData();
    auto *row = static_cast<LinkRow *>(table->cellForRow(IndexPath{0, 1}));
    ASSERT_NE(row, nullptr);
    QWidget *plain = row->contentView();

    dragFinger(plain, kDragUp);
    EXPECT_GT(page.contentOffset().y(), 40);
    EXPECT_FALSE(row->isHighlighted()) << "the row stays pressed";
    EXPECT_EQ(rows.selected, 0);
    page.setContentOffset(QPointF());
    dragFinger(plain, kStill);
    EXPECT_EQ(rows.selected, 1) << "a tap still selects";
}

// A widget that acts on any release, wherever it lands, and drops its
// pressed look on the press's cancel: dragged, it gets the cancel and no
// release, so it acts on nothing and does not stay pressed.
TEST(DragArbiterTest, ADraggedPressIsCancelledNotReleased)
{
    class Tile : public QWidget
    {
    public:
        using QWidget::QWidget;
        bool pressed = false;
        int acted = 0;

    protected:
        bool event(QEvent *event) override
        {
            if (event->type() == DragArbiter::pressCancelled()) {
                pressed = false;
                return true;
            }
            return QWidget::event(event);
        }
        void mousePressEvent(QMouseEvent *event) override
        {
            pressed = true;
            event->accept();
        }
        void mouseReleaseEvent(QMouseEvent *) override
        {
            pressed = false;
            ++acted;
        }
    };
    ScrollView page;
    page.resize(320, 480);
    page.setContentSize(QSizeF(320, 1200));
    auto *tile = new Tile(page.contentView());
    tile->setGeometry(20, 100, 280, 80);
    page.show();

    for (const auto *steps : {&kStill, &kTremble}) {
        dragFinger(tile, *steps);
        EXPECT_EQ(tile->acted, 1) << "a tap acts";
        tile->acted = 0;
    }
    dragFinger(tile, kDragUp);
    EXPECT_EQ(tile->acted, 0);
    EXPECT_FALSE(tile->pressed);
    EXPECT_GT(page.contentOffset().y(), 40);
}
