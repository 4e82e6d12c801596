#pragma once

namespace kerav {

// Registers the suggestion box's screens under "SuggestionModule".
class SuggestionModule
{
public:
    SuggestionModule() = delete;
    static void registerScreens();
};

} // namespace kerav
