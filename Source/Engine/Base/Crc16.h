// The checksum of device packets and dictionaries: CRC-16 with the reflected polynomial 0xA001.
#pragma once

#include "Engine/Base/Bytes.h"

/// Continues `crc` over the block.
[[nodiscard]] std::uint16_t crc16Update(eByteSpan block, std::uint16_t crc);

/// Continues `crc` over the bytes of a number, most significant first.
[[nodiscard]] std::uint16_t crc16Update32(std::uint32_t value, std::uint16_t crc);
[[nodiscard]] std::uint16_t crc16Update64(std::uint64_t value, std::uint16_t crc);

[[nodiscard]] inline std::uint16_t crc16(eByteSpan block)
{
    return crc16Update(block, 0xFFFF);
}
