#pragma once

#include <QHashFunctions>
#include <QMetaType>

namespace kerav {

// A row in a section of a table.
struct IndexPath
{
    int section = 0;
    int row = 0;

    bool isValid() const { return section >= 0 && row >= 0; }
    friend bool operator==(const IndexPath &a, const IndexPath &b) = default;
    friend auto operator<=>(const IndexPath &a, const IndexPath &b) = default;
};

inline size_t qHash(const IndexPath &p, size_t seed = 0)
{
    return qHashMulti(seed, p.section, p.row);
}

} // namespace kerav

Q_DECLARE_METATYPE(kerav::IndexPath)
