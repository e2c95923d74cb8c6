#include "UI/Panes/PaneSettings.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"

#include <cstdlib>

namespace {

constexpr const char* kAttributePrefix = "s.";

}  // namespace

void ePaneSettings::setInt(const wxString& key, int value)
{
    setString(key, intToString(value));
}

void ePaneSettings::setBool(const wxString& key, bool value)
{
    setString(key, boolToString(value));
}

void ePaneSettings::setDouble(const wxString& key, double value, int decimals)
{
    setString(key, formatFixed(value, decimals, '.'));
}

void ePaneSettings::setTypedDouble(const wxString& key, double value, int decimals)
{
    const wxString fixed = formatFixed(value, decimals, '.');
    double read = 0;
    setString(key, parseFiniteDouble(fixed, read) && read == value ? fixed : exactDoubleToString(value));
}

void ePaneSettings::setTypedFloat(const wxString& key, float value, int decimals)
{
    const wxString fixed = formatFixed(value, decimals, '.');
    double read = 0;
    setString(key,
              parseFiniteDouble(fixed, read) && static_cast<float>(read) == value ? fixed : exactFloatToString(value));
}

wxString ePaneSettings::getString(const wxString& key, const wxString& fallback) const
{
    const auto entry = m_entries.find(key);
    return entry == m_entries.end() || entry->second.empty() ? fallback : entry->second;
}

int ePaneSettings::getInt(const wxString& key, int fallback) const
{
    const wxString text = getString(key);
    return text.empty() ? fallback : clampToInt(std::strtoll(toUtf8(text).c_str(), nullptr, 10));
}

bool ePaneSettings::getBool(const wxString& key, bool fallback) const
{
    return getInt(key, fallback ? 1 : 0) != 0;
}

double ePaneSettings::getDouble(const wxString& key, double fallback) const
{
    return stringToFiniteDouble(getString(key), fallback);
}

float ePaneSettings::getFloat(const wxString& key, float fallback) const
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(getDouble(key, fallback, -kLargest, kLargest));
}

int ePaneSettings::getInt(const wxString& key, int fallback, int minimum, int maximum) const
{
    return std::clamp(getInt(key, fallback), minimum, maximum);
}

double ePaneSettings::getDouble(const wxString& key, double fallback, double minimum, double maximum) const
{
    return std::clamp(getDouble(key, fallback), minimum, maximum);
}

eChannelRef ePaneSettings::getChannel(const wxString& key, const wxString& fallbackName) const
{
    return eChannelRef::fromName(getString(key, fallbackName));
}

void ePaneSettings::writeXmlAttributes(wxXmlNode& element) const
{
    for (const auto& [key, text] : m_entries)
        setXmlAttribute(element, kAttributePrefix + key, text);
}

ePaneSettings ePaneSettings::fromXmlAttributes(const wxXmlNode& element)
{
    ePaneSettings settings;
    for (const wxXmlAttribute* attribute = element.GetAttributes(); attribute; attribute = attribute->GetNext()) {
        wxString key;
        if (attribute->GetName().StartsWith(kAttributePrefix, &key))
            settings.setString(key, attribute->GetValue());
    }
    return settings;
}
