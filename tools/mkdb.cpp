// Builds an SQLite file from a schema script: mkdb schema.sql out.sqlite
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Deletes any previous output, runs the whole script against a fresh database and returns 0, 1
// when a step fails, or 2 on a wrong argument count.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s schema.sql out.sqlite\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream script;
    script << in.rdbuf();
    std::remove(argv[2]);
    sqlite3 *db = nullptr;
    if (sqlite3_open(argv[2], &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", argv[2]);
        sqlite3_close(db);
        return 1;
    }
    char *err = nullptr;
    if (sqlite3_exec(db, script.str().c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "schema failed: %s\n", err ? err : "?");
        sqlite3_free(err);
        sqlite3_close(db);
        // Statements before the failing one may already be written, so the half-built file is
        // removed rather than left looking complete.
        std::remove(argv[2]);
        return 1;
    }
    sqlite3_close(db);
    return 0;
}
