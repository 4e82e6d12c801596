#pragma once

namespace kerav {

// Registers the publishing screens: the share and question composers and
// the answer editor.
class PublishModule
{
public:
    PublishModule() = delete;
    static void registerScreens();
};

} // namespace kerav
