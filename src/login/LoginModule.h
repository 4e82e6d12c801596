#pragma once

namespace kerav {

// The screens of the "LoginModule" layout, made by their identifiers, and a
// placeholder for the home screen until the home feature registers its own.
class LoginModule
{
public:
    LoginModule() = delete;

    static void registerScreens();
};

} // namespace kerav
