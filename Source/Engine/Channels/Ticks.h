// The time line that all logs share, and the sample rates that fit on it.
#pragma once

#include <array>
#include <cstdint>

#include <wx/string.h>

inline constexpr int kTicksPerSecond = 500;
inline constexpr int kMillisecondsPerTick = 1000 / kTicksPerSecond;
inline constexpr int kTicksPerFrame = 20;  // a device sends one frame every 40 ms
inline constexpr int kFramesPerSecond = kTicksPerSecond / kTicksPerFrame;

/// Each loaded log starts on a multiple of this (ten minutes).
inline constexpr int kLogStartAlignment = 300000;

[[nodiscard]] constexpr double ticksToSeconds(double ticks)
{
    return ticks / kTicksPerSecond;
}

/// A frequency index is 0..9, fastest first, or `kNoFrequency`.
inline constexpr int kFrequencyCount = 10;
inline constexpr int kNoFrequency = kFrequencyCount;

inline constexpr int kFrequency500Hz = 0;
inline constexpr int kFrequency250Hz = 1;
inline constexpr int kFrequency125Hz = 2;
inline constexpr int kFrequency100Hz = 3;
inline constexpr int kFrequency50Hz = 4;
inline constexpr int kFrequency25Hz = 5;
inline constexpr int kFrequency20Hz = 6;
inline constexpr int kFrequency10Hz = 7;
inline constexpr int kFrequency5Hz = 8;
inline constexpr int kFrequency1Hz = 9;

inline constexpr std::array<std::int16_t, kFrequencyCount> theTicksPerSample{1, 2, 4, 5, 10, 20, 25, 50, 100, 500};
inline constexpr std::array<std::int16_t, kFrequencyCount> theFrequencyHz{500, 250, 125, 100, 50, 25, 20, 10, 5, 1};

/// `kNoFrequency` for a rate that is not in the table.
[[nodiscard]] constexpr int frequencyIndexFromHz(int hertz)
{
    int index = 0;
    while (index < kFrequencyCount && theFrequencyHz[index] != hertz)
        ++index;
    return index;
}

/// The rate in hertz, without a unit; empty for `kNoFrequency`.
[[nodiscard]] wxString frequencyText(int frequencyIndex);

/// Reads the leading decimal number as a rate in hertz.
[[nodiscard]] int frequencyIndexFromText(const wxString& text);
