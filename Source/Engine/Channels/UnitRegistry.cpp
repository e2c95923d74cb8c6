#include "Engine/Channels/UnitRegistry.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"

#include <algorithm>
#include <cmath>

eUnitRegistry theUnitRegistry;

namespace {

/// Indices are one byte each, and 255 stands for "not found".
constexpr std::size_t kMaxEntries = kUnitNotFound.quantity;

struct eSpelling {
    const wchar_t* ascii;
    const wchar_t* proper;
};

constexpr eSpelling kDeviceSpellings[] = {{L"mm^3", L"mm³"}, {L"cm^3", L"cm³"}, {L"m/s^2", L"m/s²"}, {L"lambda", L"λ"}};

eUnit readUnit(const wxXmlNode& node)
{
    eUnit unit;
    unit.name = node.GetAttribute("name", "undefined unit name");
    unit.xmlName = node.GetAttribute("xmlName", unit.name);
    unit.displayName = node.GetAttribute("displayName", unit.name);
    unit.displayOnly = xmlBoolAttribute(&node, "displayOnly", false);
    unit.exponent = static_cast<std::int8_t>(xmlIntAttribute(&node, "exponent", 0));
    unit.multiplier = std::max<std::uint16_t>(static_cast<std::uint16_t>(xmlIntAttribute(&node, "multiplier", 1)), 1);
    unit.offset = static_cast<std::uint16_t>(xmlIntAttribute(&node, "offset", 0));
    if (double zero = 0.0; parseFiniteDouble(node.GetAttribute("absoluteZero"), zero))
        unit.absoluteZero = zero;
    return unit;
}

/// The units that can be looked up and whose key matches, in registry order.
template <typename Predicate>
std::vector<eUnitId> matchingUnits(const std::vector<eQuantity>& quantities, Predicate matches)
{
    std::vector<eUnitId> found;
    for (std::size_t quantity = 0; quantity < quantities.size(); ++quantity) {
        const std::vector<eUnit>& units = quantities[quantity].units;
        for (std::size_t unit = 0; unit < units.size(); ++unit) {
            if (!units[unit].displayOnly && matches(units[unit].xmlName))
                found.push_back({static_cast<std::uint8_t>(quantity), static_cast<std::uint8_t>(unit)});
        }
    }
    return found;
}

}  // namespace

void eUnitRegistry::parseXML(const wxXmlNode* units)
{
    clear();
    for (const wxXmlNode* node : xmlChildren(units, "quantity")) {
        if (m_quantities.size() < kMaxEntries)
            parseQuantityXML(*node);
    }
}

void eUnitRegistry::parseQuantityXML(const wxXmlNode& node)
{
    eQuantity quantity;
    quantity.name = node.GetAttribute("name", "undefined quantity name");
    for (const wxXmlNode* unitNode : xmlChildren(&node, "unit")) {
        if (quantity.units.size() == kMaxEntries)
            break;
        eUnit unit = readUnit(*unitNode);
        if (xmlBoolAttribute(unitNode, "default", false))
            quantity.defaultUnit = static_cast<std::uint8_t>(quantity.units.size());
        if (!unit.displayOnly && !unit.xmlName.empty() && findUnit(unit.xmlName) != kUnitNotFound)
            showWarning("Duplicate unit xmlName='%ls'.", unit.xmlName);
        quantity.units.push_back(std::move(unit));
    }
    m_quantities.push_back(std::move(quantity));
}

eUnitId eUnitRegistry::findUnit(const wxString& text, bool caseInsensitiveFallback) const
{
    if (text.empty())
        return {};
    const auto exact = matchingUnits(m_quantities, [&](const wxString& key) { return key == text; });
    if (!exact.empty())
        return exact.back();
    if (!caseInsensitiveFallback)
        return kUnitNotFound;
    const auto loose = matchingUnits(m_quantities, [&](const wxString& key) { return equalsIgnoringCase(key, text); });
    return loose.empty() ? kUnitNotFound : loose.front();
}

eUnitId eUnitRegistry::findUnitNormalised(const wxString& text) const
{
    wxString key = text;
    for (const eSpelling& spelling : kDeviceSpellings) {
        if (text == spelling.ascii)
            key = spelling.proper;
    }
    const eUnitId id = findUnit(key);
    return id == kUnitNotFound ? eUnitId{} : id;
}

const eUnit* eUnitRegistry::find(eUnitId id) const
{
    if (id.quantity >= m_quantities.size())
        return nullptr;
    const std::vector<eUnit>& units = m_quantities[id.quantity].units;
    return id.unit < units.size() ? &units[id.unit] : nullptr;
}

const eUnit& eUnitRegistry::unit(eUnitId id) const
{
    static const eUnit nameless;
    static const eUnit unknown{.name = "?"};
    if (id.quantity == kNoQuantity || (id.quantity == kEnumerationQuantity && id.quantity < m_quantities.size()))
        return nameless;
    const eUnit* found = find(id);
    return found ? *found : unknown;
}

wxString eUnitRegistry::unitXmlName(eUnitId id) const
{
    const eUnit* found = id.quantity == kNoQuantity ? nullptr : find(id);
    return found ? found->xmlName : wxString();
}

bool eUnitRegistry::conversionFactors(double& factor, double& offset, eUnitId from, eUnitId to) const
{
    factor = 1.0;
    offset = 0.0;
    const eUnit* source = find(from);
    const eUnit* target = find(to);
    if (!source || !target || from.quantity != to.quantity)
        return false;

    // One division of two exact products, so that round factors come out round.
    const int exponent = source->exponent - target->exponent;
    factor = source->multiplier * std::pow(10.0, std::max(exponent, 0)) /
             (target->multiplier * std::pow(10.0, std::max(-exponent, 0)));
    if (source->absoluteZero && target->absoluteZero)
        offset = *target->absoluteZero - *source->absoluteZero * factor;
    else
        offset = source->offset - target->offset;
    return true;
}

double eUnitRegistry::convert(double value, eUnitId from, eUnitId to) const
{
    double factor = 1.0;
    double offset = 0.0;
    return conversionFactors(factor, offset, from, to) ? value * factor + offset : value;
}

std::vector<eUnitChoice> eUnitRegistry::quantityChoices() const
{
    std::vector<eUnitChoice> choices;
    for (int index = 0; index < std::ssize(m_quantities); ++index) {
        if (index != kEnumerationQuantity)
            choices.push_back({m_quantities[index].name, index});
    }
    return choices;
}

std::vector<eUnitChoice> eUnitRegistry::unitChoices(int quantity, bool includeDisplayOnly) const
{
    std::vector<eUnitChoice> choices;
    if (quantity < 0 || quantity >= std::ssize(m_quantities) || quantity == kEnumerationQuantity)
        return choices;
    const std::vector<eUnit>& units = m_quantities[quantity].units;
    for (int index = 0; index < std::ssize(units); ++index) {
        if (includeDisplayOnly || !units[index].displayOnly)
            choices.push_back({units[index].displayName, index});
    }
    return choices;
}
