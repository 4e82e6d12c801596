// Screens made by name; a placeholder gives way to the real screen.
#include "ui/screens/ScreenRegistry.h"

#include "platform/ui/ViewController.h"
#include "ui/screens/RouteKeys.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

namespace {

// Two types that differ in nothing but their identity, so that dynamic_cast can tell which factory
// made a screen.
class Real : public ViewController
{};
class Stand : public ViewController
{};

TEST(ScreenRegistryTest, RealScreenReplacesThePlaceholderWhateverTheOrder)
{
    for (const bool placeholderFirst : {true, false}) {
        SCOPED_TRACE(placeholderFirst);
        // The registry is static and keeps what the first pass registered. A second id gives the
        // reverse order a fresh start.
        const QString id = placeholderFirst ? QStringLiteral("HomeA") : QStringLiteral("HomeB");
        if (placeholderFirst)
            ScreenRegistry::addPlaceholder("TestModule", id, [] { return new Stand; });
        ScreenRegistry::add("TestModule", id, [] { return new Real; });
        if (!placeholderFirst)
            ScreenRegistry::addPlaceholder("TestModule", id, [] { return new Stand; });
        // The caller owns the instance it receives, so it is wrapped at once. The real screen must
        // come out in both orders: a placeholder added later may not push it aside.
        std::unique_ptr<ViewController> made(ScreenRegistry::instantiate("TestModule", id));
        EXPECT_NE(dynamic_cast<Real *>(made.get()), nullptr);
        EXPECT_FALSE(ScreenRegistry::isPlaceholder("TestModule", id));
    }
    EXPECT_EQ(ScreenRegistry::instantiate("TestModule", "Unknown"), nullptr);
}

TEST(ScreenRegistryTest, ParametersReachTheFactoryAndPlainFactoriesIgnoreThem)
{
    QString seen;
    // The factory reads the user id from the map it is handed and stores it in seen, where 42 must
    // arrive unchanged.
    ScreenRegistry::add("TestModule", "Profile", [&seen](const QVariantMap &parameters) {
        seen = parameters.value(RouteKey::strUserID).toString();
        return new Real;
    });
    std::unique_ptr<ViewController> profile(
        ScreenRegistry::instantiate("TestModule", "Profile", {{RouteKey::strUserID, "42"}}));
    EXPECT_NE(profile, nullptr);
    EXPECT_EQ(seen, "42");

    ScreenRegistry::add("TestModule", "Plain", [] { return new Real; });
    std::unique_ptr<ViewController> plain(ScreenRegistry::instantiate("TestModule", "Plain", {{"x", 1}}));
    EXPECT_NE(plain, nullptr);
}

} // namespace
