// A paged list: rows come a page at a time from a fetch that answers on the
// next turn of the event loop, as a server call would.
#include "SampleList.h"
#include "ScreenCatalog.h"

#include "core/skin/SkinManage.h"
#include "net/ServerReturnInfo.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/CommonViewController.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QTimer>

using namespace kerav;

namespace {

// Feeds three pages of ten made-up notices through a PagedListController into a table and brings
// it to its end. fetchNotices builds a page and answers from a zero timer, noticeCell turns a
// notice into a row, and SamplePagedScreen hands both to the list in viewDidLoad before it starts
// loading. The driver at the bottom asks for more until the list reports its last page, and runs
// the event loop between requests because the answers arrive there.
struct SampleNotice
{
    QString title;
    QString detail;
};

constexpr int kPageSize = 10;
constexpr int kPages = 3;

// Page n of the sample notices, the last page flagged as the server does.
void fetchNotices(int page, ServerResultBlock result)
{
    // Page and callback are captured by value: fetchNotices has already returned when the timer
    // fires.
    QTimer::singleShot(0, [page, result] {
        QList<std::shared_ptr<SampleNotice>> notices;
        for (int i = 0; i < kPageSize; ++i) {
            // Numbers run on across pages, which count from 1: page 2 starts at (2 - 1) * 10 + 0 +
            // 1 = 11. The date below relies on division rounding toward zero: 1 and 2 give day 0,
            // 3 and 4 give -1, and 30 gives -14, which is 2026-11-28.
            const int n = (page - 1) * kPageSize + i + 1;
            auto notice = std::make_shared<SampleNotice>();
            notice->title =
                n % 3 == 1
                    ? QStringLiteral("第 %1 条通知：关于集团内网社交平台年度优秀分享评选活动的安排").arg(n)
                    : QStringLiteral("第 %1 条通知：部门周会纪要已上传").arg(n);
            // Two a day, the newest first.
            notice->detail =
                QStringLiteral("%1 09:30 · 行政部")
                    .arg(QDate(2026, 12, 12).addDays(-(n - 1) / 2).toString(QStringLiteral("yyyy-MM-dd")));
            notices.append(notice);
        }
        auto info = std::make_shared<ServerReturnInfo>();
        info->bSuccess = true;
        // A QVariant gives its value back only under the type it was stored with, so the element
        // type here and the one named in setCell have to stay the same.
        info->data = QVariant::fromValue(notices);
        // False for pages 1 and 2, true from page 3 on.
        info->data2 = page >= kPages;
        result(info);
    });
}

TableViewCell *noticeCell(TableView *table, const std::shared_ptr<SampleNotice> &notice)
{
    TableViewCell *cell = screens::skinnedSubtitleCell(table, QStringLiteral("notice"));
    cell->textLabel()->setText(notice->title);
    cell->detailTextLabel()->setText(notice->detail);
    return cell;
}

class SamplePagedScreen : public CommonViewController, public TableViewDelegate
{
public:
    SamplePagedScreen() { setIsNeedBackItem(false); }

    TableView *table = nullptr;
    PagedListController *list = nullptr;

protected:
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setTitle(QStringLiteral("通知"));
        table = new TableView(TableView::Plain, this);
        table->setDelegate(this);
        table->setRowHeight(56);
        table->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        table->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
        table->setGeometry(rect());
        list = new PagedListController(table, this, PagedListController::LastPageFlag);
        list->setFetch(fetchNotices);
        // Fetch and cell builder are both in place before load() asks for the first page.
        list->setCell<SampleNotice>([](TableView *tableView, const std::shared_ptr<SampleNotice> &notice,
                                       const IndexPath &) { return noticeCell(tableView, notice); });
        list->load();
    }
    void resizeEvent(QResizeEvent *) override
    {
        // A resize can come before viewDidLoad has made the table.
        if (table)
            table->setGeometry(rect());
    }
};

} // namespace

// Every page loaded and the list scrolled to its end, where the footer says
// that no more follows.
KERAV_SCREEN(
    "paged_list", [] { return new CommonNavigationController(new SamplePagedScreen); },
    [](ViewController *root) {
        auto *nav = qobject_cast<NavigationController *>(root);
        // SamplePagedScreen has no Q_OBJECT, so qobject_cast could not tell it from its base.
        auto *screen = dynamic_cast<SamplePagedScreen *>(nav ? nav->topViewController() : nullptr);
        if (!screen || !screen->list)
            return;
        // The limit of 100 turns ends the loop should the last page never be flagged; three pages
        // need far fewer.
        for (int turn = 0; turn < 100 && !screen->list->isLastPage(); ++turn) {
            screen->list->loadMore();
            // The fetch's timer fires only inside processEvents, so without this the request would
            // stay open.
            while (screen->list->isLoading())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // Read after the last page is in, since the furthest offset grows with the rows.
        screen->table->setContentOffset(screen->table->maximumOffset());
    });
