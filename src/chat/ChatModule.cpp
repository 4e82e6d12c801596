#include "chat/ChatModule.h"

#include "chat/ChatContentViewController.h"
#include "chat/ChatListViewController.h"
#include "chat/ChooseChatGroupViewController.h"
#include "chat/MemberListViewController.h"
#include "core/model/ChatObjectVo.h"
#include "people/ChooseUserViewController.h"
#include "platform/ui/NavigationController.h"
#include "ui/screens/ScreenRegistry.h"

#include <QPointer>

namespace kerav {

namespace {

const QString kModule = QStringLiteral("ChatModule");

// Hands the joined-group picker's choice to the user picker that opened it.
class GroupChoiceForwarder : public QObject, public ChooseChatGroupDelegate
{
public:
    explicit GroupChoiceForwarder(ChooseUserViewController *picker) : QObject(picker), m_picker(picker) {}

    void completeChooseChatGroup(const std::shared_ptr<GroupVo> &group) override
    {
        if (!m_picker)
            return;
        if (NavigationController *navigation = m_picker->navigationController())
            navigation->popToViewController(m_picker, false);
        m_picker->completeChooseChatGroup(group);
    }

private:
    QPointer<ChooseUserViewController> m_picker;
};

} // namespace

void ChatModule::registerScreens()
{
    ScreenRegistry::add(kModule, QStringLiteral("ChatListViewController"),
                        ScreenRegistry::Factory([] { return new ChatListViewController; }));
    ScreenRegistry::add(kModule, QStringLiteral("MemberListViewController"),
                        ScreenRegistry::Factory([] { return new MemberListViewController; }));
    ScreenRegistry::add(kModule, QStringLiteral("ChooseChatGroupViewController"),
                        ScreenRegistry::Factory([] { return new ChooseChatGroupViewController; }));
    // A conversation opened from another feature names its chat by the
    // record's fields.
    ScreenRegistry::add(kModule, QStringLiteral("ChatContentViewController"),
                        [](const QVariantMap &parameters) {
                            auto chat = std::make_shared<ChatObjectVo>();
                            chat->nType = parameters.value(QStringLiteral("nType")).toInt();
                            chat->strVestID = parameters.value(QStringLiteral("strVestID")).toString();
                            chat->strNAME = parameters.value(QStringLiteral("strNAME")).toString();
                            chat->strIMGURL = parameters.value(QStringLiteral("strIMGURL")).toString();
                            auto *conversation = new ChatContentViewController;
                            conversation->setM_chatObjectVo(chat);
                            return static_cast<ViewController *>(conversation);
                        });
}

ChooseUserViewController *ChatModule::makeUserPicker(ChooseUserViewControllerDelegate *delegate, qint32 type)
{
    ChooseUserViewController *picker = nullptr;
    const QString module = QStringLiteral("UserModule");
    const QString identifier = QStringLiteral("ChooseUserViewController");
    if (ScreenRegistry::contains(module, identifier)) {
        ViewController *screen = ScreenRegistry::instantiate(module, identifier);
        picker = qobject_cast<ChooseUserViewController *>(screen);
        if (!picker)
            delete screen;
    }
    if (!picker)
        picker = new ChooseUserViewController;
    picker->delegate = delegate;
    picker->chooseUserType = type;
    QObject::connect(picker, &ChooseUserViewController::chooseChatGroupRequested, picker,
                     [picker] { openJoinedGroupPicker(picker); });
    return picker;
}

void ChatModule::openJoinedGroupPicker(ChooseUserViewController *picker)
{
    NavigationController *navigation = picker->navigationController();
    if (!navigation)
        return;
    // The navigation deletes a popped screen, so each opening loads anew.
    ViewController *screen =
        ScreenRegistry::instantiate(kModule, QStringLiteral("ChooseChatGroupViewController"));
    auto *groups = qobject_cast<ChooseChatGroupViewController *>(screen);
    if (!groups) {
        delete screen;
        return;
    }
    auto *forwarder = new GroupChoiceForwarder(picker);
    QObject::connect(groups, &QObject::destroyed, forwarder, &QObject::deleteLater);
    groups->delegate = forwarder;
    navigation->pushViewController(groups, true);
}

} // namespace kerav
