#include "platform/LoadableModule.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

namespace kerav {

namespace {

cpu_set_t affinityOf(pid_t thread)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    sched_getaffinity(thread, sizeof mask, &mask);
    return mask;
}

const QString kModule = QStringLiteral("kerav_qrcode");
constexpr char kSymbol[] = "kerav_qr_encode_v1";

} // namespace

// Loaded aside or in place, a module answers the same symbol; a missing one
// answers none.
TEST(ModuleLoadAsideTest, AnswersTheModulesSymbol)
{
    ModuleLoadAside load(kModule, kSymbol);
    const QFunctionPointer found = load.symbol();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, LoadableModule::resolve(kModule, kSymbol));
    ModuleLoadAside missing(QStringLiteral("kerav_no_such_module"), kSymbol);
    EXPECT_EQ(missing.symbol(), nullptr);
}

// With several cores the module loads on a thread of its own, and every
// thread keeps the cores it had.
TEST(ModuleLoadAsideTest, LoadsAsideWithoutTouchingTheCores)
{
    const cpu_set_t allowed = affinityOf(0);
    if (CPU_COUNT(&allowed) < 2)
        GTEST_SKIP() << "one core: the module loads in place";
    ModuleLoadAside load(kModule, kSymbol);
    EXPECT_TRUE(load.aside());
    EXPECT_NE(load.symbol(), nullptr);
    const cpu_set_t after = affinityOf(0);
    EXPECT_TRUE(CPU_EQUAL(&after, &allowed));
}

} // namespace kerav
