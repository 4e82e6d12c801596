#pragma once

namespace kerav::test {

// How long a wait waits at most: far above what a loaded machine needs (a
// passing wait ends at once), and far below the entry's ctest timeout, so a
// condition that never holds is named rather than cut by ctest. The tests'
// waits and the screens' wait for an idle app share it.
constexpr int kWaitCapMs = 180000;

} // namespace kerav::test
