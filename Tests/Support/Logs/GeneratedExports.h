// A seeded generator of logs for the exporters, with its own account of what each export must write.
//
// Channels of every storage type and width, with scalings that give many decimals or none, negative values and
// values between -1 and 0, the ends of each type, hexadecimal channels, enumerations and bit fields, names with
// separators, quotes, tabs, non-ASCII letters and long texts; several logs on the tick line, each channel in buffers
// of its own rate with gaps between them; ranges, row limits, separators and both kinds of rows. The expected text is
// worked out from the samples in whole numbers, never by asking the program's own formatting.
#pragma once

#include <cstdint>
#include <string>

/// A scaling, and the decimals that its texts must have: many decimals or none, offsets, negative factors, and
/// dividers that no power of ten divides.
struct eExactScaling {
    std::int64_t multiplier = 1;
    std::int64_t divider = 1;
    std::int64_t offset = 0;
    int setDecimals = 0;
    int decimals = 0;  ///< written
};

inline constexpr eExactScaling kExactScalings[] = {
    {1, 1, 0, 0, 0},     {1, 1, 0, 3, 0},         {1, 1, -40, 0, 0},     {1, 10, 0, 0, 1},   {1, 10, -40, 0, 1},
    {1, 100, 0, 0, 2},   {1, 1000, 0, 0, 3},      {1, 500, 0, 3, 3},     {1, 16, 0, 0, 2},   {1, 8, 0, 0, 1},
    {5, 1, 0, 0, 1},     {2, 1, -1, 0, 1},        {1, 1000, 0, -1, 1},   {1, 1000, 0, 2, 2}, {1, 1000, 0, 7, 7},
    {1, 1000, 0, 12, 7}, {1, 10000000, 0, 0, 7},  {1, 1000000, 0, 0, 6}, {25, 4, 0, 0, 1},   {1, 1000, 273, 0, 3},
    {1, 256, 0, 0, 3},   {3, 1000, -32768, 1, 1}, {1, 3, 0, 0, 1},       {7, 20, 100, 0, 1}, {100, 1, 0, 0, 1},
    {-1, 1000, 0, 0, 3}, {-3, 100, 7, 0, 2},      {-1, 1, 0, 0, 1},
};

/// Exports CSV several times over one generated log set. The result is empty when every export wrote what the
/// generator expected; otherwise it says what differs, and how the logs and the exports were made.
[[nodiscard]] std::string checkGeneratedCsvExports(std::uint64_t seed);

/// The CAN trace and the serial GPS header over generated GPS channels, in the same way.
[[nodiscard]] std::string checkGeneratedGpsExports(std::uint64_t seed);

/// The track data's four files over generated device channels, in the same way.
[[nodiscard]] std::string checkGeneratedTrackExports(std::uint64_t seed);
