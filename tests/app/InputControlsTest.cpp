// Every widget class of src/ that handles presses, moves or the wheel has a
// row here, drawn from the sources as the write sites are: a control that
// takes drags derives TakesDrags and names the test that drives it through
// real events in the screen that shows it.
#include "AppWalkCase.h"

#include "SampleServer.h"
#include "chat/ChatAudioFakes.h"

#include "chat/conversation/AudioTipView.h"
#include "chat/conversation/ChatContentModel.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/conversation/FaceToolBar.h"
#include "chat/conversation/HoldButton.h"
#include "core/model/ChatContentVo.h"

#include "meeting/MeetingTime.h"
#include "meeting/booking/MeetingBookDetailModel.h"
#include "meeting/booking/MeetingBookDetailViewController.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "meeting/dial/CDCircle.h"
#include "meeting/dial/MeetingDialModel.h"
#include "meeting/dial/MeetingDialView.h"
#include "meeting/dial/MeetingDialViewController.h"
#include "meeting/dial/MeetingDialWheelModel.h"
#include "meeting/records/BookingRecordModel.h"
#include "meeting/records/BookingRecordViewController.h"
#include "meeting/search/MeetingBookingModel.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/Views.h"
#include "share/detail/RewardView.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/detail/SimpleToolBar.h"
#include "support/DropEdits.h"
#include "support/FakeServer.h"
#include "support/Finger.h"
#include "support/SourceScan.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/views/GrowingTextView.h"
#include "ui/web/WebViewLoading.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtMath>

#include <cmath>

using namespace kerav;
using namespace kerav::test;

namespace {

enum class Kind {
    Drags,   // moves something by the finger itself: derives TakesDrags
    Scrolls, // is a scrolling view, or watches one's own presses
    Taps,    // presses and releases only: a drag over it is its page's
};

struct Row
{
    const char *name;
    Kind kind;
    // For a control that takes drags: "tests/<file> <test>" that drives it.
    const char *drivenBy = "";
};

const Row kRows[] = {
    {"CDCircle", Kind::Drags, "tests/app/InputControlsTest.cpp BooksARoomWithTheMouse"},
    {"PickerView", Kind::Drags, "tests/app/InputControlsTest.cpp BooksARoomWithTheMouse"},
    {"TableIndexView", Kind::Drags, "tests/people/ChooserScreensTest.cpp TheLetterIndexJumpsToItsLetter"},
    {"HoldButton", Kind::Drags,
     "tests/app/InputControlsTest.cpp HoldToTalkInAConversationRecordsAndSlideUpCancels"},
    {"PhotoPageView", Kind::Drags, "tests/ui/PhotoViewerTest.cpp DraggingTurnsThePageOrPansTheZoomedPicture"},
    {"EditUserHeaderViewController", Kind::Drags,
     "tests/users/ProfileEditorsTest.cpp TheAvatarEditorZoomsByPinchAndCtrlWheelAndPansWhileZoomed"},
    {"ContentWebView", Kind::Drags,
     "tests/webview/WebViewTest.cpp TheWheelAndTheFingerOverAPageAtFullHeightScrollTheHolder"},
    {"ScrollView", Kind::Scrolls},
    {"TableView", Kind::Scrolls},
    {"CollectionView", Kind::Scrolls},
    {"DragArbiter", Kind::Scrolls},
    {"NotifyListViewController", Kind::Scrolls}, // a row swiped open on its own table
    {"ActivityDetailOldViewController", Kind::Taps},
    {"ActivityHistoryCell", Kind::Taps},
    {"ActivityProjectOldViewController", Kind::Taps},
    {"ActivityProjectViewController", Kind::Taps},
    {"AddSuggestionViewController", Kind::Taps},
    {"ChangePasswordViewController", Kind::Taps},
    {"ChatInfoViewController", Kind::Taps},
    {"CheckVideoViewController", Kind::Taps},
    {"CommentListCell", Kind::Taps},
    {"CommentLayer", Kind::Taps},
    {"CommonHeaderView", Kind::Taps},
    {"CustomHeaderView", Kind::Taps},
    {"DropDownListView", Kind::Taps},
    {"EditIntegralView", Kind::Taps},
    {"MainMessageListViewController", Kind::Taps},
    {"MediaView", Kind::Taps}, // the file viewer's video: a tap plays or pauses
    {"MeetBookPopupInfo", Kind::Taps},
    {"MeetBookRemarkView", Kind::Taps},
    {"MeetingBookingFormViewController", Kind::Taps},
    {"MessageListView", Kind::Taps},
    {"ProgressHUD", Kind::Taps},
    {"PublishScheduleViewController", Kind::Taps},
    {"PublishShareViewController", Kind::Taps},
    {"PublishView", Kind::Taps},
    {"PublishVoteViewController", Kind::Taps},
    {"RegisterCodeViewController", Kind::Taps},
    {"RewardAnimationView", Kind::Taps},
    {"RewardView", Kind::Taps},
    {"SecondPress", Kind::Taps}, // watches the application's presses
    {"ShareListCell", Kind::Taps},
    {"SuggestionDetailViewController", Kind::Taps},
    {"SuggestionFormView", Kind::Taps},
    {"SurveyCell", Kind::Taps},
    {"TapImage", Kind::Taps},
    {"VerifyJobViewController", Kind::Taps},
    {"VerifyPhoneView", Kind::Taps},
    {"VideoCaptureViewController", Kind::Taps},
};

QString readSource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? withoutComments(QString::fromUtf8(file.readAll())) : QString();
}

// The body of the braces opening at or after `from`, without them.
QString bracedBody(const QString &code, qsizetype from)
{
    const qsizetype open = code.indexOf(u'{', from);
    if (open < 0)
        return {};
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == u'{')
            ++depth;
        else if (code.at(i) == u'}' && --depth == 0)
            return code.mid(open + 1, i - open - 1);
    }
    return code.mid(open + 1);
}

// The classes under root whose header overrides a mouse or wheel handler, or
// whose event filter (defined in its source or inline in its class) reads
// presses, moves or the wheel; each with what its class line derives from.
QMap<QString, QString> inputClasses(const QString &root)
{
    static const QRegularExpression handler(QStringLiteral(
        R"(\b(?:mousePressEvent|mouseMoveEvent|mouseReleaseEvent|mouseDoubleClickEvent|wheelEvent)\s*\([^;]*\boverride\b)"));
    static const QRegularExpression classLine(QStringLiteral(R"(\bclass\s+(\w+)\s*(:[^{;]*)?\{)"));
    static const QRegularExpression filter(QStringLiteral(R"(\bbool\s+(\w+)::eventFilter\s*\()"));
    static const QRegularExpression inlineFilter(QStringLiteral(
        R"(\bbool\s+eventFilter\s*\([^;{]*\)\s*(?:const\s*)?(?:override\s*)?(?:final\s*)?\{)"));
    static const QRegularExpression mouse(QStringLiteral(
        R"(QEvent::(?:MouseButtonPress|MouseMove|MouseButtonRelease|MouseButtonDblClick|Wheel)\b)"));
    QMap<QString, QString> bases; // every class's bases, to look up a filter's class
    QStringList found;
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString code = readSource(files.next());
        QList<QPair<qsizetype, QString>> classes;
        for (auto it = classLine.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            classes << qMakePair(m.capturedStart(), m.captured(1));
            bases[m.captured(1)] = m.captured(2);
        }
        for (auto it = handler.globalMatch(code); it.hasNext();) {
            const qsizetype at = it.next().capturedStart();
            QString owner;
            for (const auto &c : classes)
                if (c.first < at)
                    owner = c.second;
            if (!owner.isEmpty())
                found << owner;
        }
        for (auto it = inlineFilter.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            QString owner;
            for (const auto &c : classes)
                if (c.first < m.capturedStart())
                    owner = c.second;
            if (!owner.isEmpty() && bracedBody(code, m.capturedEnd() - 1).contains(mouse))
                found << owner;
        }
        for (auto it = filter.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            const qsizetype end = code.indexOf(QStringLiteral("\n}\n"), m.capturedEnd());
            if (code.mid(m.capturedEnd(), end < 0 ? -1 : end - m.capturedEnd()).contains(mouse))
                found << m.captured(1);
        }
    }
    QMap<QString, QString> out;
    for (const QString &name : found)
        out[name] = bases.value(name);
    return out;
}

// What is wrong between the table and the classes found.
QStringList rowFaults(const QMap<QString, QString> &classes)
{
    QStringList faults;
    QStringList rowed;
    for (const Row &row : kRows) {
        const QString name = QString::fromLatin1(row.name);
        rowed << name;
        if (!classes.contains(name)) {
            faults << name + QStringLiteral(": a row that handles no input");
            continue;
        }
        const bool derives = classes.value(name).contains(QStringLiteral("TakesDrags"));
        if (derives != (row.kind == Kind::Drags))
            faults << name + (derives ? QStringLiteral(": takes drags, the row says not")
                                      : QStringLiteral(
                                            ": the row says it takes drags, it does not derive TakesDrags"));
        if (row.kind != Kind::Drags)
            continue;
        const QStringList driver = QString::fromLatin1(row.drivenBy).split(u' ');
        const QString test =
            driver.size() == 2 ? readSource(QStringLiteral(KERAV_SOURCE_DIR "/") + driver.at(0)) : QString();
        if (test.isEmpty() || !test.contains(QRegularExpression(QStringLiteral(R"(TEST(_F|_P)?\(\w+,\s*)") +
                                                                driver.value(1) + QStringLiteral(R"(\))"))))
            faults << name + QStringLiteral(": no test drives it (") + QString::fromLatin1(row.drivenBy) +
                          u')';
    }
    for (auto it = classes.cbegin(); it != classes.cend(); ++it)
        if (!rowed.contains(it.key()))
            faults << it.key() + QStringLiteral(": handles presses, moves or the wheel without a row");
    return faults;
}

} // namespace

// The sources under root that tell a press from a drag by a distance of
// their own (Qt's drag distance, a Manhattan length, the scroll view's
// threshold) instead of asking DragArbiter::isDrag, which alone keeps one.
QStringList secondDistances(const QString &root)
{
    static const QRegularExpression distance(
        QStringLiteral(R"(\b(?:startDragDistance|manhattanLength|kDragThreshold)\b)"));
    QStringList found;
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = QDir(root).relativeFilePath(path);
        if (name == QLatin1String("platform/ui/DragArbiter.cpp") ||
            name == QLatin1String("platform/ui/ScrollView.h"))
            continue;
        if (readSource(path).contains(distance))
            found << name;
    }
    found.sort();
    return found;
}

TEST(InputControls, OneDragDistance)
{
    EXPECT_EQ(secondDistances(QStringLiteral(KERAV_SOURCE_DIR "/src")), QStringList());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto plant = [&dir](const char *name, const char *text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    plant("Knob.cpp",
          "if ((at - m_press).manhattanLength() > QApplication::startDragDistance())\n    drag();\n");
    plant("Strip.cpp", "if (std::abs(moved.x()) >= ScrollView::kDragThreshold)\n    scroll();\n");
    plant("Quiet.cpp", "// manhattanLength() in a comment\nif (DragArbiter::isDrag(moved))\n    scroll();\n");
    EXPECT_EQ(secondDistances(dir.path()),
              (QStringList{QStringLiteral("Knob.cpp"), QStringLiteral("Strip.cpp")}));
}

TEST(InputControls, EveryWidgetThatHandlesTheMouseHasARow)
{
    const auto classes = inputClasses(QStringLiteral(KERAV_SOURCE_DIR "/src"));
    ASSERT_GT(classes.size(), 40);
    EXPECT_EQ(rowFaults(classes), QStringList());
}

TEST(InputControls, APlantedWidgetWithoutARowFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile planted(dir.filePath(QStringLiteral("Knob.h")));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("class Knob : public QWidget\n{\nprotected:\n"
                  "    void wheelEvent(QWheelEvent *event) override;\n};\n");
    planted.close();
    // A filter written inline in its class is read as one defined apart.
    QFile inlined(dir.filePath(QStringLiteral("Latch.h")));
    ASSERT_TRUE(inlined.open(QIODevice::WriteOnly));
    inlined.write("class Latch : public QObject\n{\nprotected:\n"
                  "    bool eventFilter(QObject *watched, QEvent *event) override\n    {\n"
                  "        if (event->type() == QEvent::Type(0)) {\n            return false;\n        }\n"
                  "        return event->type() == QEvent::MouseButtonPress;\n    }\n};\n"
                  "class Quiet : public QObject\n{\n    bool eventFilter(QObject *, QEvent *event) override\n"
                  "    {\n        return event->type() == QEvent::KeyPress;\n    }\n};\n");
    inlined.close();
    auto classes = inputClasses(QStringLiteral(KERAV_SOURCE_DIR "/src"));
    classes.insert(inputClasses(dir.path()));
    ASSERT_TRUE(classes.contains(QStringLiteral("Knob")));
    EXPECT_FALSE(classes.contains(QStringLiteral("Quiet"))) << "a filter of keys only";
    EXPECT_EQ(rowFaults(classes),
              (QStringList{QStringLiteral("Knob: handles presses, moves or the wheel without a row"),
                           QStringLiteral("Latch: handles presses, moves or the wheel without a row")}));

    // A dial that loses its interface no longer keeps its drags: its row fails.
    classes[QStringLiteral("CDCircle")] = QStringLiteral(": public QWidget");
    classes.remove(QStringLiteral("Knob"));
    classes.remove(QStringLiteral("Latch"));
    EXPECT_EQ(
        rowFaults(classes),
        QStringList{QStringLiteral("CDCircle: the row says it takes drags, it does not derive TakesDrags")});
}

namespace kerav::test {

class InputWalk : public AppWalkCase
{
protected:
    // Presses the wheel's ring at one screen angle (degrees, clockwise from
    // three o'clock), drags along it to another, holds still and lets go,
    // as the window sends it: every event to the widget under the press.
    void turnDial(CDCircle *dial, double from, double to)
    {
        const auto onRing = [dial](double degrees) {
            const double a = qDegreesToRadians(degrees);
            return QPoint(qRound(dial->width() / 2.0 + 130 * std::cos(a)),
                          qRound(dial->height() / 2.0 + 130 * std::sin(a)));
        };
        QWidget *top = dial->window();
        const QPoint start = dial->mapTo(top, onRing(from));
        // A waiting overlay goes first.
        QWidget *target = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (target = top->childAt(start)) == dial; }))
            << "the ring is covered by " << (target ? target->metaObject()->className() : "nothing");
        QTest::mousePress(dial, Qt::LeftButton, {}, onRing(from));
        const int steps = qMax(2, int(std::abs(to - from) / 3));
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(dial, onRing(from + (to - from) * i / steps));
        QTest::mouseMove(dial, onRing(to));
        QTest::mouseRelease(dial, Qt::LeftButton, {}, onRing(to));
        drainEvents();
    }

    // Escape as the keyboard gives it: to the widget with the keys.
    void pressEscape()
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == window->window() ? focused : window->window(),
                        Qt::Key_Escape);
        drainEvents();
    }

    // The feed's first share, opened from the feed, its comment bar opened
    // by its 评论 button and a comment typed into it.
    struct OpenShare
    {
        ViewController *feed = nullptr;
        ShareDetailViewController *detail = nullptr;
        QAbstractButton *comment = nullptr;
        GrowingTextView *box = nullptr;
    };
    void typeAComment(OpenShare *share, const QString &text)
    {
        ASSERT_NO_FATAL_FAILURE(logIn());
        share->feed = topScreen();
        clickRow(shownTable(share->feed), {0, 0});
        ASSERT_TRUE(waitForNewTop(share->feed));
        share->detail = qobject_cast<ShareDetailViewController *>(topScreen());
        ASSERT_NE(share->detail, nullptr);
        WAIT_FOR((share->comment = shownButton(share->detail, QStringLiteral("评论"))) != nullptr);
        click(share->comment);
        WAIT_FOR((share->box = shownBox<GrowingTextView>(share->detail)) != nullptr &&
                 share->box->hasFocus());
        typeInto(share->box, text);
    }

    // Presses the middle of the widget as the window gives a press: to what
    // lies on top there, which must be the widget (nothing covers it).
    void pressOn(QWidget *widget, QPoint *at)
    {
        QWidget *top = widget->window();
        *at = widget->rect().center();
        QWidget *target = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (target = top->childAt(widget->mapTo(top, *at))) == widget; }))
            << "covered by " << (target ? target->metaObject()->className() : "nothing");
        QTest::mousePress(widget, Qt::LeftButton, {}, *at);
    }

    // A double click with the mouse at the middle of the widget, as the
    // window gets it: both presses go to whatever it shows there then.
    static void doubleClick(QWidget *widget, QPoint at = QPoint(-1, -1))
    {
        ASSERT_TRUE(isShown(widget));
        QWidget *top = widget->window();
        if (at == QPoint(-1, -1))
            at = widget->rect().center();
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
        drainEvents();
    }

    void clickBarItem(BarButtonItem *item)
    {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        if (item->customView())
            click(item->customView());
        else
            item->trigger();
        drainEvents();
    }
};

const QString kTopic = QStringLiteral("季度规划");

// The dial turned from 9:00 to 10:30 with the mouse, and the head count
// chosen on its wheel, book a room that the list of one's bookings shows.
TEST_F(InputWalk, BooksARoomWithTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDiscoveryEntry(QStringLiteral("会议室预订")));
    auto *search = qobject_cast<MeetingBookingViewController *>(topScreen());
    ASSERT_NE(search, nullptr);
    // A building.
    click(Views::viewWithTag(search, 101));
    ASSERT_NO_FATAL_FAILURE(chooseFirstPlace(search));
    ASSERT_TRUE(search->model()->canSearch());
    // A day ahead whose 9:00 to 10:30 the sample rooms have free.
    const QDate day = QDate::currentDate().addDays(3);
    search->model()->chooseDate(QDateTime(day, QTime(8, 0)));

    // 参会人数: the wheel shows its rows; the one turned to sticks.
    click(Views::viewWithTag(search, 104));
    auto *people = search->findChild<CustomPicker *>(QStringLiteral("MeetingPersonPicker"));
    ASSERT_NE(people, nullptr);
    WAIT_FOR(people->isVisible() && people->geometry().bottom() < search->height());
    PickerView *wheel = people->pickerView;
    ASSERT_EQ(wheel->numberOfRowsInComponent(0), MeetingTime::headCounts().size());
    const QPoint middle = wheel->componentRect(0).center();
    const QPoint twoDown = middle + QPoint(0, 2 * int(wheel->rowHeight(0)));
    click(wheel, twoDown);
    WAIT_FOR(wheel->selectedRowInComponent(0) == 2);
    click(people->btnDone);
    WAIT_FOR(!Views::frame(people).intersects(QRectF(search->rect())));
    EXPECT_EQ(search->model()->personText(), MeetingTime::headCounts().at(2));

    // 查找会议室, a room.
    click(Views::viewWithTag(search, 106));
    MeetingDialViewController *dialScreen = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstRoom(search, &dialScreen));
    MeetingDialView *dial = dialScreen->dial();
    MeetingDialWheelModel *model = dial->model();
    ASSERT_EQ(model->startSegment(), 0) << "another day starts at 8:00";

    // The ring dragged two half hours on (later comes counter-clockwise),
    // 开始, three more, 完成.
    ASSERT_NO_FATAL_FAILURE(turnDial(dial->wheel(), 180, 150));
    WAIT_FOR(model->startSegment() == 2);
    EXPECT_EQ(model->startText(), QStringLiteral("上午9:00"));

    // The mouse wheel over the dial turns it a half hour a notch, and the
    // page under it stays.
    TableView *page = shownTable(dialScreen);
    const double pageAt = page ? page->contentOffset() : 0;
    const auto notch = [&](int delta) {
        const QPoint at = dial->wheel()->rect().center() + QPoint(0, 130);
        QWheelEvent wheel(at, dial->wheel()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(dial->wheel(), &wheel);
        drainEvents();
    };
    notch(-120);
    EXPECT_EQ(model->startSegment(), 3);
    notch(120);
    EXPECT_EQ(model->startSegment(), 2);
    if (page)
        EXPECT_EQ(page->contentOffset(), pageAt);
    click(dial->statusButton());
    ASSERT_EQ(model->status(), MeetingDialWheelModel::ChoosingEnd);
    ASSERT_NO_FATAL_FAILURE(turnDial(dial->wheel(), 180, 135));
    WAIT_FOR(model->endSegment() == 5);
    // 完成 double clicked: the span is chosen, and the second press does not
    // land on the 重置 the first one made of the button.
    ASSERT_NO_FATAL_FAILURE(doubleClick(dial->statusButton()));
    ASSERT_EQ(model->status(), MeetingDialWheelModel::Done);
    EXPECT_EQ(model->startText(), QStringLiteral("上午9:00"));
    EXPECT_EQ(model->endText(), QStringLiteral("上午10:30"));

    // 完成 on the bar: the form, then its 完成.
    ASSERT_NO_FATAL_FAILURE(clickBarItem(dialScreen->rightBtnItem()));
    ASSERT_TRUE(waitForNewTop(dialScreen));
    auto *form = qobject_cast<MeetingBookingFormViewController *>(topScreen());
    ASSERT_NE(form, nullptr);
    typeInto(form->topicField(), kTopic);
    typeInto(form->nameField(), QStringLiteral("小禾"));
    typeInto(form->phoneField(), QStringLiteral("13800000000"));
    // The form's 完成 double clicked while 预约详情 slides in as on a real
    // display: its own 完成 stands where the form's was, and books nothing
    // until it is clicked itself.
    const int booked = countOf("POST", "/kvr/mobile/meetingRoom/book");
    ViewController::setTransitionDurationMs(300);
    ASSERT_NO_FATAL_FAILURE(doubleClick(form->navigationController()->navigationBar()->rightView()));
    ASSERT_TRUE(waitForNewTop(form));
    auto *detail = qobject_cast<MeetingBookDetailViewController *>(topScreen());
    ASSERT_NE(detail, nullptr);
    WAIT_FOR(detail->isAppeared());
    ViewController::setTransitionDurationMs(-1);
    drainEvents();
    EXPECT_EQ(countOf("POST", "/kvr/mobile/meetingRoom/book"), booked) << "booked without the confirmation";
    EXPECT_EQ(topScreen(), detail);
    ASSERT_NO_FATAL_FAILURE(clickBarItem(detail->rightBtnItem()));
    WAIT_FOR(topScreen() == search && search->isAppeared());
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    drainEvents();

    // 我的会议预订 lists it with those times.
    ASSERT_NO_FATAL_FAILURE(clickBarItem(search->rightBtnItem()));
    ASSERT_TRUE(waitForNewTop(search));
    auto *records = qobject_cast<BookingRecordViewController *>(topScreen());
    ASSERT_NE(records, nullptr);
    std::shared_ptr<MeetingBookVo> listed;
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &record : records->model()->records())
            if (record && record->strTitle == kTopic)
                listed = record;
        return listed != nullptr;
    }));
    EXPECT_EQ(listed->strBookDate, day.toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(listed->strTimeRange, QStringLiteral("09:00-10:30"));
    EXPECT_TRUE(screenIsSound(QStringLiteral("my bookings")));
}

// Escape over what a share opened over itself closes that first: the comment
// bar (the typed text stays), the 打赏 panel. Only an Escape
// with nothing open leaves the share.
TEST_F(InputWalk, EscapeClosesAShareCommentBarAndTipPanelFirst)
{
    // The bar, a comment typed into it.
    OpenShare share;
    ASSERT_NO_FATAL_FAILURE(typeAComment(&share, QStringLiteral("ok")));
    pressEscape();
    WAIT_FOR(!isShown(share.box));
    ASSERT_EQ(topScreen(), share.detail) << "the first Escape closes the bar";
    click(share.comment);
    WAIT_FOR(isShown(share.box));
    EXPECT_EQ(share.box->toPlainText(), QStringLiteral("ok")) << "the typed comment stays";
    pressEscape();
    WAIT_FOR(!isShown(share.box));
    ASSERT_EQ(topScreen(), share.detail);

    // The 打赏 panel.
    QAbstractButton *tip = nullptr;
    WAIT_FOR((tip = shownButton(share.detail, QStringLiteral("打赏"))) != nullptr);
    click(tip);
    auto *tips = share.detail->findChild<RewardView *>();
    ASSERT_NE(tips, nullptr);
    WAIT_FOR(tips->bShow && tips->isVisible());
    pressEscape();
    WAIT_FOR(!tips->bShow);
    ASSERT_EQ(topScreen(), share.detail) << "Escape closes the 打赏 panel first";

    // Nothing open: Escape leaves, once the comment still typed may go.
    WAIT_FOR(!tips->isVisible());
    EXPECT_EQ(answeringQuestion(0, [&] { pressEscape(); }), QStringList{QStringLiteral("放弃编辑的内容？")});
    WAIT_FOR(topScreen() == share.feed && share.feed->isAppeared());
}

// Over the comment bar with its face panel open, Escape closes the panel
// first (the typed comment stays, the bar keeps it), the next one the bar,
// and only then one leaves.
TEST_F(InputWalk, EscapeClosesTheFacePanelThenTheCommentBarThenLeaves)
{
    OpenShare share;
    ASSERT_NO_FATAL_FAILURE(typeAComment(&share, QStringLiteral("hi")));
    SimpleToolBar *bar = share.detail->commentBar();
    ASSERT_TRUE(bar && bar->textView == share.box);

    // ☺, once the bar is up with its keyboard (the click waits for the
    // button to have slid in): the faces come up over it.
    WAIT_FOR(bar->keyboardIsShow);
    click(bar->btnFacial);
    QWidget *panel = bar->viewContainer;
    ASSERT_TRUE(waitUntil([&] {
        return isShown(panel) && panel->y() + panel->height() <= share.detail->height() &&
               bar->toolView->scrollViewFacial()->isVisible();
    })) << "panel at "
        << panel->y() << " (" << panel->height() << " high) in " << share.detail->height() << ", shown "
        << isShown(panel) << ", faces " << bar->toolView->scrollViewFacial()->isVisible() << ", keyboard "
        << bar->keyboardIsShow << ", bar at " << bar->toolBar->y();

    // Each Escape is judged once what it set going has come to rest: one
    // that closes the wrong thing, or nothing, fails there with what it left.
    pressEscape();
    ASSERT_TRUE(waitUntilStill());
    ASSERT_EQ(topScreen(), share.detail) << "the first Escape closes the face panel";
    EXPECT_FALSE(isShown(panel)) << "panel at " << ::testing::PrintToString(panel->geometry());
    // The bar stays, at the bottom, its text given the keys back.
    EXPECT_TRUE(Sheets::isOpen(bar->theSuperView));
    EXPECT_TRUE(isShown(share.box)) << "bar at " << ::testing::PrintToString(bar->toolBar->geometry());
    const QWidget *focused = QApplication::focusWidget();
    EXPECT_TRUE(share.box->hasFocus())
        << "the keys go to " << (focused ? focused->metaObject()->className() : "nothing");
    EXPECT_EQ(share.box->toPlainText(), QStringLiteral("hi"));

    pressEscape();
    ASSERT_TRUE(waitUntilStill());
    ASSERT_EQ(topScreen(), share.detail) << "the second Escape closes the bar";
    EXPECT_FALSE(isShown(share.box)) << "bar at " << ::testing::PrintToString(bar->toolBar->geometry());
    EXPECT_EQ(share.box->toPlainText(), QStringLiteral("hi"));

    // Then leaving asks before the typed comment goes: 否 keeps the share
    // with its text, 是 leaves.
    EXPECT_EQ(answeringQuestion(1, [&] { pressEscape(); }), QStringList{QStringLiteral("放弃编辑的内容？")});
    ASSERT_TRUE(waitUntilStill());
    ASSERT_EQ(topScreen(), share.detail) << "否 keeps the share";
    EXPECT_EQ(share.box->toPlainText(), QStringLiteral("hi"));
    EXPECT_EQ(answeringQuestion(0, [&] { pressEscape(); }), QStringList{QStringLiteral("放弃编辑的内容？")});
    ASSERT_TRUE(waitUntilStill());
    EXPECT_EQ(topScreen(), share.feed);
    EXPECT_TRUE(share.feed->isAppeared());
}

// With the comment bar open, the wheel over the page above it still scrolls
// the page; the bar stays open with its text.
TEST_F(InputWalk, TheWheelScrollsAShareWhileItsCommentBarIsOpen)
{
    OpenShare share;
    ASSERT_NO_FATAL_FAILURE(typeAComment(&share, QStringLiteral("hi")));
    TableView *page = shownTable(share.detail);
    ASSERT_NE(page, nullptr);
    WAIT_FOR(page->maximumOffset() > 0 && WebViewLoading::count() == 0);
    drainEvents();
    const double before = page->contentOffset();
    // Over the page's middle, where the bar's layer lies on top.
    QWidget *top = share.detail->window();
    const QPoint at = share.detail->mapTo(top, QPoint(share.detail->width() / 2, share.detail->height() / 3));
    QWidget *under = top->childAt(at);
    ASSERT_NE(under, nullptr);
    turnWheel(under, 2, under->mapFrom(top, at));
    drainEvents();
    EXPECT_GT(page->contentOffset(), before) << "the page stays still under the open bar";
    EXPECT_TRUE(isShown(share.box));
    EXPECT_EQ(share.box->toPlainText(), QStringLiteral("hi"));
}

// The face panel's 发送 double clicked sends the comment once, and the second
// press does not fall on the page beneath the closed bar (its 评论 would open
// the bar again).
TEST_F(InputWalk, ADoubleClickOnTheFacePanelsSendSendsOnceAndLeavesTheBarShut)
{
    OpenShare share;
    ASSERT_NO_FATAL_FAILURE(typeAComment(&share, QStringLiteral("好")));
    SimpleToolBar *bar = share.detail->commentBar();
    ASSERT_NE(bar, nullptr);
    WAIT_FOR(bar->keyboardIsShow);
    click(bar->btnFacial);
    QWidget *panel = bar->viewContainer;
    WAIT_FOR(isShown(panel) && panel->y() + panel->height() <= share.detail->height());
    const int sent = countOf("POST", "/kvr/mobile/blogComment/create");
    // 发送 is pressed where 评论 lies beneath it. The answer comes between the
    // two presses, as from a near server: the second press finds the bar
    // closed and the waiting overlay gone.
    QWidget *top = share.detail->window();
    const QPoint at(share.comment->mapTo(top, share.comment->rect().center()).x(),
                    bar->btnSenderFacial->mapTo(top, bar->btnSenderFacial->rect().center()).y());
    QObject::connect(bar->btnSenderFacial, &QAbstractButton::clicked, share.detail, [&] {
        EXPECT_TRUE(waitUntil([&] {
            QWidget *under = top->childAt(at);
            return countOf("POST", "/kvr/mobile/blogComment/create") == sent + 1 && test::nothingInFlight() &&
                   !(under && under->inherits("kerav::ProgressHUD"));
        }));
    });
    int commentClicks = 0;
    QObject::connect(share.comment, &QAbstractButton::clicked, share.detail, [&] { ++commentClicks; });
    ASSERT_NO_FATAL_FAILURE(doubleClick(bar->btnSenderFacial, bar->btnSenderFacial->mapFrom(top, at)));
    WAIT_FOR(test::nothingInFlight());
    drainEvents();
    EXPECT_EQ(commentClicks, 0) << "the second press clicked 评论 beneath";
    EXPECT_FALSE(isShown(share.box)) << "the bar opened again";
    EXPECT_EQ(countOf("POST", "/kvr/mobile/blogComment/create"), sent + 1);
    EXPECT_EQ(topScreen(), share.detail);
}

// In a conversation, the voice mode's button held down records and, let go,
// sends the clip; held, slid up past the cancel line and let go, it sends
// nothing. The moves go where the window sends them: to the held button.
TEST_F(InputWalk, HoldToTalkInAConversationRecordsAndSlideUpCancels)
{
    FakeAudioSource::install();
    ASSERT_NO_FATAL_FAILURE(logIn());
    // "聊天" is the fourth row.
    ASSERT_NO_FATAL_FAILURE(openMessagesRow(3));
    ViewController *chats = topScreen();
    clickRow(shownTable(chats), {0, 0});
    ASSERT_TRUE(waitForNewTop(chats));
    auto *chat = qobject_cast<ChatContentViewController *>(topScreen());
    ASSERT_NE(chat, nullptr);
    WAIT_FOR(rowCount(chat->messageTable()) > 0);
    drainEvents();
    const int before = rowCount(chat->messageTable());
    FaceToolBar *bar = chat->chatFaceToolBar();
    ASSERT_NE(bar, nullptr);
    HoldButton *hold = bar->btnRecord;
    click(bar->btnAudio);
    WAIT_FOR(isShown(hold));

    // Held a second and a half, let go where it was pressed.
    QPoint at;
    ASSERT_NO_FATAL_FAILURE(pressOn(hold, &at));
    ASSERT_TRUE(bar->bRecording);
    ASSERT_NE(FakeAudioSource::current, nullptr);
    FakeAudioSource::current->feed(1.5, 8000);
    QTest::mouseMove(hold, at + QPoint(4, -3));
    QTest::mouseRelease(hold, Qt::LeftButton, {}, at + QPoint(4, -3));
    EXPECT_FALSE(bar->bRecording);
    EXPECT_TRUE(chat->model()->hasSendOut()) << "the clip goes out";
    WAIT_FOR(rowCount(chat->messageTable()) == before + 1 && !chat->model()->hasSendOut());
    const auto sent = chat->model()->messages().constLast();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->nContentType, ChatContentTypeAudio);
    EXPECT_EQ(sent->strContent, QStringLiteral("1"));
    EXPECT_EQ(countOf("POST", "/api/smessage") + countOf("POST", "/api/gmessage"), 1);
    EXPECT_EQ(topScreen(), chat);

    // Held, slid up past the cancel line over the conversation, let go there.
    ASSERT_NO_FATAL_FAILURE(pressOn(hold, &at));
    ASSERT_TRUE(bar->bRecording);
    ASSERT_NE(FakeAudioSource::current, nullptr);
    FakeAudioSource::current->feed(1.5, 8000);
    for (int up = 10; up <= 150; up += 20)
        QTest::mouseMove(hold, at - QPoint(0, up));
    EXPECT_EQ(bar->audioTipView->m_nState, AudioTipView::ReleaseToCancel);
    QTest::mouseRelease(hold, Qt::LeftButton, {}, at - QPoint(0, 150));
    drainEvents();
    EXPECT_FALSE(bar->bRecording);
    EXPECT_FALSE(chat->model()->hasSendOut()) << "a cancelled clip is not sent";
    WAIT_FOR(!bar->audioTipView->isVisible());
    EXPECT_EQ(rowCount(chat->messageTable()), before + 1);
    EXPECT_EQ(topScreen(), chat);
    EXPECT_TRUE(screenIsSound(QStringLiteral("conversation after hold to talk")));
}

// An activity's detail wheeled to its end, up a notch (its bars come back)
// and down again past its end while the bars slide away: the page grows
// under the offset and still ends at its end, with nothing shown below.
TEST_F(InputWalk, AnActivityWheeledPastItsEndShowsNothingBelowIt)
{
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDiscoveryEntry(QStringLiteral("活动")));
    ViewController *activities = topScreen();
    WAIT_FOR(rowCount(shownTable(activities)) > 0 && rowsReachable(shownTable(activities)));
    clickRow(shownTable(activities), {0, 0});
    ASSERT_TRUE(waitForNewTop(activities));
    auto *detail = qobject_cast<ShareDetailViewController *>(topScreen());
    ASSERT_NE(detail, nullptr);
    TableView *page = shownTable(detail);
    ASSERT_NE(page, nullptr);
    // Over the page's lower part, where its end comes.
    const auto wheel = [&](int notches) {
        const QPoint at(page->width() / 2, page->height() - 60);
        QWidget *under = page->childAt(at);
        under = under ? under : page;
        turnWheel(under, notches, under->mapFrom(page, at));
    };

    // To the end, the bars away.
    ASSERT_TRUE(waitUntil([&] {
        wheel(3);
        return detail->barsHidden() && !detail->barsAnimating() && page->maximumOffset() > 0 &&
               page->contentOffset() == page->maximumOffset() && WebViewLoading::count() == 0;
    }));
    drainEvents();
    ASSERT_EQ(page->height(), detail->height());
    // Up a notch: the bars come back over a shorter page.
    wheel(-1);
    WAIT_FOR(!detail->barsHidden() && !detail->barsAnimating());
    ASSERT_LT(page->height(), detail->height());
    // Down past the end at once: the bars slide away and the page grows.
    for (int i = 0; i < 6; ++i)
        wheel(1);
    WAIT_FOR(detail->barsHidden() && !detail->barsAnimating());
    drainEvents();
    EXPECT_EQ(page->height(), detail->height());
    EXPECT_EQ(page->contentOffset(), page->maximumOffset()) << "blank below the page's end";
    EXPECT_TRUE(screenIsSound(QStringLiteral("activity at its end")));
}

} // namespace kerav::test
