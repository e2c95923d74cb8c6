// A channel's value at a tick, and the text that shows it.
#pragma once

#include "Engine/Store/ChannelRef.h"

#include <optional>

inline constexpr const char* kNoValueText = "-";

/// The raw sample in force; none without a tick, and before the channel's first sample in that log. Exclusions do not
/// count.
[[nodiscard]] std::optional<int> rawValueOfChannel(eChannelId id, std::optional<int> tick);

/// In the channel's display format, but a whole bit field in hexadecimal; "-" for none.
[[nodiscard]] wxString channelValueText(const eChannelRef& channel, std::optional<int> raw);

[[nodiscard]] wxString formatChannelValueAtCursor(const eChannelRef& channel, std::optional<int> tick);

/// In square brackets; empty for a channel without one.
[[nodiscard]] wxString bracketedUnitText(const eChannelRef& channel);
