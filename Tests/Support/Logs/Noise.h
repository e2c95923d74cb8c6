// Repeatable randomness for generated logs: the same arguments give the same number on every system.
#pragma once

#include <cmath>
#include <cstdint>

/// Evenly spread over -1 to 1, and unrelated for neighbouring arguments.
[[nodiscard]] inline double whiteNoise(std::uint32_t stream, std::int64_t index)
{
    std::uint64_t bits = static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15U + stream * 0xD1B54A32D192ED03U;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9U;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EBU;
    return static_cast<double>(bits >> 11) * 0x1p-52 - 1;
}

/// Wanders within -1 to 1, taking a new course at every whole `x`.
[[nodiscard]] inline double smoothNoise(std::uint32_t stream, double x)
{
    const double whole = std::floor(x);
    const double part = x - whole;
    const auto index = static_cast<std::int64_t>(whole);
    const double from = whiteNoise(stream, index);
    return from + (whiteNoise(stream, index + 1) - from) * part * part * (3 - 2 * part);
}
