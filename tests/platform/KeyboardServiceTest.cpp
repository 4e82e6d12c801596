/*
 * Drives the shared keyboard service and checks the show, change and hide events it sends, both
 * when asked directly and when it follows the input focus. The fixture resets the one shared
 * service around each test and records each event's kind, frames and duration as it arrives, so a
 * test acts and then compares the whole list so far. The focus tests need a shown, active window
 * before they let the service follow the focus. The last test does without the fixture and checks
 * which widgets count as text inputs.
 */
#include "platform/ui/KeyboardService.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

namespace {

struct Seen
{
    QString kind;
    QRect begin;
    QRect end;
    int duration;
};

// Records every event of the shared service while it lives.
class KeyboardServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The service outlives each test, so what an earlier one left would change the first event
        // here. It is reset before the recorders are connected, so nothing this reset may send is
        // recorded.
        keyboard().reset();
        // Makes one slot per signal: the outer lambda takes the label, and the inner one keeps its
        // own copy of it for as long as the connection lives.
        auto record = [this](const QString &kind) {
            return [this, kind](const KeyboardService::Event &e) {
                seen.append(Seen{kind, e.frameBegin, e.frameEnd, e.animationDurationMs});
            };
        };
        // With observer as the context object these connections end when the fixture is destroyed;
        // the shared service would otherwise keep calling into a fixture that is gone.
        QObject::connect(&keyboard(), &KeyboardService::keyboardWillShow, &observer, record("show"));
        QObject::connect(&keyboard(), &KeyboardService::keyboardWillChangeFrame, &observer, record("change"));
        QObject::connect(&keyboard(), &KeyboardService::keyboardWillHide, &observer, record("hide"));
    }
    void TearDown() override { keyboard().reset(); }

    static KeyboardService &keyboard() { return KeyboardService::shared(); }

    QStringList kinds() const
    {
        QStringList out;
        for (const Seen &s : seen)
            out << s.kind;
        return out;
    }

    QObject observer;
    QList<Seen> seen;
};

TEST_F(KeyboardServiceTest, FramesFollowShowChangeAndHideInWindowPoints)
{
    keyboard().show();
    keyboard().changeFrame(253); // a suggestion bar on top
    keyboard().hide();

    ASSERT_EQ(kinds(), QStringList({"show", "change", "hide"}));
    // The phone window is 320 x 568; a hidden keyboard lies below it.
    EXPECT_EQ(seen[0].begin, QRect(0, 568, 320, 216));
    EXPECT_EQ(seen[0].end, QRect(0, 352, 320, 216));
    EXPECT_EQ(seen[1].begin, QRect(0, 352, 320, 216));
    // The bottom edge stays on the window's: 568 - 253 = 315, which is 37 points above the old top
    // at 352.
    EXPECT_EQ(seen[1].end, QRect(0, 315, 320, 253));
    EXPECT_EQ(seen[2].begin, QRect(0, 315, 320, 253));
    // It leaves with the height it last had, 253, not with the 216 it was shown with.
    EXPECT_EQ(seen[2].end, QRect(0, 568, 320, 253));
    for (const Seen &s : seen)
        EXPECT_EQ(s.duration, KeyboardService::kAnimationDurationMs);
    EXPECT_FALSE(keyboard().isVisible());
}

TEST_F(KeyboardServiceTest, HiddenKeyboardSendsNoChangeOrHide)
{
    keyboard().changeFrame(253);
    keyboard().hide();
    EXPECT_TRUE(seen.isEmpty());

    // Shown again while up (another keyboard type): a new show from where it is.
    keyboard().show(216);
    keyboard().show(253);
    ASSERT_EQ(kinds(), QStringList({"show", "show"}));
    EXPECT_EQ(seen[1].begin, QRect(0, 352, 320, 216));
    EXPECT_EQ(seen[1].end, QRect(0, 315, 320, 253));
}

TEST_F(KeyboardServiceTest, FocusMovesIntoAndOutOfTextInputsDriveIt)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *name = new QLineEdit;
    auto *phone = new QLineEdit;
    auto *note = new QTextEdit;
    auto *readOnly = new QLineEdit;
    readOnly->setReadOnly(true);
    auto *button = new QPushButton(QStringLiteral("下一步"));
    button->setFocusPolicy(Qt::StrongFocus);
    for (QWidget *w : std::initializer_list<QWidget *>{name, phone, note, readOnly, button})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The button holds the focus before following starts. A text input focused at that moment
    // would bring the keyboard up at once, and the lists below would begin one show too early.
    button->setFocus(Qt::OtherFocusReason);
    keyboard().setFollowsFocus(true);
    ASSERT_TRUE(seen.isEmpty());

    struct Step
    {
        QWidget *focus;
        QStringList expected; // all events so far
    };
    // The lists grow because seen is not cleared between steps. Going from the button to the
    // read-only line repeats the list: neither is an input, so there is nothing left to hide.
    const QList<Step> steps = {
        {name, {"show"}},
        {phone, {"show"}}, // moving between inputs keeps it up
        {note, {"show"}},
        {button, {"show", "hide"}},
        {readOnly, {"show", "hide"}},
        {phone, {"show", "hide", "show"}},
    };
    for (const Step &step : steps) {
        step.focus->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(kinds(), step.expected) << "focus on " << step.focus->metaObject()->className();
    }
    EXPECT_TRUE(keyboard().isVisible());

    // The input that holds it goes away.
    delete phone;
    // phone had the focus from the last step, so its deletion counts as the focus leaving the
    // inputs and sends the fourth event.
    EXPECT_EQ(kinds(), QStringList({"show", "hide", "show", "hide"}));

    // Without following, focus changes send nothing.
    keyboard().setFollowsFocus(false);
    name->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(seen.size(), 4);
}

TEST_F(KeyboardServiceTest, DeactivatedWindowKeepsTheKeyboardUp)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus(Qt::OtherFocusReason);
    // The input that has the focus already brings the keyboard up.
    keyboard().setFollowsFocus(true);
    ASSERT_EQ(kinds(), QStringList({"show"}));

    // The field loses the focus only because its window is no longer active, and gets it back with
    // the window; neither may send an event.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(kinds(), QStringList({"show"}));
    EXPECT_TRUE(keyboard().isVisible());

    // Here the window stays active and the field itself gives up the focus, which does hide the
    // keyboard.
    field->clearFocus();
    EXPECT_EQ(kinds(), QStringList({"show", "hide"}));
}

// A desktop's keyboard takes no room: inputs that follow it stay at the
// bottom, also when a screen asks for the keyboard itself.
TEST_F(KeyboardServiceTest, FollowingFocusTheKeyboardTakesNoRoom)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    keyboard().setFollowsFocus(true);
    field->setFocus(Qt::OtherFocusReason);
    keyboard().show();
    // One show comes from the field's focus and one from the direct call, which sends its own even
    // though the keyboard is already up.
    ASSERT_EQ(kinds(), QStringList({"show", "show"}));
    for (const Seen &s : seen)
        EXPECT_EQ(s.end.height(), 0);

    // Not following, the phone's keyboard is back.
    keyboard().setFollowsFocus(false);
    keyboard().show();
    EXPECT_EQ(seen.last().end.height(), KeyboardService::kDefaultHeight);
}

// Both the class and the state of a widget decide: a line or text edit that is read-only or
// disabled is refused like a button. Null is a valid question too, since no widget may have the
// focus.
TEST(KeyboardServiceInputs, OnlyEditableTextTakesTheKeyboard)
{
    QLineEdit line;
    QTextEdit text;
    QLineEdit readOnlyLine;
    readOnlyLine.setReadOnly(true);
    QTextEdit readOnlyText;
    readOnlyText.setReadOnly(true);
    QLineEdit disabled;
    disabled.setEnabled(false);
    QPushButton button;

    EXPECT_TRUE(KeyboardService::isTextInput(&line));
    EXPECT_TRUE(KeyboardService::isTextInput(&text));
    EXPECT_FALSE(KeyboardService::isTextInput(&readOnlyLine));
    EXPECT_FALSE(KeyboardService::isTextInput(&readOnlyText));
    EXPECT_FALSE(KeyboardService::isTextInput(&disabled));
    EXPECT_FALSE(KeyboardService::isTextInput(&button));
    EXPECT_FALSE(KeyboardService::isTextInput(nullptr));
}

} // namespace
