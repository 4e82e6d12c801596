// Two paged lists under tabs over one table: each tab keeps its rows and
// where it was scrolled to.
#include "SampleList.h"
#include "ScreenCatalog.h"

#include "core/skin/SkinManage.h"
#include "net/ServerReturnInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Views.h"
#include "ui/lists/PagedTabs.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/CommonViewController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

using namespace kerav;

namespace {

// Shows two tabs of made-up entries that take turns in a single table, so that switching tabs can
// be seen to keep each one's rows and scroll position. SampleTabsScreen builds the tab buttons,
// the table and a PagedTabs over it, and gives each tab its own fetch from entries(). A button
// click and the driver both go through select(), which switches the list and then recolours the
// titles and moves the underline. Answers come from zero timers, so the driver calls settleLists
// to run the event loop before it scrolls or finishes.
struct SampleEntry
{
    QString title;
    QString detail;
};

constexpr int kTabsPageSize = 10;
constexpr double kTabHeight = 44;

// Page n of a tab's sample entries, answered on the next turn of the event
// loop as a server call would; the second page is the last.
PagedList::Fetch entries(const QString &kind)
{
    // The tab's name is copied into the fetch and again into the timer, as both outlive the call
    // that made them.
    return [kind](int page, ServerResultBlock result) {
        QTimer::singleShot(0, [kind, page, result] {
            QList<std::shared_ptr<SampleEntry>> list;
            for (int i = 0; i < kTabsPageSize; ++i) {
                const int n = (page - 1) * kTabsPageSize + i + 1;
                // The day comes from the last digit of n, padded to two places: n = 9 gives 12 - 9
                // = 3, written 03, and n = 10 gives 12. It therefore stays between 03 and 12 and
                // is a valid date for any n.
                list.append(std::make_shared<SampleEntry>(SampleEntry{
                    QStringLiteral("%1 %2：季度工作交流与经验分享").arg(kind).arg(n),
                    QStringLiteral("2026-12-%1 · 市场部").arg(12 - n % 10, 2, 10, QLatin1Char('0'))}));
            }
            auto info = std::make_shared<ServerReturnInfo>();
            info->bSuccess = true;
            info->data = QVariant::fromValue(list);
            // With ten entries a page, each tab ends at 20 rows.
            info->data2 = page >= 2;
            result(info);
        });
    };
}

TableViewCell *entryCell(TableView *table, const std::shared_ptr<SampleEntry> &entry)
{
    TableViewCell *cell = screens::skinnedSubtitleCell(table, QStringLiteral("entry"));
    cell->textLabel()->setText(entry->title);
    cell->detailTextLabel()->setText(entry->detail);
    return cell;
}

class SampleTabsScreen : public CommonViewController
{
public:
    SampleTabsScreen() { setIsNeedBackItem(false); }

    TableView *table = nullptr;
    PagedTabs *tabs = nullptr;
    QList<Button *> buttons;
    QWidget *marker = nullptr;
    // Index of the shown tab, kept so that placeMarker can put the underline back after a resize.
    int chosen = 0;

    // The chosen tab in the accent, underlined.
    void select(int index)
    {
        // Set before placeMarker, which reads it. The tabs object must exist by now, so
        // viewDidLoad makes its first call only after building it.
        chosen = index;
        tabs->setCurrentIndex(index);
        for (int i = 0; i < buttons.size(); ++i)
            buttons.at(i)->setTitleColor(SkinManage::colorNamed(
                i == index ? QStringLiteral("Accent_Deep_Color") : QStringLiteral("Tab_Item_Color")));
        placeMarker();
    }
    void placeMarker()
    {
        // The underline is half a tab wide and centred in it: at a width of 400, tab 1 covers 200
        // to 400 and the line starts at 200 + 50 = 250 and is 100 wide. It takes the last two
        // pixels of the tab row. The guard covers a resize before the marker is made.
        if (marker)
            marker->setGeometry(chosen * width() / 2 + width() / 8, int(kTabHeight) - 2, width() / 4, 2);
    }

protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("我的内容"));
        const QStringList kinds{QStringLiteral("分享"), QStringLiteral("问答")};
        for (int i = 0; i < kinds.size(); ++i) {
            auto *button = new Button(this);
            button->setTitle(kinds.at(i));
            button->setGeometry(i * width() / 2, 0, width() / 2, int(kTabHeight));
            // The index is captured by value, since the loop variable is gone by the time of a
            // click. Clicks come through the event loop, so none can reach select() before this
            // method has finished.
            connect(button, &QAbstractButton::clicked, this, [this, i] { select(i); });
            buttons.append(button);
        }
        table = new TableView(TableView::Plain, this);
        table->setRowHeight(56);
        table->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        table->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
        table->setGeometry(rect().adjusted(0, int(kTabHeight), 0, 0));
        // Made with an empty frame, as select(0) below places it. Being created after the buttons,
        // it is stacked above them and stays visible over their lower edge.
        marker = Views::makeView(this, QRectF(), SkinManage::colorNamed(QStringLiteral("Accent_Deep_Color")));
        tabs = new PagedTabs(table, this);
        for (const QString &kind : kinds) {
            PagedListController *tab = tabs->addTab(PagedList::LastPageFlag);
            tab->setFetch(entries(kind));
            tab->setCell<SampleEntry>([](TableView *tableView, const std::shared_ptr<SampleEntry> &entry,
                                         const IndexPath &) { return entryCell(tableView, entry); });
        }
        // Choosing the tab first makes it the one that loadCurrent() fetches.
        select(0);
        tabs->loadCurrent();
    }
    void resizeEvent(QResizeEvent *) override
    {
        if (table)
            table->setGeometry(rect().adjusted(0, int(kTabHeight), 0, 0));
        for (int i = 0; i < buttons.size(); ++i)
            buttons.at(i)->setGeometry(i * width() / 2, 0, width() / 2, int(kTabHeight));
        // The underline's position is worked out from the width, so it has to follow each resize.
        placeMarker();
    }
};

void settleLists(SampleTabsScreen *screen)
{
    // Looks at the current tab only and gives up after 100 turns of up to 10 ms, about a second at
    // most.
    for (int turn = 0; turn < 100 && screen->tabs->current()->isLoading(); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

// The first tab scrolled down, then the second tab shown: it starts at its
// own top while the first keeps its place.
KERAV_SCREEN(
    "paged_tabs", [] { return new CommonNavigationController(new SampleTabsScreen); },
    [](ViewController *root) {
        auto *nav = qobject_cast<NavigationController *>(root);
        auto *screen = dynamic_cast<SampleTabsScreen *>(nav ? nav->topViewController() : nullptr);
        if (!screen || !screen->tabs)
            return;
        settleLists(screen);
        // The rows must be in by now: ten of 56 make 560, whereas an unfilled table would have
        // nothing to scroll through.
        screen->table->setContentOffset(200);
        screen->select(1);
        settleLists(screen);
    });
