// The video's offset as it is shown and typed: minutes, seconds and milliseconds.
#pragma once

#include <array>
#include <optional>

#include <wx/string.h>

inline constexpr int kMillisecondsPerMinute = 60'000;

inline constexpr std::size_t kMinutesField = 0;
inline constexpr std::size_t kSecondsField = 1;
inline constexpr std::size_t kMillisecondsField = 2;
using eOffsetTexts = std::array<wxString, 3>;

/// The minutes carry the sign, also as "-0".
[[nodiscard]] eOffsetTexts offsetTexts(int offsetMs);

/// The first field that is not a number.
[[nodiscard]] std::optional<std::size_t> findBadOffsetField(const eOffsetTexts& texts);

/// Of texts without a bad field. Seconds and milliseconds may exceed their range.
[[nodiscard]] int offsetFromTexts(const eOffsetTexts& texts);
