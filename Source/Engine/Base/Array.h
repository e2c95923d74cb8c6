// The growable array of the registry and the store: the name that the program's other texts use for it, and no more
// than `std::vector` itself. New code may name `std::vector` directly.
#pragma once

#include <vector>

template <typename Item>
using eArray = std::vector<Item>;
