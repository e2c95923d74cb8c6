// Writes the single packets of a device log, exactly as told, sound or not. The packets with which a device describes
// itself are in DictionaryWriter.h, and PacketLogWriter.h makes whole logs. No code is shared with the reader.
#pragma once

#include "Engine/Base/Bytes.h"

#include <array>
#include <string>

struct eHeaderSpec {
    int version = 22;
    int deviceType = 2;
    int firmware = 1020;  ///< in tenths
    int logger = 215;     ///< in tenths
    int reservedBlocks = 0;
};

/// The 128 bytes and the reserved area behind them.
[[nodiscard]] eBytes packetLogHeader(const eHeaderSpec& header = {});

/// Consecutive packet ids.
struct eRunSpec {
    int firstId = 0;
    int idCount = 1;
    int hertz = 25;  ///< a rate that the packet has no code for is written as code 7
};

struct eFrameSpec {
    int sequence = 0;
    int condition = 0;  ///< its lowest bit chooses the profile
    eBytes samples{};
    eBytes customItems{};
};

/// E8: the frame lists its runs, and `samples` holds those of one run after the other.
[[nodiscard]] eBytes dataFrame(const std::vector<eRunSpec>& runs, const eFrameSpec& frame);

/// EA
[[nodiscard]] eBytes bookmarkPacket(std::string_view title, int offsetMs = 0, std::uint32_t durationMs = 0,
                                    int severity = 0);

/// The runs of one rate of a profile: 32-bit, 16-bit and 8-bit.
using eRunsByWidth = std::array<std::vector<eRunSpec>, 3>;

struct eProfileSpec {
    eRunsByWidth fast{};
    eRunsByWidth tenHertz{};
    eRunsByWidth fiveHertz{};
    eRunsByWidth oneHertz{};
    std::array<int, 5> tenHertzShares{};
    std::array<int, 5> fiveHertzShares{};
    std::array<int, 25> oneHertzShares{};
};

/// EC
[[nodiscard]] eBytes logRequestPacket(const eProfileSpec& first, const eProfileSpec& second = {});

/// ED: `samples` are in the order that the EC packet `request` lays down.
[[nodiscard]] eBytes profileFrame(eByteSpan request, const eFrameSpec& frame, int terminator = 0x40);

[[nodiscard]] eBytes joined(const std::vector<eBytes>& blocks);

/// The bytes of a text such as "E8 02 00".
[[nodiscard]] eBytes fromHex(const std::string& text);
