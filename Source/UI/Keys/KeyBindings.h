// Which keys run which action.
#pragma once

#include "UI/Keys/Keys.h"

#include <array>

#include <wx/string.h>

class wxKeyEvent;

/// A key with the modifiers that must be held.
struct eKeyChord {
    int key = 0;  ///< the toolkit's key code, upper case for letters; 0 for none
    bool ctrl = false;
    bool alt = false;
    bool shift = false;

    [[nodiscard]] static eKeyChord of(const wxKeyEvent& event);

    bool operator==(const eKeyChord&) const = default;
};

struct eKeyBinding : eKeyChord {
    eKey action = eKEY_NONE;
    eKeyGroup group = eKeyGroup::Menu;
    wxString name;  ///< as the user sees it

    [[nodiscard]] const eKeyChord& chord() const { return *this; }
    void setChord(const eKeyChord& chord) { static_cast<eKeyChord&>(*this) = chord; }
    void clear() { setChord({}); }
};

/// Starts with the defaults. An action without a key matches nothing.
class eKeyBindings {
public:
    static constexpr int kNotFound = -1;
    static constexpr int kReserved = 0xFFFF;

    eKeyBindings() { setDefaults(); }

    void setDefaults();
    void set(eKey action, eKeyGroup group, const wxString& name, const eKeyChord& chord);

    /// An unknown name changes nothing.
    void setKeyByEnumName(const wxString& enumName, const eKeyChord& chord);

    /// `action` is below `eKEY_NONE`.
    [[nodiscard]] eKeyBinding& entry(int action) { return m_entries.at(static_cast<std::size_t>(action)); }
    [[nodiscard]] const eKeyBinding& entry(int action) const { return m_entries.at(static_cast<std::size_t>(action)); }
    [[nodiscard]] const std::array<eKeyBinding, kKeyActionCount>& entries() const { return m_entries; }

    /// The first entry with that display name, or none.
    [[nodiscard]] const eKeyBinding* getKeyByName(const wxString& name) const;

    [[nodiscard]] bool matches(int action, const wxKeyEvent& event, bool ignoreCtrl = false, bool ignoreAlt = false,
                               bool ignoreShift = false) const;
    [[nodiscard]] bool matchesKey(int action, const eKeyChord& chord, bool ignoreCtrl = false, bool ignoreAlt = false,
                                  bool ignoreShift = false) const;

    /// The first action that an action of `group` would collide with on these keys, `kReserved` for a bare digit,
    /// or `kNotFound`.
    [[nodiscard]] int find(const eKeyChord& chord, eKeyGroup group) const;

    /// The first action bound to exactly the event's keys, or `kNotFound`.
    [[nodiscard]] int findByEvent(const wxKeyEvent& event, bool menuOnly) const;

    /// A menu action needs a modifier or a function key, or it would take the key from every text field.
    [[nodiscard]] static bool isAllowed(bool isMenuGroup, const eKeyChord& chord);

    /// Like "Ctrl+Shift+Page Up".
    [[nodiscard]] static wxString keyText(const eKeyChord& chord);

    /// With short, upper-case key names, like "Ctrl+Shift+PGUP".
    [[nodiscard]] wxString keyTextUpper(int action) const;

    /// "undefined" for an unknown display name.
    [[nodiscard]] wxString keyTextUpperByName(const wxString& name) const;

    /// Shows an error box for every unnamed action, reserved shortcut and collision.
    void validate() const;

private:
    std::array<eKeyBinding, kKeyActionCount> m_entries;
};

extern eKeyBindings theKeyBindings;

/// The bindings as they were when the shortcuts wizard opened.
extern eKeyBindings theKeyBindingsBackup;

/// The enumerator's name; empty for `eKEY_NONE`.
[[nodiscard]] wxString keyEnumName(int action);
