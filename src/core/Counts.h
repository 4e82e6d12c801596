#pragma once

#include <QtGlobal>

#include <algorithm>

namespace kerav {

// Counts from outside (praise, comments, sign-ups, fans, votes...) live in
// [0, kMax]: read into it once where replies are read, and kept there by
// arithmetic that saturates, so that adding one never overflows.
namespace Counts {

inline constexpr qint64 kMax = 999'999'999;

constexpr qint64 bounded(qint64 n)
{
    return std::clamp<qint64>(n, 0, kMax);
}

// n + delta, held inside [0, kMax] (n may be anything).
constexpr qint64 plus(qint64 n, qint64 delta)
{
    const qint64 from = bounded(n);
    const qint64 by = std::clamp<qint64>(delta, -kMax, kMax);
    return bounded(from + by);
}

} // namespace Counts

} // namespace kerav
