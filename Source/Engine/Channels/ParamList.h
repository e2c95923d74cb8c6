// The names of an enumeration channel's values, or of a bitfield channel's bits.
#pragma once

#include "Engine/Channels/StorageType.h"

#include <vector>

/// What a value or bit is called that its list does not name.
inline constexpr const char* kInvalidValueName = "Invalid";

/// Item colours are 0xAABBGGRR, so opaque white reads as no colour.
inline constexpr std::int32_t kNoParamColour = -1;

struct eParamItem {
    wxString id;
    wxString name;
    wxString shortName;
    int value = 0;  ///< the bit number in a bitfield
    std::int32_t colour = kNoParamColour;
};

struct eParamList {
    wxString name;
    bool exported = false;
    bool isBitfield = false;
    eStorageType baseType = eStorageType::U8;
    wxString defaultName;
    std::int32_t defaultColour = kNoParamColour;
    std::vector<eParamItem> items;

    void addItem(const wxString& id, const wxString& itemName, const wxString& shortName, int value,
                 std::int32_t colour = kNoParamColour);

    /// The first item with that value, or -1.
    [[nodiscard]] int indexOfValue(int value) const;
    [[nodiscard]] wxString valueName(int value, const wxString& fallback = kInvalidValueName) const;

    /// The value of the first item of exactly that name, or -1.
    [[nodiscard]] int valueOfName(const wxString& itemName) const;
};
