#include "Engine/Base/Crc16.h"

#include <array>

namespace {

constexpr std::size_t kStride = 8;

// Row n holds the effect of a byte that is followed by n more. Every packet of a log is checked, and eight
// independent lookups are several times faster than a chain of eight.
constexpr auto kTables = [] {
    std::array<std::array<std::uint16_t, 256>, kStride> tables{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned crc = byte;
        for (auto& row : tables) {
            for (int bit = 0; bit < 8; ++bit)
                crc = crc & 1 ? crc >> 1 ^ 0xA001 : crc >> 1;
            row[byte] = static_cast<std::uint16_t>(crc);
        }
    }
    return tables;
}();

std::uint16_t addByte(std::uint16_t crc, std::uint8_t byte)
{
    return crc >> 8 ^ kTables[0][(crc ^ byte) & 0xFF];
}

}  // namespace

std::uint16_t crc16Update(eByteSpan block, std::uint16_t crc)
{
    for (; block.size() >= kStride; block = block.subspan(kStride)) {
        crc = kTables[7][block[0] ^ (crc & 0xFF)] ^ kTables[6][block[1] ^ crc >> 8] ^ kTables[5][block[2]] ^
              kTables[4][block[3]] ^ kTables[3][block[4]] ^ kTables[2][block[5]] ^ kTables[1][block[6]] ^
              kTables[0][block[7]];
    }
    for (const std::uint8_t byte : block)
        crc = addByte(crc, byte);
    return crc;
}

std::uint16_t crc16Update32(std::uint32_t value, std::uint16_t crc)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        crc = addByte(crc, static_cast<std::uint8_t>(value >> shift));
    return crc;
}

std::uint16_t crc16Update64(std::uint64_t value, std::uint16_t crc)
{
    return crc16Update32(static_cast<std::uint32_t>(value), crc16Update32(value >> 32, crc));
}
