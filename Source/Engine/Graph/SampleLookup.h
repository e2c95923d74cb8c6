// Reads samples straight from a channel's buffers, for callers that keep no eChannelReader.
#pragma once

#include "Engine/Store/ChannelData.h"
#include "Engine/Store/ChannelRef.h"

#include <optional>

/// Stands for a tick without a value.
inline constexpr double kNoSample = std::numeric_limits<double>::max();

/// The element number that asks `resampleChannel` for a plain channel's samples.
inline constexpr int kScalarElement = 16;

/// The array sample in force at the tick, never one that an earlier log left. `data` may be none.
[[nodiscard]] std::optional<eArraySample> findSegmentItemAtTick(const eLogChannelData* data, int tick);

/// The raw sample in force at the tick, or the mean of `filterSamples` that end with it, in which a buffer's first
/// sample stands in for those before it; `kNoSample` before the channel's first sample in the log that holds the
/// tick. `data` may be none; `id` is no alias, and says which bit to read.
[[nodiscard]] double readChannelValueAtTick(const eLogChannelData* data, eChannelId id, int tick,
                                            int filterSamples = 0);

/// One entry for each tick of the store: the physical value where a sample lies exactly, else `kNoSample`. An
/// `element` of 0 to 15 picks a byte of an array channel. `divider` receives the channel's, or 1.
void resampleChannel(const eChannelRef& ref, std::vector<double>& values, float& divider, int element = kScalarElement);
