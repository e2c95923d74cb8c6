// The one conversion from a real to an integer: it saturates, and NaN gives 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

/// Truncates towards zero.
template <typename Integer = int>
[[nodiscard]] constexpr Integer truncateToInt(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value > static_cast<double>(Limits::min()))
        return static_cast<Integer>(value);
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : 0;
}

/// Rounds to nearest, halves away from zero.
[[nodiscard]] constexpr int roundToInt(double value)
{
    // The largest double below one half; this keeps the maths library out of the inner loops.
    constexpr double kHalf = 0.49999999999999994;
    return truncateToInt(value < 0 ? value - kHalf : value + kHalf);
}

[[nodiscard]] inline int floorToInt(double value)
{
    return truncateToInt(std::floor(value));
}

[[nodiscard]] inline int ceilToInt(double value)
{
    return truncateToInt(std::ceil(value));
}

[[nodiscard]] constexpr int clampToInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
