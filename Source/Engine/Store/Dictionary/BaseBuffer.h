// A device's channel dictionary in memory: the one a log carries, or the union of those of all loaded logs.
#pragma once

#include "Engine/Channels/StorageType.h"
#include "Engine/Store/Dictionary/PacketIds.h"

#include <span>
#include <vector>

#include <wx/string.h>

/// The dictionary's type codes. Their order is not that of the descriptors' storage types.
enum class eDictType : std::uint8_t { U8, S8, U16, S16, Bool, U32, S32, U8x16, Enum, Struct };

/// `None` for an enumeration or a struct.
[[nodiscard]] eStorageType storageTypeOf(eDictType type);

/// The packet ids that one element takes.
[[nodiscard]] int slotWidth(eDictType type);

/// An absent link, enumeration or struct, or an id that is not assigned yet.
constexpr int kNoDictIndex = -1;

struct eDictEnumValue {
    wxString text;
    int value = 0;  ///< the bit number in a bit field
};

struct eDictEnum {
    wxString name;
    eDictType type = eDictType::U8;
    bool isBitfield = false;
    std::vector<eDictEnumValue> values;

    [[nodiscard]] bool hasSameType(const eDictEnum& other) const
    {
        return type == other.type && isBitfield == other.isBitfield;
    }
};

/// A run of user-channel records, shared by the entries that describe the same inputs or outputs.
struct eDictLink {
    wxString name;  ///< the entries' name up to and including its first "$"
    int startName = 0;
    int nameCount = 0;

    bool operator==(const eDictLink&) const = default;
};

/// A run of entries. The groups' runs follow each other without gaps.
struct eDictGroup {
    int start = 0;
    int count = 0;
    int prefixIndex = 0;
    wxString name;
};

/// One channel, or an array of channels. Its value is raw * mult / div + ofs.
struct eDictEntry {
    eDictType type = eDictType::U8;
    bool isArray = false;
    bool deviceScaled = false;  ///< its user-channel records hold its scaling
    bool hasFriendlyName = false;
    int unit = 0;  ///< none in a dictionary without units
    std::uint32_t div = 1;
    int mult = 1;
    int ofs = 0;
    std::int64_t min = 0;  ///< raw
    std::int64_t max = 0;
    int link = kNoDictIndex;  ///< its first user-channel record
    int linkIndex = kNoDictIndex;
    int format = 0;
    int count = 1;
    int enumIndex = kNoDictIndex;
    int structIndex = kNoDictIndex;
    int ch = kNoDictIndex;  ///< its first packet id; in the merged dictionary, its first slot
    wxString name;          ///< without the group's prefix
    wxString suffix;
    wxString friendlyName;
    wxString linkText;

    [[nodiscard]] bool isLinked() const { return link != kNoDictIndex; }
};

/// The parser guarantees that every index in here lies inside its list, and that no entry is a struct.
struct eBaseBuffer {
    std::vector<wxString> units;
    std::vector<wxString> prefixes;
    std::vector<eDictEnum> enums;
    std::vector<eDictLink> links;
    std::vector<eDictGroup> groups;
    std::vector<eDictEntry> entries;
    std::vector<std::vector<eDictEntry>> structFields;
    int names = 0;                       ///< the user-channel records that the links address
    std::array<int, 3> unifiedCounts{};  ///< elements of the unified 8-, 16- and 32-bit arrays
    int version = 0;
    bool version20 = false;
    eIdBlocks idBlocks;

    void clear() { *this = {}; }

    [[nodiscard]] const wxString& prefixOf(const eDictGroup& group) const { return prefixes[group.prefixIndex]; }
    [[nodiscard]] wxString unitText(int index) const
    {
        return index >= 0 && index < std::ssize(units) ? units[index] : wxString();
    }
    [[nodiscard]] std::span<const eDictEntry> entriesOf(const eDictGroup& group) const;

    /// The type of the entry's samples, which for an enumeration entry is its enumeration's.
    [[nodiscard]] eDictType entryType(const eDictEntry& entry) const;

    [[nodiscard]] const eDictGroup* findGroup(const wxString& name, const wxString& prefix) const;
    [[nodiscard]] const eDictEntry* findEntryInGroup(const eDictGroup& group, const wxString& name) const;

    /// The entry of the group that has the name and the type of `other`, an entry of `otherDictionary`.
    [[nodiscard]] const eDictEntry* findMatchingEntry(const eDictGroup& group, const eDictEntry& other,
                                                      const eBaseBuffer& otherDictionary) const;

    /// Sets `idBlocks` and each entry's `ch`. Old firmware starts its two-byte ids at 512, however few come before.
    void computeIndices(bool fixed512Split);

    /// Lays the entries out anew and returns where those that had a slot went. The layout must fit the id space.
    [[nodiscard]] eIdRemap computeUnassignedIndices();

    /// The blocks that the entries need, which may end beyond the id space.
    [[nodiscard]] eIdBlocks neededIdBlocks(bool fixed512Split) const;
};
