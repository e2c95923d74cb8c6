// The records of the device description file, log.xml, besides its units and value lists.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

struct eLogPreset {
    wxString name;
    std::vector<wxString> symbols;
};

struct eLogHeaderVariable {
    wxString name;
    bool isUnsigned = false;
    std::int16_t divider = 1;
};

struct eLogCounter {
    struct Bit {
        wxString name;
        std::uint8_t index = 0;  ///< 0..15
    };

    wxString name;
    std::vector<Bit> bits;

    /// Warns of a duplicate or an index out of range, and adds the bit all the same.
    void addBit(const wxString& bitName, int index);
};
