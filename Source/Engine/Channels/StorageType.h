// How a channel's raw samples are stored, and how many registry slots that takes.
#pragma once

#include <array>
#include <cstdint>

#include <wx/string.h>

/// The values are the codes that devices use. Any other code behaves like `None`.
enum class eStorageType : std::uint8_t { U8, S8, U16, S16, U32, S32, U8x16, Bool, None = 255 };

/// In the order of the registry's slot blocks.
enum class eStorageClass : std::uint8_t { Bits8, Array, Bits32, Bits16 };

inline constexpr int kStorageClassCount = 4;
inline constexpr int kArraySampleBytes = 16;

struct eRawLimits {
    std::int64_t min = 0;
    std::int64_t max = 0;
};

[[nodiscard]] constexpr int storageBytes(eStorageType type)
{
    constexpr std::array kBytes{1, 1, 2, 2, 4, 4, kArraySampleBytes, 1};
    const auto code = static_cast<std::size_t>(type);
    return code < kBytes.size() ? kBytes[code] : 0;
}

[[nodiscard]] constexpr bool isSignedStorage(eStorageType type)
{
    return type == eStorageType::S8 || type == eStorageType::S16 || type == eStorageType::S32;
}

[[nodiscard]] constexpr eStorageClass storageClassOf(eStorageType type)
{
    switch (storageBytes(type)) {
    case 2: return eStorageClass::Bits16;
    case 4: return eStorageClass::Bits32;
    case kArraySampleBytes: return eStorageClass::Array;
    default: return eStorageClass::Bits8;
    }
}

/// A slot stands for one byte of a device's frame in the 8-bit block, and for two bytes in the others.
[[nodiscard]] constexpr int slotsPerElement(eStorageClass storageClass)
{
    constexpr std::array<int, kStorageClassCount> kSlots{1, 8, 2, 1};
    return kSlots[static_cast<std::size_t>(storageClass)];
}

/// "u8", "s8", "u16", "s16", "u32", "s32", "u8x16" or "bool", in exactly this spelling; else `None`.
[[nodiscard]] eStorageType storageTypeFromText(const wxString& text);

/// The smallest and largest raw value (of one byte, for an array); 0 and 0 for `None`.
[[nodiscard]] eRawLimits storageLimits(eStorageType type);
