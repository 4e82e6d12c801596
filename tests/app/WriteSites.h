#pragma once

#include <QStringList>

namespace kerav::test {

// The write sites of src/: "path Class::function" of each function that
// states what its write tells once its screen has gone, sorted.
QStringList writeSites();

} // namespace kerav::test
