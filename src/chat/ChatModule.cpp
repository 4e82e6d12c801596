/*
 * Registers four chat screens in the screen registry under one module name and builds the user
 * picker that leads on to a joined-group picker. Each factory makes a new screen when it is run,
 * and two of them read their settings from a parameter map. A group choice travels from the group
 * picker's delegate call through a stored function back to the user picker, which may have been
 * deleted meanwhile and is therefore held by a guarded pointer.
 */
#include "chat/ChatModule.h"

#include "chat/conversation/ChatContentViewController.h"
#include "chat/group/ChooseChatGroupViewController.h"
#include "chat/group/MemberListViewController.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/model/ChatObjectVo.h"
#include "people/chooser/ChooseUserViewController.h"
#include "platform/ui/NavigationController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

#include <QPointer>

namespace kerav {

namespace {

const QString kModule = QStringLiteral("ChatModule");

// Hands the joined-group picker's choice to whoever opened it; lives as
// long as the picker.
class GroupChoiceForwarder : public QObject, public ChooseChatGroupDelegate
{
public:
    // The picker is the QObject parent, so it deletes the forwarder and nobody else has to keep a
    // pointer to it.
    GroupChoiceForwarder(ChooseChatGroupViewController *groups, Routes::GroupChosen chosen)
        : QObject(groups), m_chosen(std::move(chosen))
    {}

    void completeChooseChatGroup(const std::shared_ptr<GroupVo> &group) override
    {
        // The choice may close the picker, and this with it.
        const Routes::GroupChosen chosen = m_chosen;
        // From here on only the local copy is used, since m_chosen may already be destroyed when
        // the call returns.
        chosen(group);
    }

private:
    Routes::GroupChosen m_chosen;
};

} // namespace

void ChatModule::registerScreens()
{
    // The explicit Factory wraps a lambda without parameters; the screens further down take the
    // parameter map instead.
    ScreenRegistry::add(kModule, QStringLiteral("ChatListViewController"),
                        ScreenRegistry::Factory([] { return new ChatListViewController; }));
    ScreenRegistry::add(kModule, QStringLiteral("MemberListViewController"),
                        ScreenRegistry::Factory([] { return new MemberListViewController; }));
    // {"chosen"}: who gets the group picked.
    ScreenRegistry::add(kModule, QStringLiteral("ChooseChatGroupViewController"),
                        [](const QVariantMap &parameters) {
                            auto *groups = new ChooseChatGroupViewController;
                            // A missing key gives an empty function. The picker then gets no
                            // delegate here and opens without reporting a choice.
                            auto chosen = parameters.value(RouteKey::chosen).value<Routes::GroupChosen>();
                            if (chosen)
                                groups->setDelegate(new GroupChoiceForwarder(groups, std::move(chosen)));
                            return static_cast<ViewController *>(groups);
                        });
    // A conversation opened from another feature names its chat by the
    // record's fields.
    ScreenRegistry::add(kModule, QStringLiteral("ChatContentViewController"),
                        [](const QVariantMap &parameters) {
                            // Missing keys do not fail: the type becomes 0 and the texts become
                            // empty.
                            auto chat = std::make_shared<ChatObjectVo>();
                            chat->nType = parameters.value(RouteKey::nType).toInt();
                            chat->strVestID = parameters.value(RouteKey::strVestID).toString();
                            chat->strNAME = parameters.value(RouteKey::strNAME).toString();
                            chat->strIMGURL = parameters.value(RouteKey::strIMGURL).toString();
                            auto *conversation = new ChatContentViewController;
                            // The chat is set before the screen is returned, so the caller
                            // receives a conversation that already knows its record.
                            conversation->setM_chatObjectVo(chat);
                            return static_cast<ViewController *>(conversation);
                        });
}

// The picker is made without a parent, so the caller has to give it an owner, for instance by
// pushing it.
ChooseUserViewController *ChatModule::makeUserPicker(ChooseUserViewControllerDelegate *delegate, qint32 type)
{
    auto *picker = new ChooseUserViewController;
    picker->setDelegate(delegate);
    picker->setChooseUserType(type);
    // The picker is also the connection's context, so the connection ends with it and the captured
    // raw pointer is not used afterwards.
    QObject::connect(picker, &ChooseUserViewController::chooseChatGroupRequested, picker,
                     [picker] { openJoinedGroupPicker(picker); });
    return picker;
}

void ChatModule::openJoinedGroupPicker(ChooseUserViewController *picker)
{
    // The user picker must already be in a navigation; otherwise there is nowhere to push and the
    // request is dropped.
    NavigationController *navigation = picker->navigationController();
    if (!navigation)
        return;
    // The navigation deletes a popped screen, so each opening loads anew.
    QPointer<ChooseUserViewController> guard(picker);
    ViewController *groups = Routes::chooseChatGroup([guard](const std::shared_ptr<GroupVo> &group) {
        if (!guard)
            return;
        // The navigation is asked for again because the picker may have left it since the opening.
        // The group picker is popped before the choice is handed over, so that whatever the choice
        // opens does not land on top of it.
        if (NavigationController *navigation = guard->navigationController())
            navigation->popToViewController(guard, false);
        guard->completeChooseChatGroup(group);
    });
    if (groups)
        navigation->pushViewController(groups, true);
}

} // namespace kerav
