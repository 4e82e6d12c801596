#pragma once

namespace kerav {

// The screens of the "UserModule" layout, made by their identifiers, and a
// placeholder for the chat screen that a profile opens until the chat
// feature registers its own.
class UserModule
{
public:
    UserModule() = delete;

    static void registerScreens();
};

} // namespace kerav
