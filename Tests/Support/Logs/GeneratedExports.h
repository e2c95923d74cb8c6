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

/// Exports CSV several times over one generated log set. The result is empty when every export wrote what the
/// generator expected; otherwise it says what differs, and how the logs and the exports were made.
[[nodiscard]] std::string checkGeneratedCsvExports(std::uint64_t seed);

/// The CAN trace and the serial GPS header over generated GPS channels, in the same way.
[[nodiscard]] std::string checkGeneratedGpsExports(std::uint64_t seed);

/// The track data's four files over generated device channels, in the same way.
[[nodiscard]] std::string checkGeneratedTrackExports(std::uint64_t seed);
