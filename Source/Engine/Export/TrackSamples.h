// The CAN frames that a car's devices would have sent during one frame of the log.
#pragma once

#include "Engine/Base/Bytes.h"

inline constexpr int kCanFrameBytes = 8;
inline constexpr int kCanFramesPerTrackSample = 27;
inline constexpr int kTrackSampleBytes = kCanFramesPerTrackSample * kCanFrameBytes;

/// One sample for each log frame: 7 CAN frames of the ECU, 8 of the two power units in turn, 4 of the GPS and 8 of the
/// tyre cameras. They hold raw values; a channel that the log lacks gives zeros.
[[nodiscard]] eBytes buildTrackSamples(int firstFrame, int sampleCount);
