// SQLite's side of the database, loaded with the first database.
#include "core/db/SqliteEntry.h"

#include <QtGlobal>

#include <type_traits>

namespace {

#define KERAV_SQLITE_CALL(name) sqlite3_##name,
const KeravSqliteCalls kCalls = {[] { return sqlite3_config(SQLITE_CONFIG_SERIALIZED); },
                                 KERAV_SQLITE_FUNCTIONS(KERAV_SQLITE_CALL)};
#undef KERAV_SQLITE_CALL

} // namespace

extern "C" Q_DECL_EXPORT const KeravSqliteCalls *kerav_sqlite_calls_v1()
{
    return &kCalls;
}

static_assert(std::is_same_v<decltype(kerav_sqlite_calls_v1), KeravSqliteCallsEntry>);
