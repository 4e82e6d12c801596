#pragma once

#include <QtGlobal>

namespace kerav {

class ChooseUserViewController;
class ChooseUserViewControllerDelegate;

// The screens of the "ChatModule" layout, made by their identifiers, and
// the user picker as the chat screens open it.
class ChatModule
{
public:
    ChatModule() = delete;

    static void registerScreens();
    // The user picker in a mode, with the delegate; its group row opens the
    // joined-group picker.
    static ChooseUserViewController *makeUserPicker(ChooseUserViewControllerDelegate *delegate, qint32 type);
    // Opens the joined-group picker over the user picker; the chosen group
    // starts the picker's chat.
    static void openJoinedGroupPicker(ChooseUserViewController *picker);
};

} // namespace kerav
