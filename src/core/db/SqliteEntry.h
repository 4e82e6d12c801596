/*
 * Defines the contract between the app and the SQLite module: a struct of function pointers and
 * the name of the function that returns it. One macro list drives both the struct's members here
 * and the failing table in Sqlite.cpp, so a call added to the list appears in both at the same
 * position. The app looks the entry up by name, calls it once and keeps the pointer, so the table
 * must outlive every use.
 */
#pragma once

#include <sqlite3.h>

// The entry of the SQLite module, loaded with the first database: the C
// API's calls the app makes, under their names without "sqlite3_".
#define KERAV_SQLITE_FUNCTIONS(X)                                                                            \
    X(open_v2)                                                                                               \
    X(close)                                                                                                 \
    X(busy_timeout)                                                                                          \
    X(threadsafe)                                                                                            \
    X(exec)                                                                                                  \
    X(free)                                                                                                  \
    X(errmsg)                                                                                                \
    X(errstr)                                                                                                \
    X(get_autocommit)                                                                                        \
    X(prepare_v2)                                                                                            \
    X(step)                                                                                                  \
    X(reset)                                                                                                 \
    X(finalize)                                                                                              \
    X(bind_null)                                                                                             \
    X(bind_int64)                                                                                            \
    X(bind_double)                                                                                           \
    X(bind_text)                                                                                             \
    X(bind_blob)                                                                                             \
    X(column_count)                                                                                          \
    X(column_name)                                                                                           \
    X(column_text)                                                                                           \
    X(column_bytes)

// Looked up as a string at run time, so the compiler cannot notice a mismatch: the module has to
// export its entry under exactly this name.
#define KERAV_SQLITE_CALLS "kerav_sqlite_calls_v1"
// Bare pointers with no size or version field: both sides must be built with the same list in the
// same order, or a call lands on another function.
struct KeravSqliteCalls
{
    // sqlite3_config(SQLITE_CONFIG_SERIALIZED).
    int (*configSerialized)();
// The type comes from SQLite's own declaration, so X(step) becomes int (*step)(sqlite3_stmt *). A
// variadic function would not fit the list, since Failing matches fixed parameter lists only.
#define KERAV_SQLITE_MEMBER(name) decltype(&sqlite3_##name) name;
    KERAV_SQLITE_FUNCTIONS(KERAV_SQLITE_MEMBER)
#undef KERAV_SQLITE_MEMBER
};
using KeravSqliteCallsEntry = const KeravSqliteCalls *();
