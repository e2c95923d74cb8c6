// A small log spelled out byte by byte, so that the reader and the test writer cannot share a mistake.
#pragma once

#include "Support/Logs/PacketWriter.h"

// clang-format off
inline const eBytes kHeader = joined({fromHex("EF 7A 72 6C 16 02 00 00 00 00 00 00 03 FC 00 D7"), eBytes(112)});

inline const eBytes kDictionary = fromHex(
    "EB 14 00 7B D5 F9 00 00 00 00 03 02 02 00 00 09 00 00 00 00 00 00 00 00 "  // version 20
    "00 C2 B0 43 00 6B 6D 2F 68 00 "  // units
    "00 65 63 75 2E 00 "  // prefixes
    "04 00 00 05 01 45 43 55 00 "  // groups
    "04 00 7A 65 72 6F 00 04 00 6F 6E 65 00 "  // zero, one
    "04 00 75 6E 64 65 66 69 6E 65 64 00 04 00 64 65 6C 65 74 65 64 00 "  // undefined, deleted
    "00 00 67 65 61 72 00 "  // gear u8
    "02 00 72 70 6D 00 "  // rpm u16
    "03 09 01 00 0A 63 6C 74 00 "  // clt s16 / 10
    "02 09 02 00 0A 73 70 65 65 64 00 "  // speed u16 / 10
    "06 00 6F 64 6F 00 00 00 00 00 00");  // odo s32

inline const eBytes kCompressedDictionary = fromHex(
    "E3 14 00 6E 37 F8 "
    "78 DA 35 CA C1 0D 82 40 14 84 E1 9F 87 98 2C C5 68 11 84 12 2C C0 B0 A3 "
    "12 60 97 AC 70 A1 2A 6B B0 32 DF C5 39 CC 7C 87 01 A8 CD 20 F0 CF F7 D3 "
    "31 2D D7 17 68 D8 2F 9C A0 A9 FA EE E6 38 54 B2 4F 4E F2 DE 53 D4 63 4C "
    "8A EE A8 59 9B 0B 9E BA 17 8C B2 2E D4 A1 A2 1D E6 0D 0B 46 FB 5E E5 87 "
    "33 39 66 7E A0 4A 16 DC 00 00");

inline const eBytes kNoNames = fromHex(
    "E9 0A 00 0C 38 8E 00 00 00 00 00 00 00 00 00 00");

/// 37 ms into the next frame, for 1001 ms.
inline const eBytes kBookmark = fromHex(
    "EA 00 00 16 11 50 00 25 00 00 03 E9 00 00 00 00 50 69 74 20 C3 A4 00 00");

inline const eBytes kLogRequest = fromHex(
    "EC 00 00 E4 B1 27 00 02 "
    "00 74 00 01 00 01 00 01 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 "  // length, entry counts
    "00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 "  // shares of 10 and 5 Hz
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "  // shares of 1 Hz
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 "
    "00 84 02 00 A3 02 00 44 01 00 C6 01 "  // odo 25, rpm and clt 50, gear 25, speed 5 Hz
    "00 68 "  // an empty second profile
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 00 00");

inline const eBytes kProfileFrame = fromHex(
    "ED 01 00 1C 15 74 B1 27 00 00 00 00 "  // sequence 1
    "FF FE 1D C0 0B B8 FF 85 03 "  // tick 0: odo, rpm, clt, gear
    "0B B9 FF 86 "  // tick 10: rpm, clt
    "01 68 40 00 00 00 00");  // speed, terminator
// clang-format on

/// Gear 3, odo -123456, rpm 3000, clt -12.3, speed 36.0.
inline eBytes literalFrames(int count = 25)
{
    eBytes frame = fromHex("E8 02 00 02 00 44 00 01 00 84 00 05 03 FF FE 1D C0 0B B8 FF 85 01 68 00");
    std::vector<eBytes> frames;
    for (int index = 0; index < count; ++index) {
        frame[2] = static_cast<std::uint8_t>(index % 25);
        frames.push_back(frame);
    }
    return joined(frames);
}
