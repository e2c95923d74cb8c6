// The steady clock behind playback and timings. Tests can put their own in its place.
#pragma once

#include <cstdint>
#include <functional>

/// Nanoseconds since an arbitrary moment; never runs backwards.
[[nodiscard]] std::int64_t performanceCounter();

/// Seconds since `start`, an earlier value of `performanceCounter`.
[[nodiscard]] double secondsSince(std::int64_t start);

/// Makes `nanoseconds` the source of `performanceCounter`; an empty function restores the system's clock.
void setClock(std::function<std::int64_t()> nanoseconds);
