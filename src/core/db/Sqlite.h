#pragma once

#include "core/db/SqliteEntry.h"

namespace kerav {

// SQLite's C API, from the SQLite module, which loads with the first call
// (thread-safe). Without the module every call fails: a connection does not
// open, a statement does not compile, a step answers SQLITE_ERROR.
const KeravSqliteCalls &sqlite();

} // namespace kerav
