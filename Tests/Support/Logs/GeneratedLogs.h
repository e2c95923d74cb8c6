// Seeded generators of whole logs with random layouts, for the tests and the fuzz entry of every log reader. Each
// generator keeps its own account of what the store must hold, worked out from how the format lays out its samples
// (eExpectedStore), and never asks a reader.
//
// Packet logs: random dictionaries (every storage type, arrays, enumerations and bit fields, structs, channels named
// by the user, versions, compression, the old fixed split of ids), every rate of data frames, runs of ids of any
// length and alignment that mix widths, several runs to a frame, the same few lists of runs over hundreds of frames,
// frames laid out by log requests, lost and repeated frames, channels that fall silent, custom items, cut and gzipped
// files (cut also inside the gzip stream), up to three appended logs whose dictionaries differ, the gear of old
// firmware, and a single log saved and read again.
//
// Fixed-record logs: random descriptions (every storage name, bit fields, percentages, repeated elements) over every
// format and version of the three models, and appended logs.
#pragma once

#include <cstdint>
#include <string>

enum class eLogReading {
    Files,    ///< written into the running sandbox and opened with `openLogFile`, with all that follows a load
    Packets,  ///< only the packets given to the store's decoder, many times faster; the file itself is left out
};

/// The result is empty when the store holds exactly what the generator expected; otherwise it says what differs,
/// and how the logs were made.
[[nodiscard]] std::string checkGeneratedPacketLogs(std::uint64_t seed, eLogReading reading = eLogReading::Files);

/// Written into the running sandbox and opened with `openLogFile`.
[[nodiscard]] std::string checkGeneratedZorLogs(std::uint64_t seed);
