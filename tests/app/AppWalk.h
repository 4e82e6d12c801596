#pragma once

#include "app/StartWindow.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewController.h"
#include "support/Wait.h"

#include <QMutex>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QAbstractButton;

namespace kerav::sample {
class SampleServer;
}

namespace kerav {
class HomeViewController;
class TableView;
} // namespace kerav

namespace kerav::test {

// The app as the app module starts it, against the sample server on a loopback
// port, walked with the mouse and the keys the way a user does. Every
// request is logged; those the server answered 404 fail the test.
class AppWalk : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The start window shown and the app started in it, as the executable
    // starts it.
    void startTheApp();
    // From the first-start screen through the login screen to the home
    // screen, with the sample account.
    void logIn();

    ViewController *topScreen() const;
    HomeViewController *home() const;

    // A left click at the point (the centre when left out) of the widget,
    // delivered to whatever the window shows there.
    static void click(QWidget *widget, QPoint at = QPoint(-1, -1));
    // Scrolls the row into view and clicks it.
    static void clickRow(TableView *table, const IndexPath &row);
    // Clicks into the field and types.
    static void typeInto(QWidget *field, const QString &text);
    // The button of that title (blanks ignored) shown within the widget.
    static QAbstractButton *shownButton(QWidget *in, const QString &title);
    // The table of the screen that lies in the window's view, the largest.
    static TableView *shownTable(QWidget *in);
    // The rows of every section.
    static int rowCount(TableView *table);
    // The text box of the screen that shows, the last made.
    template <class Box> static Box *shownBox(QWidget *in)
    {
        Box *found = nullptr;
        for (Box *box : in->findChildren<Box *>())
            if (isShown(box))
                found = box;
        return found;
    }
    static bool isShown(const QWidget *widget);

    // The checks each screen passes: the app still shows its window; a
    // pushed or presented screen has a way back; no tab bar over a pushed
    // screen; no alert is left open.
    ::testing::AssertionResult screenIsSound(const QString &where) const;
    // Runs open, which must bring a new screen up; checks it, leaves it by
    // its way back and checks that the screen before is on top again. An
    // alert the screen may raise as it comes (mayAsk) is answered by a click
    // on its first button; a screen that then closes itself has left.
    ::testing::AssertionResult openAndLeave(const QString &what, const std::function<void()> &open,
                                            const QStringList &mayAsk = {});
    // Waits until the screen on top is no longer before (and has appeared).
    bool waitForNewTop(ViewController *before, int timeoutMs = test::kWaitCapMs) const;

    // Requests of the run so far: "METHOD path status".
    QStringList requests() const;
    int countOf(const QString &method, const QString &pathStart, int status = 200) const;
    // The messages of the alerts on screen.
    static QStringList openAlerts();

    std::unique_ptr<sample::SampleServer> server;
    // The app's window fills a start window, as the executable shows it.
    std::unique_ptr<StartWindow> start;
    std::unique_ptr<PhoneWindow> window;

private:
    struct Logged
    {
        QString method;
        QString path;
        int status;
    };
    mutable QMutex m_lock;
    QList<Logged> m_log;
};

} // namespace kerav::test
