// The mailbox in both modes, a thread with its receivers, a work order, and the vote,
// invitation and prize-draw blocks (the disk spinning), on the sample
// server's mailbox.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"
#include "core/Globals.h"
#include "core/model/MessageVo.h"
#include "core/model/UserVo.h"
#include "message/MessageModule.h"
#include "message/detail/MessageCurrentView.h"
#include "message/detail/MessageDetailModel.h"
#include "message/detail/MessageDetailViewController.h"
#include "message/list/MainMessageListModel.h"
#include "message/list/MainMessageListViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "ui/lists/PagedList.h"

using namespace kerav;
using namespace kerav::screens;

namespace {

void ensureMailbox()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    useSampleServer();
    signInSampleUser(QStringLiteral("小禾"));
    MessageModule::registerScreens();
}

std::function<ViewController *()> box(int mode)
{
    return [mode] {
        ensureMailbox();
        auto *screen = new MainMessageListViewController;
        screen->setMainMessageType(mode);
        return new CommonNavigationController(screen);
    };
}

void boxLoaded(ViewController *root)
{
    if (auto *screen = topOf<MainMessageListViewController>(root))
        waitFor([screen] { return screen->model()->list()->pageNumber() > 0; }, 5000);
    waitIdle();
}

// The thread of a row of the sample mailbox.
std::function<ViewController *()> thread(const char *id, const char *titleId)
{
    return [id, titleId] {
        ensureMailbox();
        auto message = std::make_shared<MessageVo>();
        message->strID = QString::fromLatin1(id);
        message->strTitleID = QString::fromLatin1(titleId);
        message->strMsgType = QStringLiteral("M");
        auto *screen = new MessageDetailViewController;
        screen->setMessage(message);
        return new CommonNavigationController(screen);
    };
}

MessageDetailViewController *threadLoaded(ViewController *root)
{
    auto *screen = topOf<MessageDetailViewController>(root);
    if (!screen)
        return nullptr;
    waitFor([screen] { return screen->model()->isLoaded(); }, 5000);
    // The body measures itself, then the thread is stacked again.
    waitFor([screen] { return screen->currentView() && screen->currentView()->bodyHeight().isMeasured(); },
            4000);
    waitIdle();
    return screen;
}

// The expanded message scrolled so that its blocks show.
void showBlocks(ViewController *root)
{
    MessageDetailViewController *screen = threadLoaded(root);
    MessageCurrentView *view = screen ? screen->currentView() : nullptr;
    if (!view)
        return;
    ScrollView *page = screen->scrollView();
    const double last = qMax(0.0, page->contentSize().height() - page->height());
    double offset = qBound(0.0, view->viewHeight() - 380, last);
    // A picture the top would cut (the sender's face) goes whole with its
    // row: the page starts at the rule under it, or else above the picture.
    const double top = view->mapTo(page->contentView(), QPoint(0, 0)).y();
    for (const ImageView *picture : view->findChildren<ImageView *>(Qt::FindDirectChildrenOnly)) {
        const QRect r = picture->geometry().translated(0, int(top));
        const double below = r.top() + r.height();
        if (!picture->isVisible() || r.isEmpty() || r.top() >= offset || below <= offset)
            continue;
        double rule = 1e9;
        for (const QWidget *line : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (line->height() <= 1 && line->width() > view->width() / 2 && line->y() + top >= below)
                rule = qMin(rule, line->y() + top);
        const double under = rule < 1e9 ? rule : below;
        offset = under <= last ? under : qMax(0.0, top);
    }
    page->setContentOffset(QPointF(0, offset));
    waitIdle();
}

// The invitation scrolled just far enough for its schedule to show whole,
// with as much of the body above it as the page has room for.
void showSchedule(ViewController *root)
{
    MessageDetailViewController *screen = threadLoaded(root);
    if (!screen)
        return;
    ScrollView *page = screen->scrollView();
    if (auto *block = page->contentView()->findChild<QWidget *>(QStringLiteral("MessageSchedule"))) {
        const double top = block->mapTo(page->contentView(), QPoint(0, 0)).y();
        const double bottom = top + block->height() + 10;
        const double last = qMax(0.0, page->contentSize().height() - page->height());
        page->setContentOffset(QPointF(0, qBound(0.0, qMin(top - 10, bottom - page->height()), last)));
    }
    waitIdle();
}

} // namespace

KERAV_SCREEN("messages_box", box(1), boxLoaded);
KERAV_SCREEN("messages_workorders", box(0), boxLoaded);
KERAV_SCREEN("message_thread", thread("1", "500"), [](ViewController *root) { threadLoaded(root); });
// A work order: its body is the order's own page.
KERAV_SCREEN("message_workorder", thread("8", "8"), [](ViewController *root) { threadLoaded(root); });
// The receivers unfolded.
KERAV_SCREEN("message_receivers", thread("1", "500"), [](ViewController *root) {
    MessageDetailViewController *screen = threadLoaded(root);
    if (MessageCurrentView *view = screen ? screen->currentView() : nullptr)
        view->showDetailReceiverList();
    waitIdle();
});
KERAV_SCREEN("message_vote", thread("4", "4"), showBlocks);
// The sender's results with the voters of the first option unfolded.
KERAV_SCREEN("message_vote_results", thread("5", "5"), [](ViewController *root) {
    MessageDetailViewController *screen = threadLoaded(root);
    if (!screen || !screen->model()->current() || !screen->model()->current()->voteVo)
        return;
    screen->model()->current()->voteVo->aryVoteOption.value(0)->bExpansion = true;
    screen->currentView()->relayout();
    waitIdle();
    showBlocks(root);
});
KERAV_SCREEN("message_invitation", thread("6", "6"), showSchedule);
KERAV_SCREEN("message_draw", thread("7", "7"), showBlocks);
// The disk over the draw while the answer is awaited.
KERAV_SCREEN("message_draw_spinning", thread("7", "7"), [](ViewController *root) {
    showBlocks(root);
    auto *screen = topOf<MessageDetailViewController>(root);
    if (!screen)
        return;
    // As the screen shows it while its model draws: the disk turns while the
    // draw is awaited, drawn a few steps in, before the answer stops it.
    emit screen->model()->sendingChanged(true);
    drawAsItIs();
    settle(330);
});
