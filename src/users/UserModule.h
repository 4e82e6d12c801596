#pragma once

namespace kerav {

// The screens of the "UserModule" layout, made by their identifiers; the
// routes' placeholders stand for the screens a profile opens until their
// features register them.
class UserModule
{
public:
    UserModule() = delete;

    static void registerScreens();
};

} // namespace kerav
