// The records of the device description file, log.xml, besides its units and value lists.
#pragma once

#include <cstdint>
#include <unordered_set>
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

/// Whether an entry of a list repeats the name or the value of one before it, in time that does not grow with the list:
/// a list of thousands of entries, compared each with every one before, took minutes and gave a warning for each pair.
class eEntryRepeats {
public:
    enum class eRepeat { None, Name, Value };

    /// What the entry repeats, its name before its value; it is then among those before the next.
    eRepeat add(const wxString& name, int value)
    {
        const bool isNameTaken = !m_names.insert(name).second;
        const bool isValueTaken = !m_values.insert(value).second;
        if (isNameTaken)
            return eRepeat::Name;
        return isValueTaken ? eRepeat::Value : eRepeat::None;
    }

private:
    std::unordered_set<wxString> m_names;
    std::unordered_set<int> m_values;
};

struct eLogCounter {
    struct Bit {
        wxString name;
        std::uint8_t index = 0;  ///< 0..15
    };

    wxString name;
    std::vector<Bit> bits;

    /// Warns of a duplicate of a bit among `earlier`, which must hold those of this counter, or of an index out of
    /// range, and adds the bit all the same.
    void addBit(const wxString& bitName, int index, eEntryRepeats& earlier);
};
