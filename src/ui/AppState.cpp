/*
 * Keeps the values that screens share in one struct and the two hooks in statics of their own,
 * which is why reset() can replace the struct whole and leave the hooks set. A hook has to be set
 * before the call that uses it: until then homeScreenDidAppear() does nothing and
 * countUnseenChat() answers false.
 */
#include "ui/AppState.h"

#include "platform/ResetRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace kerav {

namespace {

struct Values
{
    // Both screens are held weakly, so their getters answer null once the screen is destroyed.
    QPointer<ViewController> firstStart;
    QPointer<ViewController> home;
    qint32 currentPage = AppState::PAGE_OTHER;
    QVariantMap pushPayload;
};

Values &values()
{
    // Built on first use, so it is ready even for a call made while other files still initialise
    // their statics.
    static Values state;
    return state;
}

std::function<void()> &homeScreenHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::function<void(const QString &)> &unseenChatCounter()
{
    static std::function<void(const QString &)> counter;
    return counter;
}

const ResetRegistry::Entry g_resetAppState("AppState values", &AppState::reset);

} // namespace

namespace AppState {

ViewController *firstStartViewController()
{
    return values().firstStart;
}

void setFirstStartViewController(ViewController *screen)
{
    values().firstStart = screen;
}

ViewController *homeViewController()
{
    return values().home;
}

void setHomeViewController(ViewController *screen)
{
    values().home = screen;
}

qint32 currentPageName()
{
    return values().currentPage;
}

void setCurrentPageName(qint32 page)
{
    values().currentPage = page;
}

QVariantMap pushPayload()
{
    return values().pushPayload;
}

void setPushPayload(const QVariantMap &payload)
{
    values().pushPayload = payload;
}

void returnToFirstStart()
{
    ViewController *first = values().firstStart;
    NavigationController *navigation = first ? first->navigationController() : nullptr;
    if (!navigation)
        return;
    // The presented container goes first; popping only the stack beneath would leave it on top.
    if (navigation->presentedViewController())
        navigation->dismissViewController(false);
    navigation->popToRootViewController(false);
}

void homeScreenDidAppear()
{
    if (homeScreenHandler())
        homeScreenHandler()();
}

void setHomeScreenHandler(std::function<void()> handler)
{
    homeScreenHandler() = std::move(handler);
}

void setUnseenChatCounter(std::function<void(const QString &key)> counter)
{
    unseenChatCounter() = std::move(counter);
}

bool countUnseenChat(const QString &key)
{
    if (!unseenChatCounter())
        return false;
    unseenChatCounter()(key);
    return true;
}

void reset()
{
    values() = Values();
}

} // namespace AppState

} // namespace kerav
