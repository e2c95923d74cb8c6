// Quantities, their units, and conversion between the units of one quantity.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

class wxXmlNode;

inline constexpr std::uint8_t kNoQuantity = 0;
inline constexpr std::uint8_t kEnumerationQuantity = 24;  ///< its "unit" is the index of a value list

struct eUnitId {
    std::uint8_t quantity = kNoQuantity;
    std::uint8_t unit = 0;

    bool operator==(const eUnitId&) const = default;
};

inline constexpr eUnitId kUnitNotFound{255, 255};

/// One unit is multiplier x 10^exponent of whatever its quantity takes as the base.
struct eUnit {
    wxString name;             ///< printed beside values
    wxString displayName;      ///< for choosers
    wxString xmlName;          ///< the key in files and device dictionaries
    bool displayOnly = false;  ///< never matches a lookup
    std::int8_t exponent = 0;
    std::uint16_t multiplier = 1;
    std::uint16_t offset = 0;

    /// What the unit reads at the quantity's true zero. Whole offsets cannot relate two units that differ in both
    /// size and zero, as Celsius and Fahrenheit do, so this takes their place when both units have it.
    std::optional<double> absoluteZero;
};

struct eQuantity {
    wxString name;
    std::vector<eUnit> units;
    std::uint8_t defaultUnit = 0;
};

/// One line of a quantity or unit chooser.
struct eUnitChoice {
    wxString label;
    int index = 0;
};

class eUnitRegistry {
public:
    /// Replaces the quantities by those of a "units" element.
    void parseXML(const wxXmlNode* units);
    void clear() { m_quantities.clear(); }

    [[nodiscard]] const std::vector<eQuantity>& quantities() const { return m_quantities; }

    /// By `xmlName`; of several, the last. No unit (0/0) for the empty text, else `kUnitNotFound`.
    [[nodiscard]] eUnitId findUnit(const wxString& text, bool caseInsensitiveFallback = false) const;

    /// Also knows the ASCII spellings that devices use, such as "m/s^2". No unit (0/0) for an unknown text.
    [[nodiscard]] eUnitId findUnitNormalised(const wxString& text) const;

    /// Nameless for no quantity and for an enumeration; named "?" for an id that the registry does not hold.
    [[nodiscard]] const eUnit& unit(eUnitId id) const;
    [[nodiscard]] wxString unitXmlName(eUnitId id) const;

    /// to = from x factor + offset. False, with 1 and 0, unless both are units of one quantity.
    bool conversionFactors(double& factor, double& offset, eUnitId from, eUnitId to) const;
    [[nodiscard]] double convert(double value, eUnitId from, eUnitId to) const;

    /// Every quantity but the enumeration.
    [[nodiscard]] std::vector<eUnitChoice> quantityChoices() const;
    [[nodiscard]] std::vector<eUnitChoice> unitChoices(int quantity, bool includeDisplayOnly) const;

private:
    void parseQuantityXML(const wxXmlNode& node);
    [[nodiscard]] const eUnit* find(eUnitId id) const;

    std::vector<eQuantity> m_quantities;
};

extern eUnitRegistry theUnitRegistry;
