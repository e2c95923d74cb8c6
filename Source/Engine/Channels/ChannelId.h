// One 32-bit value for every choice of a channel: a registry slot, one bit of a channel, a small constant, an
// alias, or nothing. Ids change whenever the registry is rebuilt; only names last.
#pragma once

#include <cstdint>

#include <wx/string.h>

class eLogChannel;

using eChannelId = std::uint32_t;

inline constexpr eChannelId kNoChannel = 0xC000;
inline constexpr eChannelId kEmptyChannel = 2;  ///< what the empty text parses to

inline constexpr eChannelId kChannelSlotMask = 0xFFF;
inline constexpr eChannelId kBitChannelFlag = 0x100000;
inline constexpr eChannelId kConstantFlag = 0x200000;
inline constexpr eChannelId kAliasFlag = 0x400000;

/// The registry's slots: device and logger channels, then math channels, then camera channels.
inline constexpr int kChannelSlotCount = 4096;
inline constexpr int kFirstMathSlot = 3584;
inline constexpr int kFirstCameraSlot = 4076;

inline constexpr int kChannelBitCount = 16;  ///< only bits 0..15 of a channel have an id
inline constexpr int kMaxChannelConstant = 16383;

[[nodiscard]] constexpr bool isBitId(eChannelId id)
{
    return (id & kBitChannelFlag) != 0;
}

[[nodiscard]] constexpr bool isConstantId(eChannelId id)
{
    return (id & kConstantFlag) != 0;
}

[[nodiscard]] constexpr bool isAliasId(eChannelId id)
{
    return (id & kAliasFlag) != 0;
}

/// The slot of a channel id or bit id.
[[nodiscard]] constexpr int channelSlot(eChannelId id)
{
    return static_cast<int>(id & kChannelSlotMask);
}

[[nodiscard]] constexpr int channelBit(eChannelId id)
{
    return static_cast<int>(id >> 16) & (kChannelBitCount - 1);
}

[[nodiscard]] constexpr int aliasIndex(eChannelId id)
{
    return static_cast<int>(id & kChannelSlotMask);
}

/// In the raw units of the channel that the constant is compared with.
[[nodiscard]] constexpr int constantValue(eChannelId id)
{
    return static_cast<int>(id & 0x3FFF) - static_cast<int>(id & 0x4000);
}

[[nodiscard]] constexpr bool isChannelBit(int bit)
{
    return bit >= 0 && bit < kChannelBitCount;
}

[[nodiscard]] constexpr eChannelId makeBitId(int slot, int bit)
{
    return kBitChannelFlag | static_cast<eChannelId>(bit << 16 | slot);
}

[[nodiscard]] constexpr eChannelId makeConstantId(int value)
{
    return kConstantFlag | (static_cast<eChannelId>(value) & 0x7FFF);
}

[[nodiscard]] constexpr eChannelId makeAliasId(int index)
{
    return kAliasFlag | static_cast<eChannelId>(kChannelSlotCount + index);
}

/// A constant, or the name of a channel or bit; aliases are not looked up. A failure gives `kNoChannel` and a
/// message for the user.
[[nodiscard]] eChannelId parseChannelText(const wxString& text, wxString& errorText);

/// `kNoChannel` unless the text is a constant in range.
[[nodiscard]] eChannelId parseConstantId(const wxString& text);

/// The first channel or bit of that name, ignoring case, in the slots from `first` up to but excluding `end`.
[[nodiscard]] eChannelId findChannelByName(const wxString& text, int first = 0, int end = kChannelSlotCount,
                                           bool allowBitNames = true, bool useShortName = false);

/// The name by which formulas and files refer to a channel, bit or constant. A device channel that the user has
/// not named is "unnamed3" or the like with `allowUnnamed`, else empty.
[[nodiscard]] wxString channelName(eChannelId id, bool useShortName = false, bool allowUnnamed = false);
[[nodiscard]] wxString channelShortName(eChannelId id, bool allowUnnamed = false);

/// Like `channelName`, but knows aliases too.
[[nodiscard]] wxString channelDisplayName(eChannelId id, bool allowUnnamed = false);

/// The caption of a channel or bit, as lists show it.
[[nodiscard]] wxString channelLongName(eChannelId id, bool allowUnnamed = false);

/// The nearest constant, limited to the range of constants.
[[nodiscard]] eChannelId physicalToConstantId(const eLogChannel& channel, float value);
[[nodiscard]] float constantIdToPhysical(const eLogChannel& channel, eChannelId id, float fallback);
