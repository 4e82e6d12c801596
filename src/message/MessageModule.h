#pragma once

namespace kerav {

// The message centre's mailbox and threads, made by their identifiers.
class MessageModule
{
public:
    MessageModule() = delete;

    static void registerScreens();
};

} // namespace kerav
