// Writes what a device sends to describe itself: its dictionary (EB, E3), the names its user gave to channels (E9)
// and their units and value lists (EE). It shares no code with the reader, so that the two check each other.
#pragma once

#include "Engine/Base/Bytes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// In the order of the dictionary's type codes.
enum class eSpecType { U8, S8, U16, S16, Bool, U32, S32, U8x16 };

/// Texts are written byte for byte: UTF-8 from version 20, ISO 8859-1 before.
struct eChannelSpec {
    std::string name{};
    eSpecType type = eSpecType::U16;  ///< not used by an enumeration or struct channel
    std::string unit{};
    std::uint32_t div = 1;  ///< value = raw * mult / div + ofs
    int mult = 1;
    int ofs = 0;
    std::optional<std::int64_t> min{};  ///< raw from version 20, physical before
    std::optional<std::int64_t> max{};
    std::string friendlyName{};  ///< in a linked channel, written as its link text
    std::string enumName{};      ///< takes this enumeration's values and type
    std::string structName{};    ///< stands for the fields of this struct
    std::optional<int> count{};  ///< an array; its name should hold a "$"
    std::optional<int> link{};   ///< the first of its user-channel names
    std::string suffix{};        ///< of a linked channel
    bool deviceScaled = false;   ///< has cookies in the extended packet
    bool hexadecimal = false;
};

struct eEnumSpec {
    std::string name{};
    eSpecType type = eSpecType::U8;
    std::vector<std::pair<int, std::string>> values{};  ///< bit numbers in a bit field
    bool isBitfield = false;
};

/// From version 20.
struct eStructSpec {
    std::string name{};
    std::vector<eChannelSpec> fields{};
};

struct eGroupSpec {
    std::string name{};
    std::string prefix{};
    std::vector<eChannelSpec> channels{};
};

/// The unnamed group of the bools "zero", "one", "undefined" and "deleted", with which every device begins.
[[nodiscard]] eGroupSpec standardGroup();

struct eDeviceSpec {
    std::vector<eGroupSpec> groups{standardGroup()};
    std::vector<eEnumSpec> enums{};
    std::vector<eStructSpec> structs{};
    std::vector<std::string> extraUnits{};  ///< for user channels; the channels' own units are collected
    int version = 20;
    bool compressed = false;
    bool fixed512Split = false;  ///< old firmware; only moves the ids, and must agree with the file's header
};

/// The standard group, then `groups`.
[[nodiscard]] eDeviceSpec deviceWith(const std::vector<eGroupSpec>& groups);

/// One channel as data frames address it.
struct ePacketChannel {
    std::string name{};  ///< with its prefix; "$" replaced by the element's number from 1; "oil/temp" for a field
    int id = 0;
    int sampleBytes = 0;  ///< 1, 2, 4 or 16
    int idCount = 0;      ///< 1, 1, 2 or 8
    eChannelSpec spec{};  ///< with the type of its enumeration
};

/// Every channel and array element, in the order of their ids.
[[nodiscard]] std::vector<ePacketChannel> packetChannels(const eDeviceSpec& device);

/// Throws when the device has no such channel.
[[nodiscard]] int packetId(const eDeviceSpec& device, std::string_view name);

/// The position of a unit in the dictionary's list, which starts with the empty one. Throws for an unknown unit.
[[nodiscard]] int unitIndex(const eDeviceSpec& device, std::string_view unit);
[[nodiscard]] int unitCount(const eDeviceSpec& device);

/// The E3 form of a plain dictionary, not yet sealed.
[[nodiscard]] eBytes compressedDictionary(const eBytes& plain);

/// Fills in the size and checksum of a sized packet's head and pads it to a multiple of 8 bytes. All packets
/// below come sealed, ready for a file.
[[nodiscard]] eBytes sealedPacket(eBytes packet);

/// The EB packet, or the E3 packet of a `compressed` device.
[[nodiscard]] eBytes dictionaryPacket(const eDeviceSpec& device);

/// The E9 packet up to version 21: name i belongs to link i, and an empty one leaves the channel unused.
[[nodiscard]] eBytes userNamesPacket(const std::vector<std::string>& names, int version = 10);

struct eUserScalingSpec {
    eSpecType type = eSpecType::U16;
    std::string unit{};
    float multiplier = 1;
    float offset = 0;
};

struct eUserChannelSpec {
    std::string name{};
    std::vector<eUserScalingSpec> scalings{};  ///< one, or one for each field of the struct
    std::string structName{};
};

/// The E9 packet of version 22, for the unified channels of device type 3.
[[nodiscard]] eBytes unifiedNamesPacket(const eDeviceSpec& device, const std::vector<eUserChannelSpec>& channels);

/// The group of device type 3 that holds so many 8-, 16- and 32-bit unified channels.
[[nodiscard]] eGroupSpec unifiedGroup(int count8, int count16, int count32);

struct eCookieSpec {
    int decimals = 0;
    std::string unit{};
    std::optional<int> list{};  ///< in place of a unit: a position among the packet's value lists
};

struct eListItemSpec {
    int value = 0;
    std::string text{};
    std::optional<int> rgb565{};
};

struct eValueListSpec {
    eListItemSpec defaultItem{};  ///< its value, 0..3, starts the implicit numbering
    std::vector<eListItemSpec> items{};
    bool isBitfield = false;
};

/// The EE packet. It wants one cookie for each element of each `deviceScaled` channel.
[[nodiscard]] eBytes extendedPacket(const eDeviceSpec& device, const std::vector<eCookieSpec>& cookies,
                                    const std::vector<eValueListSpec>& lists = {});
