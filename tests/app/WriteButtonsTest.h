#pragma once

#include "support/TabRootScreenTest.h"

#include "message/MessageModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"

#include <QAbstractAnimation>
#include <QJsonObject>
#include <QJsonValue>
#include <QLineEdit>
#include <QList>
#include <QSet>
#include <QString>
#include <QTest>
#include <QWindow>

#include <initializer_list>
#include <memory>
#include <utility>

namespace kerav {
class ActivityProjectVo;
class MeetingBookingFormViewController;
class MessageDetailViewController;
class ShareDetailViewController;
} // namespace kerav

namespace kerav::test {

// The fixture of WriteButtonsTest: its rows, clicks on the window, and
// the steps up to each row's button (WriteButtonsMessageRows.cpp,
// WriteButtonsSignupRows.cpp).
class WriteButtonsTest : public TabRootScreenTest
{
protected:
    using Reply = FakeServer::Reply;

    // A row: the write site, its request, and the screens up to its button.
    struct Row
    {
        const char *name;
        QString site;
        QString method;
        QString path;
        // Shows the form (and what lies beneath) and gives its button.
        QWidget *(WriteButtonsTest::*open)();
        QJsonValue answer = QJsonObject{};
        // The screen the write opens once what follows its answer ends
        // (after the snapshot the second click is compared with), if any.
        const char *opens = nullptr;
    };

    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        logIn(QStringLiteral("zhang"), QStringLiteral("pw"));
        MessageModule::registerScreens();
    }

    QList<Row> rows() const;

    // Each run starts from its own root, logged in afresh (a row may log out
    // or change the password), with points to bet.
    void start()
    {
        logIn(QStringLiteral("zhang"), QStringLiteral("pw"));
        Common::getCurrentUserVo()->fIntegrationCount = 1000;
        ViewController::setTransitionDurationMs(0);
        show(new ViewController);
    }

    // A left click on the window where the widget's centre shows now: the
    // window gives it to whatever is there at that moment.
    QPoint aimAt(QWidget *widget) const { return widget->mapTo(navigation, widget->rect().center()); }
    void clickAt(QPoint inWindow) const
    {
        QTest::mouseClick(navigation->windowHandle(), Qt::LeftButton, {}, inWindow);
    }

    // The slide a click starts while a test looks at it: an hour, so that it
    // is still in flight when the test looks however busy the machine; its
    // moments are set by hand.
    static constexpr int kSlideMs = 60 * 60 * 1000;

    // Moves every slide of the window to that share of its time (1 ends it).
    void slideTo(double share) const
    {
        const auto animations = navigation->findChildren<QAbstractAnimation *>();
        for (QAbstractAnimation *animation : animations)
            if (!animation->group() && animation->state() != QAbstractAnimation::Stopped)
                animation->setCurrentTime(int(animation->duration() * share));
    }
    // Holds every slide of the window where it is: it moves no more until
    // the test moves it.
    void holdSlides() const
    {
        const auto animations = navigation->findChildren<QAbstractAnimation *>();
        for (QAbstractAnimation *animation : animations)
            if (!animation->group() && animation->state() == QAbstractAnimation::Running)
                animation->pause();
    }

    // Nothing slides and nothing travels.
    bool settled() const
    {
        const auto animations = navigation->findChildren<QAbstractAnimation *>();
        for (const QAbstractAnimation *animation : animations)
            if (animation->state() == QAbstractAnimation::Running)
                return false;
        return nothingInFlight();
    }

    // Nothing lies over the widget's centre: a click there reaches it.
    bool reachable(QWidget *widget) const
    {
        const QWidget *at = navigation->childAt(aimAt(widget));
        return at && (at == widget || widget->isAncestorOf(at));
    }

    // The alert that lies over the widget's centre, if any.
    AlertView *alertOver(QWidget *widget) const
    {
        for (QWidget *at = navigation->childAt(aimAt(widget)); at; at = at->parentWidget())
            if (auto *alert = qobject_cast<AlertView *>(at))
                return alert;
        return nullptr;
    }

    // Waits until a click at the widget's centre reaches it. An alert over
    // it stays until answered: once one has stood there a few turns with
    // nothing in flight the wait ends, and says what it asks.
    ::testing::AssertionResult reached(QWidget *widget) const
    {
        const QPointer<QWidget> target = widget;
        int covered = 0;
        const bool ended = waitUntil([&] {
            if (!target || reachable(target))
                return true;
            covered = alertOver(target) && nothingInFlight() ? covered + 1 : 0;
            return covered >= 3;
        });
        if (!target)
            return ::testing::AssertionFailure() << "the widget went before a click could reach it";
        if (reachable(target))
            return ::testing::AssertionSuccess();
        if (const AlertView *alert = alertOver(target))
            return ::testing::AssertionFailure()
                   << "an alert lies over it: \"" << alert->title().toStdString() << "\" \""
                   << alert->message().toStdString() << "\"";
        const QWidget *at = navigation->childAt(aimAt(target));
        return ::testing::AssertionFailure()
               << (ended ? "" : "still, after the wait's cap, ") << "a click there lands on "
               << (at ? at->metaObject()->className() : "nothing");
    }

    // The screens the window holds.
    QSet<ViewController *> screens() const
    {
        const auto all = navigation->findChildren<ViewController *>();
        return {all.cbegin(), all.cend()};
    }

    // The button of that title the window shows.
    Button *shownButton(const QString &title) const
    {
        const auto buttons = navigation->findChildren<Button *>();
        for (Button *button : buttons)
            if (button->title() == title && button->isVisible())
                return button;
        return nullptr;
    }

    // The widget the screen's bar shows for its right item.
    QWidget *rightItem(ViewController *screen) const
    {
        NavigationController *stack = screen ? screen->navigationController() : nullptr;
        return stack ? stack->navigationBar()->rightView() : nullptr;
    }

    // A click on the window where the widget shows, once nothing covers it.
    bool tapped(QWidget *widget)
    {
        if (!widget)
            return false;
        if (const ::testing::AssertionResult reach = reached(widget); !reach) {
            ADD_FAILURE() << "a step's click: " << reach.message();
            return false;
        }
        clickAt(aimAt(widget));
        drainEvents();
        return true;
    }

    // The shown button of that name in the view.
    static Button *named(QWidget *view, const char *name)
    {
        const auto buttons = view ? view->findChildren<Button *>(QLatin1String(name)) : QList<Button *>();
        for (Button *button : buttons)
            if (button->isVisibleTo(view->window()))
                return button;
        return nullptr;
    }

    // The widget scrolled into its page's view, as a user scrolls to it.
    static QWidget *scrolledTo(QWidget *widget)
    {
        for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
            if (auto *page = qobject_cast<ScrollView *>(up)) {
                page->scrollRectToVisible(
                    QRectF(widget->mapTo(page->contentView(), QPoint()), QSizeF(widget->size())), false);
                drainEvents();
                break;
            }
        }
        return widget;
    }

    // The screen pushed over the top one, as the app pushes it.
    template <class Screen> Screen *pushed(Screen *screen)
    {
        navigation->pushViewController(screen, false);
        drainEvents();
        return screen;
    }

    // The screen presented over the top one in a container of its own.
    template <class Screen> Screen *presented(Screen *screen)
    {
        CommonNavigationController::presentWithoutBar(navigation->topViewController(), screen);
        drainEvents();
        return screen;
    }

    // Types each text into the form's line field of that name.
    static void typeInto(QWidget *form, std::initializer_list<std::pair<const char *, QString>> fields)
    {
        for (const auto &[name, text] : fields)
            form->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
    }

    // Messages, bets, meetings, shares, publishing, profiles.
    QWidget *reply();
    QWidget *newMessage();
    QWidget *bet();
    MessageDetailViewController *thread(const QJsonObject &message);
    QWidget *threadButton(MessageDetailViewController *screen, const char *name);
    QWidget *vote();
    QWidget *draw();
    QWidget *decline();
    MeetingBookingFormViewController *bookingForm();
    QWidget *booking();
    QWidget *share();
    QWidget *answer();
    ShareDetailViewController *post(const char *type, const QString &bottom);
    QWidget *reward();
    QWidget *invite();
    QWidget *comment();
    QWidget *profileField();
    QWidget *rename();

    // Sign-ups, albums, jobs, passwords, suggestions.
    static std::shared_ptr<ActivityProjectVo> openProject(const QString &id);
    template <class Step> Step *roadStep(const QString &phone);
    QWidget *meetingSignup();
    QWidget *projectSignup();
    QWidget *earlierProjectSignup();
    QWidget *newAlbum();
    QWidget *jobBinding();
    QWidget *forgottenPassword();
    QWidget *resetRoad();
    QWidget *codeResend();
    QWidget *registration();
    QWidget *passwordChange();
    QWidget *suggestionReview();
    QWidget *newSuggestion();

private:
    int m_fixtures = 0;
    int m_lottery = 88;
    int m_numbers = 0;
};

} // namespace kerav::test
