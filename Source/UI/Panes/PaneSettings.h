// What a pane remembers, as texts by key. The layout file and the favourites store it.
#pragma once

#include "Engine/Store/ChannelRef.h"

#include <map>

#include <wx/string.h>

class wxXmlNode;

/// Divides the parts of a setting that holds a list.
inline constexpr char kPaneTextSeparator = '|';

/// No getter fails: a missing key or an empty text gives the fallback.
class ePaneSettings {
public:
    using Entries = std::map<wxString, wxString>;

    ePaneSettings() = default;
    explicit ePaneSettings(Entries entries) : m_entries(std::move(entries)) {}

    void setString(const wxString& key, const wxString& text) { m_entries[key] = text; }
    void setInt(const wxString& key, int value);
    void setBool(const wxString& key, bool value);
    void setDouble(const wxString& key, double value, int decimals);
    void setFloat(const wxString& key, float value, int decimals) { setDouble(key, value, decimals); }
    /// For a value that the user gave: with `decimals`, as layouts have always held it, unless those would give
    /// another value back, as two decimals would a table's step of 0.025; then in the shortest text that gives it.
    void setTypedDouble(const wxString& key, double value, int decimals);
    /// The same for a value that is read back as a float.
    void setTypedFloat(const wxString& key, float value, int decimals);
    void setChannel(const wxString& key, const eChannelRef& channel) { setString(key, channel.name); }
    /// For a setting that a pane leaves out in some states: a value saved earlier must not stand for the present one.
    void remove(const wxString& key) { m_entries.erase(key); }

    template <typename Enum>
    void setEnum(const wxString& key, Enum value)
    {
        setInt(key, static_cast<int>(value));
    }

    [[nodiscard]] wxString getString(const wxString& key, const wxString& fallback = {}) const;

    /// Reads as far as the text is a decimal number; 0 when it has no digits.
    [[nodiscard]] int getInt(const wxString& key, int fallback) const;
    [[nodiscard]] bool getBool(const wxString& key, bool fallback) const;

    /// The fallback unless the whole text is a finite number.
    [[nodiscard]] double getDouble(const wxString& key, double fallback) const;
    [[nodiscard]] float getFloat(const wxString& key, float fallback) const;

    /// Clamped: a file may hold anything.
    [[nodiscard]] int getInt(const wxString& key, int fallback, int minimum, int maximum) const;
    [[nodiscard]] double getDouble(const wxString& key, double fallback, double minimum, double maximum) const;

    /// For enumerators that count from 0 to `last`; any other number gives the fallback.
    template <typename Enum>
    [[nodiscard]] Enum getEnum(const wxString& key, Enum fallback, Enum last) const
    {
        const int value = getInt(key, static_cast<int>(fallback));
        return value >= 0 && value <= static_cast<int>(last) ? static_cast<Enum>(value) : fallback;
    }

    /// Resolved as far as it can be; the name is kept for a later log.
    [[nodiscard]] eChannelRef getChannel(const wxString& key, const wxString& fallbackName = {}) const;

    /// One attribute for each entry, in key order, named "s." and the key.
    void writeXmlAttributes(wxXmlNode& element) const;
    [[nodiscard]] static ePaneSettings fromXmlAttributes(const wxXmlNode& element);

    [[nodiscard]] const Entries& entries() const { return m_entries; }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    bool operator==(const ePaneSettings&) const = default;

private:
    Entries m_entries;
};

/// A request for a pane. An empty type asks for none.
struct ePaneSpec {
    wxString type;
    ePaneSettings settings;

    bool operator==(const ePaneSpec&) const = default;
};
