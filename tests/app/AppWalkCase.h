#pragma once

// The app walk's steps that several cases take: tabs, menus, discovery
// entries, the mailbox, the room booking's lists and the input bar.
#include "AppWalk.h"

#include "core/model/MessageVo.h"
#include "home/HomeViewController.h"
#include "meeting/dial/MeetingDialModel.h"
#include "meeting/dial/MeetingDialViewController.h"
#include "meeting/rooms/MeetingRoomViewController.h"
#include "meeting/search/MeetingPlaceViewController.h"
#include "message/detail/MessageDetailModel.h"
#include "message/detail/MessageDetailViewController.h"
#include "message/list/MainMessageListModel.h"
#include "message/list/MainMessageListViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/views/GrowingTextView.h"
#include "ui/views/SwitchControl.h"

#include <QLabel>
#include <QTest>

#include <optional>

namespace kerav::test {

class AppWalkCase : public AppWalk
{
protected:
    // Clicks the tab's item and waits for its root.
    void openTab(int index)
    {
        HomeViewController *screen = home();
        ASSERT_NE(screen, nullptr);
        click(screen->tabButton(index));
        ViewController *root = screen->tabRoot(index);
        ASSERT_TRUE(waitUntil([&] { return topScreen() == root && root->isAppeared(); })) << "tab " << index;
        drainEvents();
        ASSERT_TRUE(screenIsSound(QStringLiteral("tab %1").arg(index)));
    }

    // Every row of the menu on top, opened and left.
    void openEveryRow(const QString &menu, const QStringList &mayAsk = {})
    {
        ViewController *root = topScreen();
        TableView *table = shownTable(root);
        ASSERT_NE(table, nullptr) << menu.toStdString();
        int opened = 0;
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRows(section); ++row) {
                const IndexPath path{section, row};
                table->scrollToRow(path, TableView::PositionNone, false);
                drainEvents();
                TableViewCell *cell = table->cellForRow(path);
                ASSERT_NE(cell, nullptr);
                auto *toggle = cell->findChild<SwitchControl *>();
                if (toggle && toggle->isVisible())
                    continue;
                const QString what =
                    menu + QLatin1Char(' ') + QStringLiteral("row %1.%2").arg(section).arg(row);
                SCOPED_TRACE(what.toStdString());
                EXPECT_TRUE(openAndLeave(
                    what, [&] { clickRow(table, path); }, mayAsk));
                if (HasFatalFailure() || topScreen() != root)
                    return;
                ++opened;
            }
        }
        EXPECT_GT(opened, 3) << menu.toStdString();
    }

    // Opens the discovery row of that title and waits for its screen.
    void openDiscoveryEntry(const QString &title)
    {
        ASSERT_NO_FATAL_FAILURE(openTab(1));
        ViewController *discovery = topScreen();
        TableView *menu = shownTable(discovery);
        ASSERT_NE(menu, nullptr);
        std::optional<IndexPath> entry;
        for (int section = 0; section < menu->numberOfSections() && !entry; ++section) {
            for (int row = 0; row < menu->numberOfRows(section) && !entry; ++row) {
                menu->scrollToRow({section, row}, TableView::PositionNone, false);
                drainEvents();
                TableViewCell *cell = menu->cellForRow({section, row});
                for (QLabel *label : cell ? cell->findChildren<QLabel *>() : QList<QLabel *>())
                    if (label->text() == title)
                        entry = IndexPath{section, row};
            }
        }
        ASSERT_TRUE(entry.has_value()) << title.toStdString();
        clickRow(menu, *entry);
        ASSERT_TRUE(waitForNewTop(discovery));
    }

    // Opens the row of the messages tab and waits for the rows of the list
    // it opens, which is on top then.
    void openMessagesRow(int row)
    {
        ASSERT_NO_FATAL_FAILURE(openTab(2));
        ViewController *messages = topScreen();
        clickRow(shownTable(messages), {0, row});
        ASSERT_TRUE(waitForNewTop(messages));
        ViewController *list = topScreen();
        ASSERT_TRUE(screenIsSound(QStringLiteral("messages row %1").arg(row)));
        WAIT_FOR(rowCount(shownTable(list)) > 0);
        WAIT_FOR(rowsReachable(shownTable(list)));
    }

    // Opens the mailbox's message of that title from the mailbox on top and
    // waits for its thread.
    void openMessage(const QString &title, MessageDetailViewController **opened)
    {
        auto *mailbox = qobject_cast<MainMessageListViewController *>(topScreen());
        ASSERT_NE(mailbox, nullptr);
        int row = 0;
        for (; row < rowCount(shownTable(mailbox)); ++row) {
            const auto message = mailbox->model()->messageAt(row);
            if (message && message->strTitle == title)
                break;
        }
        ASSERT_LT(row, rowCount(shownTable(mailbox))) << "the sample mailbox has " << title.toStdString();
        WAIT_FOR(rowsReachable(shownTable(mailbox)));
        clickRow(shownTable(mailbox), {0, row});
        ASSERT_TRUE(waitForNewTop(mailbox));
        auto *thread = qobject_cast<MessageDetailViewController *>(topScreen());
        ASSERT_NE(thread, nullptr);
        WAIT_FOR(thread->model()->isLoaded());
        drainEvents();
        *opened = thread;
    }

    // Waits for the list screen that comes up over before and clicks its
    // first row once a click reaches it.
    template <class List> void clickFirstRowOfNewTop(ViewController *before, List **list)
    {
        ASSERT_TRUE(waitForNewTop(before));
        *list = qobject_cast<List *>(topScreen());
        ASSERT_NE(*list, nullptr);
        WAIT_FOR(rowCount((*list)->table()) > 0 && rowsReachable((*list)->table()));
        clickRow((*list)->table(), {0, 0});
    }

    // The first building of the list coming up over the booking search,
    // chosen: the search is back on top.
    void chooseFirstPlace(ViewController *search)
    {
        MeetingPlaceViewController *places = nullptr;
        ASSERT_NO_FATAL_FAILURE(clickFirstRowOfNewTop(search, &places));
        WAIT_FOR(topScreen() == search && search->isAppeared());
    }

    // The first room of the list coming up over the booking search, opened:
    // its dial, loaded.
    void openFirstRoom(ViewController *search, MeetingDialViewController **opened)
    {
        MeetingRoomViewController *rooms = nullptr;
        ASSERT_NO_FATAL_FAILURE(clickFirstRowOfNewTop(search, &rooms));
        ASSERT_TRUE(waitForNewTop(rooms));
        auto *dial = qobject_cast<MeetingDialViewController *>(topScreen());
        ASSERT_NE(dial, nullptr);
        WAIT_FOR(dial->model()->loaded());
        drainEvents();
        *opened = dial;
    }

    // Scrolls the thread's page to the control, which then shows.
    static void scrollTo(ScrollView *page, QWidget *control)
    {
        const double y = control->mapTo(page->contentView(), QPoint(0, 0)).y();
        const double end = qMax(0.0, page->contentSize().height() - page->height());
        page->setContentOffset(QPointF(0, qBound(0.0, y - page->height() / 2.0, end)));
        drainEvents();
    }

    // Nothing lies over the table's rows (a waiting overlay, a bubble) and no
    // page is still coming: a click reaches them.
    bool rowsReachable(TableView *table) const
    {
        QWidget *at = window->window()->childAt(table->mapTo(window->window(), table->rect().center()));
        return at && (at == table || table->isAncestorOf(at)) && !table->isLoadingMore();
    }

    // Types the text into the input bar of the screen on top and sends it
    // with the return key.
    void sendText(const QString &text)
    {
        GrowingTextView *box = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (box = shownBox<GrowingTextView>(topScreen())) != nullptr; }))
            << "no input bar on " << topScreen()->metaObject()->className();
        typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        drainEvents();
    }
};

} // namespace kerav::test
