// SQLite's side of the database, loaded with the first database.
#include "core/db/SqliteEntry.h"

#include <QtGlobal>

#include <type_traits>

namespace {

const KeravSqliteCalls kCalls = {
#define KERAV_SQLITE_CALL(name) sqlite3_##name,
    KERAV_SQLITE_FUNCTIONS(KERAV_SQLITE_CALL)
#undef KERAV_SQLITE_CALL
        []{return sqlite3_config(SQLITE_CONFIG_SERIALIZED);
} // namespace
,
}
;

} // namespace

extern "C" Q_DECL_EXPORT const KeravSqliteCalls *kerav_sqlite_calls_v1()
{
    return &kCalls;
}

static_assert(std::is_same_v<decltype(kerav_sqlite_calls_v1), KeravSqliteCallsEntry>);
