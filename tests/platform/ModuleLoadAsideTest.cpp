#include "platform/LoadableModule.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <future>
#include <thread>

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

// While the module loads, the caller keeps its one core and a thread it starts
// takes that core with it; once the symbol is in, both have all the cores
// again.
TEST(ModuleLoadAsideTest, GivesTheCoresBackToTheThreadsItHeld)
{
    const cpu_set_t allowed = affinityOf(0);
    if (CPU_COUNT(&allowed) < 2)
        GTEST_SKIP() << "one core: the module loads in place";
    ModuleLoadAside load(kModule, kSymbol);
    ASSERT_TRUE(load.aside());
    const cpu_set_t held = affinityOf(0);
    EXPECT_EQ(CPU_COUNT(&held), 1);

    std::promise<pid_t> started;
    std::promise<void> done;
    std::thread meanwhile([&] {
        started.set_value(gettid());
        done.get_future().wait();
    });
    const pid_t tid = started.get_future().get();
    const cpu_set_t inherited = affinityOf(tid);
    EXPECT_TRUE(CPU_EQUAL(&inherited, &held));

    EXPECT_NE(load.symbol(), nullptr);
    const cpu_set_t callerAfter = affinityOf(0);
    const cpu_set_t threadAfter = affinityOf(tid);
    EXPECT_TRUE(CPU_EQUAL(&callerAfter, &allowed));
    EXPECT_TRUE(CPU_EQUAL(&threadAfter, &allowed));
    done.set_value();
    meanwhile.join();
}

} // namespace kerav
