#pragma once

// The fixture of the opener tables: the buttons that push or present a
// screen, double clicked as a user does, with the mouse on the window. The
// second click comes at the start, the middle or the end of the slide that
// brings the screen in, where the arriving screen may already show a button
// (its bar's, at the same place). Nothing in the arriving screen acts on it:
// no other screen opens, no sheet, picker or alert is raised, no write goes
// out, and the screen opened stays on top. Each table's rows are opener sites (WriteSites.h); together with
// those left out, with why, they name every site found.
#include "WriteButtonsTest.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace kerav {
class UserProfileViewController;
} // namespace kerav

namespace kerav::test {

class OpenerButtonsKit : public WriteButtonsTest
{
public:
    // A row: its site, the steps up to its button, and the class of the
    // screen the button opens.
    template <class Fixture> struct Opener
    {
        const char *name;
        QString site;
        // Shows the screen beneath and gives the button.
        QWidget *(Fixture::*open)();
        const char *opens;
    };

    template <class Fixture> static QStringList sitesOf(const QList<Opener<Fixture>> &rows)
    {
        QStringList sites;
        for (const Opener<Fixture> &row : rows)
            sites << row.site;
        return sites;
    }

protected:
    // Double clicks each row's button at the three moments of its slide;
    // a row that fails leaves the others to run. A row whose steps do not
    // reach its first click is not tried at its other moments.
    // The alerts the screens beneath show are closed first, unless the
    // rows' buttons stand on one (a sheet's actions).
    enum class Alerts { Close, Keep };
    template <class Fixture>
    void doubleClickEach(const QList<Opener<Fixture>> &rows, Alerts alerts = Alerts::Close)
    {
        countWrites();
        for (const Opener<Fixture> &row : rows)
            for (const auto &[share, when] : kMoments) {
                SCOPED_TRACE(std::string(row.name) + ", " + when);
                m_firstClick = false;
                doubleClickOnce([&] { return (static_cast<Fixture *>(this)->*row.open)(); }, row.opens, share,
                                alerts);
                ViewController::setTransitionDurationMs(0);
                if (!m_firstClick)
                    break;
            }
    }

    static constexpr std::pair<double, const char *> kMoments[] = {
        {0.0, "second click at the slide's start"},
        {0.5, "second click half way through the slide"},
        {0.99, "second click at the slide's end"},
    };

    // One row at one moment: the first click opens the screen, the second
    // lands while it slides in.
    void doubleClickOnce(const std::function<QWidget *()> &open, const char *opens, double share,
                         Alerts alerts = Alerts::Close);

    // What follows a first click at `at` that opens a screen of class
    // `opens` (the screens before it given): the slide moved to that share
    // of its time, the second click there, and the checks that nothing in
    // the arriving screen acted. A row that makes its first click its own
    // way (a sheet's action, a question's answer) ends with it.
    void secondClickDuringSlide(QPoint at, const QSet<ViewController *> &before, const char *opens,
                                double share);

    // Something in the window slides.
    bool sliding() const;
    // What stands open over the screens: each alert shown, and each sheet
    // (a picker, a chooser, a calendar) open and shown.
    static QStringList overlays();
    // Counts the writes the app sends, each still checked against its
    // endpoint's kind.
    void countWrites();
    int writesSent() const { return m_writes; }
    void TearDown() override;

    // The button on the right of a screen's own bar (one drawn by the
    // screen, not the stack's).
    QWidget *ownBarRight(ViewController *screen) const;
    // Another user's profile, its record come, and a button of it.
    UserProfileViewController *otherProfile();
    QWidget *profileButton(const char *name);
    // The first row of the screen's list, once it has come.
    QWidget *firstRow(ViewController *screen);
    // The list's row, scrolled into view.
    static QWidget *rowAt(TableView *table, int section, int row)
    {
        return table ? scrolledTo(table->cellForRow({section, row})) : nullptr;
    }

private:
    int m_writes = 0;
    // doubleClickOnce got as far as its first click.
    bool m_firstClick = false;
};

// The sites of each table's rows.
QStringList openerRowSites();
QStringList firstOpenerRowSites();
QStringList activityOpenerRowSites();
QStringList chatOpenerRowSites();
QStringList messageOpenerRowSites();
QStringList shareOpenerRowSites();

} // namespace kerav::test
