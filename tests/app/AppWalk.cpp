/*
 * Starts the app against a local sample server and gives tests the steps to walk through it:
 * click, type, open a screen, leave it again. SetUp points the app's configuration at the server
 * before the app starts, and TearDown takes the app down before the server. Input goes through
 * click(), which picks its receiver from what the window shows at the point, so covered controls
 * are noticed. Screens change asynchronously, so steps wait for the new top screen to have
 * appeared before going on. The server's callback fills a request log under m_lock, from which
 * TearDown reports 404 answers.
 */
#include "AppWalk.h"

#include "SampleServer.h"
#include "app/AppStart.h"
#include "home/HomeViewController.h"
#include "login/CommitButtonView.h"
#include "login/signin/FirstStartViewController.h"
#include "login/signin/LoginViewController.h"
#include "platform/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/Wait.h"
#include "support/WayBack.h"
#include "ui/AppState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QTest>
#include <QUuid>

namespace kerav::test {

void AppWalk::SetUp()
{
    server = std::make_unique<sample::SampleServer>();
    QString error;
    // A fatal failure here skips the test body but not TearDown, which must therefore cope with a
    // window and start window that were never made.
    ASSERT_TRUE(server->load(QStringLiteral(KERAV_SAMPLE_DATA), &error)) << error.toStdString();
    server->onRequest = [this](const QString &method, const QString &path, int status) {
        const QMutexLocker lock(&m_lock);
        m_log.append({method, path, status});
    };
    // All overrides are set before startTheApp(), so nothing in the app can read the usual
    // addresses first.
    AppConfig::setOverride(QStringLiteral("rest_base"), server->baseUrl(QStringLiteral("kvr/")));
    AppConfig::setOverride(QStringLiteral("chat_base"), server->baseUrl());
    AppConfig::setOverride(QStringLiteral("static_base"), server->baseUrl(QStringLiteral("kerav-app/")));
    // Usage records would go to the company's analytics host.
    AppConfig::setOverride(QStringLiteral("analytics/enabled"), false);
    // Test programs run side by side on one keyring.
    AppConfig::setOverride(QStringLiteral("secrets/service"),
                           QStringLiteral("kerav-test-") + QUuid::createUuid().toString(QUuid::Id128));

    startTheApp();
}

void AppWalk::startTheApp()
{
    start = std::make_unique<StartWindow>();
    start->show();
    window = startApp(start.get());
    ASSERT_TRUE(window);
    window->activateWindow();
    drainEvents();
    start->retire();
}

void AppWalk::TearDown()
{
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    // The app's window goes before the start window that holds it.
    window.reset();
    start.reset();
    drainEvents();
    QStringList missing;
    {
        // The lock is confined to this block: the server still runs, and its callback needs the
        // same mutex.
        const QMutexLocker lock(&m_lock);
        for (const Logged &request : std::as_const(m_log))
            if (request.status == 404)
                missing << request.method + QLatin1Char(' ') + request.path;
    }
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "answered 404:\n  "
                                   << missing.join(QStringLiteral("\n  ")).toStdString();
    // The callback writes to m_log, which is declared after server and so would be destroyed
    // before it. Ending the server here keeps a late request from reaching a dead log.
    server.reset();
}

void AppWalk::logIn()
{
    auto *first = qobject_cast<FirstStartViewController *>(topScreen());
    ASSERT_NE(first, nullptr) << "the app starts on the first-start screen";
    WAIT_FOR(first->isShowingButtons());
    click(first->loginButton());
    ASSERT_TRUE(waitForNewTop(first));
    auto *login = qobject_cast<LoginViewController *>(topScreen());
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(screenIsSound(QStringLiteral("login")));
    // Typing adds to what a field holds, so a number already filled in would spoil the login name.
    login->phoneField()->clear();
    typeInto(login->phoneField(), server->loginName());
    typeInto(login->passwordField(), server->password());
    click(login->commitBar()->btnRight);
    // If home never comes, the alerts on screen are printed, as they may hold the reason the login
    // was refused.
    ASSERT_TRUE(waitUntil([this] { return home() && home()->isAppeared(); }))
        << openAlerts().join(' ').toStdString();
    // The first tab's list has come.
    ASSERT_TRUE(waitUntil([this] {
        TableView *table = shownTable(topScreen());
        return rowCount(table) > 0;
    }));
    drainEvents();
    ASSERT_TRUE(screenIsSound(QStringLiteral("home")));
}

ViewController *AppWalk::topScreen() const
{
    return window ? ViewController::topScreen(window->rootViewController()) : nullptr;
}

// Null until a home screen is registered, which logIn() relies on while it polls.
HomeViewController *AppWalk::home() const
{
    return qobject_cast<HomeViewController *>(AppState::homeViewController());
}

// A failed ASSERT returns from this function only. A caller that must stop has to check for the
// fatal failure itself, as openAndLeave() does.
void AppWalk::click(QWidget *widget, QPoint at)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(isShown(widget)) << widget->metaObject()->className() << " is not on screen";
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    // QTest hands the events to the widget it is given; a real click goes to
    // the widget on top at that point, which may cover the one aimed at or
    // let the click through.
    QWidget *top = widget->window();
    // A point past the window's edge takes no click: a control still sliding
    // in (a bar rising from below) is clicked once its point is in, as a user
    // clicks what has come into view.
    QPoint inWindow;
    // The position is mapped anew on each try because the widget may still be moving.
    const bool in = waitUntil([&] {
        inWindow = widget->mapTo(top, at);
        return top->rect().contains(inWindow);
    });
    ASSERT_TRUE(in) << widget->metaObject()->className() << " is clicked outside the window, at "
                    << inWindow.x() << "," << inWindow.y();
    // childAt() gives null where the window has no child at the point; the window itself then
    // takes the click.
    QWidget *target = top->childAt(inWindow);
    if (!target)
        target = top;
    // The point is translated for the receiver. A button at (100,300) aimed at (50,20) gives
    // (150,320) in the window; an overlay starting at (0,300) would get the click at (150,20).
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(top, inWindow));
    drainEvents();
}

void AppWalk::clickRow(TableView *table, const IndexPath &row)
{
    ASSERT_NE(table, nullptr);
    table->scrollToRow(row, TableView::PositionNone, false);
    drainEvents();
    // The row's rectangle is in content coordinates, so the scroll offset is taken off to get a
    // point in the table. A row centred at 622 with the table scrolled by 300 is clicked at 322.
    const QRectF rect = table->rectForRow(row);
    click(table, QPoint(int(rect.center().x()), int(rect.center().y() - table->contentOffset())));
}

void AppWalk::typeInto(QWidget *field, const QString &text)
{
    click(field);
    // Keys are sent straight to the field below and would arrive even without focus, so this is
    // where a click that missed is caught.
    ASSERT_TRUE(field->hasFocus() || QApplication::focusWidget() == field)
        << "the click did not reach the field, focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    // Letters come as keys, other scripts through the input method.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QInputMethodEvent typed;
            typed.setCommitString(QString(c));
            QApplication::sendEvent(field, &typed);
        }
    }
    drainEvents();
}

// isVisible() stays true for a widget scrolled or slid out of the window, so its rectangle must
// also meet the window's. One visible edge is enough, and being covered by another widget is not
// noticed here.
bool AppWalk::isShown(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const QWidget *top = widget->window();
    const QRect inWindow(widget->mapTo(top, QPoint(0, 0)), widget->size());
    return inWindow.intersects(top->rect());
}

QAbstractButton *AppWalk::shownButton(QWidget *in, const QString &title)
{
    // Takes its text by value, since remove() changes the string in place. With blanks dropped on
    // both sides, "Log In" matches "LogIn".
    const auto plain = [](QString text) { return text.remove(QLatin1Char(' ')); };
    for (QAbstractButton *button : in->findChildren<QAbstractButton *>()) {
        auto *own = qobject_cast<Button *>(button);
        const QString text = own ? own->title() : button->text();
        if (plain(text) == plain(title) && isShown(button))
            return button;
    }
    return nullptr;
}

TableView *AppWalk::shownTable(QWidget *in)
{
    TableView *best = nullptr;
    int bestArea = 0;
    for (TableView *table : in->findChildren<TableView *>()) {
        if (!isShown(table))
            continue;
        const QWidget *top = table->window();
        // Only the part inside the window counts. A 320x480 table in full view (153600) beats a
        // 320x568 one with 100 pixels showing (32000); on a tie the first found stays.
        const QRect seen = QRect(table->mapTo(top, QPoint(0, 0)), table->size()) & top->rect();
        if (seen.width() * seen.height() > bestArea) {
            best = table;
            bestArea = seen.width() * seen.height();
        }
    }
    return best;
}

int AppWalk::rowCount(TableView *table)
{
    int rows = 0;
    // A null table counts as 0 rows, so a wait can poll with shownTable() before there is a table.
    for (int section = 0; table && section < table->numberOfSections(); ++section)
        rows += table->numberOfRows(section);
    return rows;
}

::testing::AssertionResult AppWalk::screenIsSound(const QString &where) const
{
    const auto failure = [&where] { return ::testing::AssertionFailure() << where.toStdString() << ": "; };
    if (!window || !window->isVisible())
        return failure() << "the window is gone";
    ViewController *top = topScreen();
    if (!top)
        return failure() << "no screen on top";
    const QStringList alerts = openAlerts();
    if (!alerts.isEmpty())
        return failure() << "alerts left open: " << alerts.join(QStringLiteral(" | ")).toStdString();
    HomeViewController *homeScreen = home();
    // Tab roots and the first-start screen are where a walk begins, so they alone may lack a back
    // control.
    const bool tabRoot = homeScreen && homeScreen->isTabRoot(top);
    const bool firstStart = top == AppState::firstStartViewController();
    if (!tabRoot && !firstStart && !top->backControl())
        return failure() << top->metaObject()->className() << " has no way back";
    if (homeScreen && isShown(homeScreen)) {
        auto *tab = qobject_cast<NavigationController *>(homeScreen->selectedViewController());
        // The stack includes the tab's root: one controller means nothing is pushed, two or more
        // mean a screen lies over the root.
        const bool pushed = tab && tab->viewControllers().size() > 1;
        if (pushed && homeScreen->isBottomTabBarShown())
            return failure() << "the tab bar shows over " << top->metaObject()->className();
    }
    return ::testing::AssertionSuccess();
}

bool AppWalk::waitForNewTop(ViewController *before, int timeoutMs) const
{
    // The old screen may be deleted during the wait. The QPointer then turns null, so a new screen
    // at the same address is not taken for the old one.
    QPointer<ViewController> old = before;
    return waitUntil(
        [&] {
            ViewController *top = topScreen();
            return top && top != old && top->isAppeared();
        },
        timeoutMs);
}

::testing::AssertionResult AppWalk::openAndLeave(const QString &what, const std::function<void()> &open,
                                                 const QStringList &mayAsk)
{
    const auto failure = [&what] { return ::testing::AssertionFailure() << what.toStdString() << ": "; };
    QPointer<ViewController> before = topScreen();
    open();
    // The clicks inside open() report failure only through the test's state. That state covers the
    // whole test, so an earlier fatal failure stops the step here too.
    if (::testing::Test::HasFatalFailure())
        return failure() << "could not open it";
    if (!waitForNewTop(before))
        return failure() << "no new screen came up over "
                         << (topScreen() ? topScreen()->metaObject()->className() : "nothing")
                         << "; alerts: " << openAlerts().join(QStringLiteral(" | ")).toStdString();
    drainEvents();
    QPointer<ViewController> opened = topScreen();
    // The name is copied now because the screen may be gone when a later message needs it.
    const std::string name = opened->metaObject()->className();
    bool answered = false;
    for (AlertView *alert : AlertView::visibleAlerts()) {
        // Only expected messages are answered. Another alert stays open and makes screenIsSound()
        // fail below.
        if (mayAsk.contains(alert->message())) {
            click(alert->buttonAtIndex(0));
            answered = true;
        }
    }
    // A screen that cannot work closes itself once its message is read.
    if (answered && (opened.isNull() || topScreen() != opened)) {
        // The screen has already left, so its back control is not tried; only the return to the
        // screen before is checked.
        if (!waitUntil([&] { return topScreen() == before && before->isAppeared(); }))
            return failure() << name << " closed, but the screen before is not back";
        drainEvents();
        return screenIsSound(what + QStringLiteral(" (closed itself)"));
    }
    // Checked before leaving, since this is also what finds a missing back control.
    if (::testing::AssertionResult sound = screenIsSound(what); !sound)
        return sound;
    if (::testing::AssertionResult left = leaveByItsBackControl(opened); !left)
        return failure() << name << ": " << left.message();
    // The very same screen object must return; another of the same class does not pass.
    if (!waitUntil([&] { return topScreen() == before && before->isAppeared(); }))
        return failure() << "after " << name << " went, "
                         << (topScreen() ? topScreen()->metaObject()->className() : "nothing")
                         << " is on top, not the screen before";
    drainEvents();
    return screenIsSound(what + QStringLiteral(" (back)"));
}

QStringList AppWalk::requests() const
{
    const QMutexLocker lock(&m_lock);
    QStringList out;
    for (const Logged &request : m_log)
        out << QStringLiteral("%1 %2 %3").arg(request.method, request.path).arg(request.status);
    return out;
}

int AppWalk::countOf(const QString &method, const QString &pathStart, int status) const
{
    const QMutexLocker lock(&m_lock);
    int n = 0;
    // The path is matched by its start, so "/a/list" also counts "/a/list2", while method and
    // status must match exactly.
    for (const Logged &request : m_log)
        if (request.method == method && request.path.startsWith(pathStart) && request.status == status)
            ++n;
    return n;
}

QStringList AppWalk::openAlerts()
{
    QStringList messages;
    // Title and message are joined for reading. The mayAsk texts of openAndLeave() are compared
    // with the message alone.
    for (AlertView *alert : AlertView::visibleAlerts())
        messages << alert->title() + QLatin1Char(' ') + alert->message();
    return messages;
}

} // namespace kerav::test
