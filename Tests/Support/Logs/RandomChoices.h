// The seeded choices that the log generators make.
#pragma once

#include <random>
#include <vector>

using eRandom = std::mt19937_64;

inline int between(eRandom& random, int lowest, int highest)
{
    return std::uniform_int_distribution<int>(lowest, highest)(random);
}

inline bool chance(eRandom& random, double probability)
{
    return std::bernoulli_distribution(probability)(random);
}

/// One of the items, which may be changed in place.
template <typename Items>
auto& anyOf(eRandom& random, Items& items)
{
    return items.at(static_cast<std::size_t>(between(random, 0, static_cast<int>(items.size()) - 1)));
}

/// A copy of one of the items of a list made for the choice.
template <typename Item>
Item anyOf(eRandom& random, const std::vector<Item>&& items)
{
    return items.at(static_cast<std::size_t>(between(random, 0, static_cast<int>(items.size()) - 1)));
}
