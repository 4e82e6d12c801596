#pragma once

#include "support/TabRootScreenTest.h"

#include "notify/NotifyModule.h"

namespace kerav::test {

// The notification screens, with their screens and placeholders by name.
class NotifyScreenTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        NotifyModule::registerScreens();
    }
};

} // namespace kerav::test
