// The growable array of the registry and the store.
#pragma once

#include <vector>

template <typename Item>
using eArray = std::vector<Item>;
