/*
 * Hands out one table of SQLite calls, resolved from the module on first use and shared by every
 * later caller. When the module cannot be loaded, the table is one built here from each function's
 * own signature, so callers go through the same pointers either way.
 */
#include "core/db/Sqlite.h"

#include "core/Log.h"
#include "platform/LoadableModule.h"

#include <type_traits>

namespace kerav {

namespace {

// A call that fails as SQLite's would without a database: no connection,
// statement or text, and SQLITE_ERROR.
template <typename Function> struct Failing;
template <typename Result, typename... Args> struct Failing<Result (*)(Args...)>
{
    static Result call(Args... args)
    {
        if constexpr (sizeof...(args) > 0) {
            // A connection, statement or message asked for is set to none.
            (
                [](auto arg) {
                    using Arg = decltype(arg);
                    // Only a pointer to a pointer counts as an output: the sqlite3 ** of open_v2
                    // is nulled, its const char * file name is left alone.
                    if constexpr (std::is_pointer_v<Arg> && std::is_pointer_v<std::remove_pointer_t<Arg>>) {
                        if (arg)
                            *arg = nullptr;
                    }
                }(args),
                ...);
        }
        if constexpr (std::is_void_v<Result>)
            return;
        else if constexpr (std::is_pointer_v<Result>)
            return nullptr;
        else
            return Result(SQLITE_ERROR);
    }
};

#define KERAV_SQLITE_FAILING(name) &Failing<decltype(&sqlite3_##name)>::call,
// The initialisers go by position: configSerialized is the first member, the rest follow in list
// order.
const KeravSqliteCalls kFailing = {&Failing<int (*)()>::call, KERAV_SQLITE_FUNCTIONS(KERAV_SQLITE_FAILING)};
#undef KERAV_SQLITE_FAILING

} // namespace

const KeravSqliteCalls &sqlite()
{
    // The outcome is kept for good, a failed load included: the warning appears once and no later
    // call tries again.
    static const KeravSqliteCalls *const calls = [] {
        auto *entry = LoadableModule::function<KeravSqliteCallsEntry>(QStringLiteral("kerav_sqlite"),
                                                                      KERAV_SQLITE_CALLS);
        if (!entry) {
            qCWarning(lcCore) << "the SQLite module did not load: there is no database";
            return &kFailing;
        }
        return entry();
    }();
    return *calls;
}

} // namespace kerav
