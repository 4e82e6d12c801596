/*
 * Clicks a button that opens a screen, clicks the same point again while that screen slides in,
 * and checks that the second click changed nothing. doubleClickOnce prepares the button and makes
 * the first click; secondClickDuringSlide then takes the state before the second click and
 * compares it with the state after. Overlays, screens and the write count are compared as before
 * and after, so what already stood open is not held against the click. countWrites must run before
 * the writes are compared, since its watcher alone raises the count. The remaining helpers bring
 * up screens and find the buttons for the rows.
 */
#include "OpenerButtons.h"

#include "net/provider/ProviderSupport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Sheets.h"
#include "support/EndpointKinds.h"
#include "users/profile/UserProfileViewController.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSet>

namespace kerav::test {

void OpenerButtonsKit::doubleClickOnce(const std::function<QWidget *()> &open, const char *opens,
                                       double share, Alerts alerts)
{
    start();
    // Guarded because events run between here and the click, and the button may be destroyed
    // meanwhile; it is tested again before use.
    QPointer<QWidget> button = open();
    ASSERT_NE(button, nullptr);
    // What the screens beneath could not load is no part of it.
    ASSERT_TRUE(waitUntil([] { return nothingInFlight(); }));
    // With Keep the button may stand on an alert, so closing alerts would take it away.
    if (alerts == Alerts::Close) {
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        drainEvents();
    }
    ASSERT_TRUE(button && (alerts == Alerts::Keep || button->isEnabled()));
    ASSERT_TRUE(reached(button));
    ViewController::setTransitionDurationMs(kSlideMs);
    const QPoint at = aimAt(button);
    const QSet<ViewController *> before = screens();
    // Set only once every step before the click has passed. A failed ASSERT merely returns from
    // this function, so doubleClickEach reads this flag to decide whether to try the row's other
    // moments.
    m_firstClick = true;
    clickAt(at);
    secondClickDuringSlide(at, before, opens, share);
}

void OpenerButtonsKit::secondClickDuringSlide(QPoint at, const QSet<ViewController *> &before,
                                              const char *opens, double share)
{
    ViewController *opened = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // inherits compares meta-object class names, so subclasses match too, and a namespaced
        // class needs its qualified name.
        for (ViewController *screen : screens())
            if (!before.contains(screen) && screen->inherits(opens))
                opened = screen;
        return opened != nullptr;
    })) << "the click opened no "
        << opens;
    ASSERT_TRUE(sliding()) << "the screen came without a slide";
    holdSlides();
    slideTo(share);
    // What the screens asked for has come (the slide waits), so that what
    // stands open after the second click is its own.
    ASSERT_TRUE(waitUntil([] { return nothingInFlight(); }));
    const QStringList standing = overlays();
    const QSet<ViewController *> shown = screens();
    // The count runs on across rows and includes what the first click sent, so only its growth
    // from here matters.
    const int writes = writesSent();
    clickAt(at);
    drainEvents();
    ASSERT_TRUE(waitUntil([] { return nothingInFlight(); }));
    QStringList raised = overlays();
    // Removes one entry per overlay that stood before: with one alert standing and two of the same
    // text afterwards, one is left and fails the check. An overlay that has closed since is no
    // failure.
    for (const QString &overlay : standing)
        raised.removeOne(overlay);
    EXPECT_EQ(raised, QStringList()) << "the second click raised a sheet, a picker or an alert";
    // A slide the second click may have started ends with the first.
    ASSERT_TRUE(waitUntil([&] {
        slideTo(1.0);
        return settled();
    }));
    drainEvents();
    QStringList more;
    for (ViewController *screen : screens())
        if (!shown.contains(screen))
            more << QString::fromLatin1(screen->metaObject()->className());
    EXPECT_EQ(more, QStringList()) << "the second click opened a screen";
    EXPECT_EQ(writesSent(), writes) << "the second click sent a write";
    // Catches the opened screen being popped, which the search for new screens above would miss.
    EXPECT_EQ(ViewController::topScreen(navigation), opened) << "the screen opened is no longer on top";
}

QStringList OpenerButtonsKit::overlays()
{
    QStringList open;
    for (AlertView *alert : AlertView::visibleAlerts())
        open << QStringLiteral("alert \"%1\" \"%2\"").arg(alert->title(), alert->message());
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const auto widgets = window->findChildren<QWidget *>();
        for (QWidget *widget : widgets)
            if (widget->isVisible() && Sheets::isOpen(widget))
                open << QStringLiteral("sheet ") + QString::fromLatin1(widget->metaObject()->className());
    }
    return open;
}

bool OpenerButtonsKit::sliding() const
{
    const auto animations = navigation->findChildren<QAbstractAnimation *>();
    for (const QAbstractAnimation *animation : animations)
        if (animation->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

// Counts the writes the app sends, each still checked against its
// endpoint's kind.
void OpenerButtonsKit::countWrites()
{
    // The watcher captures this fixture, so it must not be called after the fixture is gone.
    ServerProvider::setSendWatcher([this](const QString &url, const QString &method, CallKind kind) {
        const QString mismatch = sentKindMismatch(url, method, kind);
        if (!mismatch.isEmpty())
            ADD_FAILURE() << mismatch.toStdString();
        if (kind == CallKind::Write)
            ++m_writes;
    });
}

// The button on the right of a screen's own bar (one drawn by the
// screen, not the stack's).
QWidget *OpenerButtonsKit::ownBarRight(ViewController *screen) const
{
    QWidget *right = nullptr;
    const auto buttons = screen->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const QPoint at = aimAt(button);
        // The rightmost match wins. With a width of 400, a button aimed at x 200 is passed over,
        // while of two at 300 and 380 the latter is returned.
        if (button->isVisible() && at.y() < 64 && at.x() > navigation->width() / 2 &&
            (!right || at.x() > aimAt(right).x()))
            right = button;
    }
    return right;
}

QWidget *OpenerButtonsKit::profileButton(const char *name)
{
    // Null when the record never came or no child has that object name; doubleClickOnce then fails
    // on it.
    UserProfileViewController *profile = otherProfile();
    return profile ? profile->findChild<QWidget *>(QLatin1String(name)) : nullptr;
}

// Another user's profile, its record come.
UserProfileViewController *OpenerButtonsKit::otherProfile()
{
    const QJsonObject user{{"id", 2002}, {"userName", "李四"}, {"fansCount", 2}, {"attentionCount", 3}};
    // Replies are set before the push, and the id here must match the one given to setUserID.
    server->on("GET", rest("mobile/webUser/userDetail/2002"), Reply::json(QJsonObject{{"userInfo", user}}));
    server->on("POST", rest("mobile/blog/blogs"),
               Reply::json(QJsonObject{{"content", QJsonArray{}}, {"lastPage", true}}));
    auto *profile = new UserProfileViewController;
    profile->setUserID(QStringLiteral("2002"));
    push(profile);
    return waitUntil([profile] { return profile->userVo() != nullptr; }) ? profile : nullptr;
}

// The first row of the screen's list, once it has come.
QWidget *OpenerButtonsKit::firstRow(ViewController *screen)
{
    TableView *shown = nullptr;
    const bool came = waitUntil([&] {
        const auto tables = screen->findChildren<TableView *>();
        // No break here: if several visible tables have a first row, the last one found is used.
        for (TableView *table : tables)
            if (table->isVisible() && table->cellForRow({0, 0}))
                shown = table;
        return shown != nullptr;
    });
    return came ? rowAt(shown, 0, 0) : nullptr;
}

void OpenerButtonsKit::TearDown()
{
    watchSentKinds();
    WriteButtonsTest::TearDown();
}

QStringList openerRowSites()
{
    return firstOpenerRowSites() + activityOpenerRowSites() + chatOpenerRowSites() + messageOpenerRowSites() +
           shareOpenerRowSites();
}

} // namespace kerav::test
