#include "UI/Keys/KeyBindings.h"

#include "Engine/Base/Notifier.h"
#include "UI/Keys/KeyDefaults.h"

#include <algorithm>

#include <wx/event.h>

eKeyBindings theKeyBindings;
eKeyBindings theKeyBindingsBackup;

namespace {

struct eKeyName {
    int key;
    const char* name;
    const char* upperName = nullptr;
};

constexpr eKeyName kKeyNames[] = {
    {WXK_END, "End", "END"},
    {WXK_HOME, "Home", "HOME"},
    {WXK_PAGEUP, "Page Up", "PGUP"},
    {WXK_PAGEDOWN, "Page Down", "PGDOWN"},
    {WXK_DELETE, "Delete", "DELETE"},
    {WXK_INSERT, "Insert", "INSERT"},
    {WXK_NUMPAD_MULTIPLY, "Mul", "MUL"},
    {WXK_NUMPAD_DIVIDE, "Div", "DIV"},
    {WXK_NUMPAD_ADD, "Add", "ADD"},
    {WXK_NUMPAD_SUBTRACT, "Sub", "SUB"},
    {WXK_NUMPAD_END, "Numpad End", "NUMPAD END"},
    {WXK_NUMPAD_HOME, "Numpad Home", "NUMPAD HOME"},
    {WXK_NUMPAD_PAGEUP, "Numpad Page Up", "NUMPAD PGUP"},
    {WXK_NUMPAD_PAGEDOWN, "Numpad Page Down", "NUMPAD PGDOWN"},
    {WXK_NUMPAD_DELETE, "Numpad Del", "NUMPAD DEL"},
    {WXK_CLEAR, "Numpad Clr", "NUMPAD CLR"},
    {WXK_NUMPAD_INSERT, "Numpad Insert", "NUMPAD INSERT"},
    {WXK_BACK, "Backspace", "BACKSPACE"},
    {WXK_ESCAPE, "Esc", "ESC"},
    {WXK_SPACE, "Space"},
    {WXK_RETURN, "Return"},
    {WXK_UP, "Up"},
    {WXK_DOWN, "Down"},
    {WXK_LEFT, "Left"},
    {WXK_RIGHT, "Right"},
    {WXK_TAB, "Tab"},
};

bool isFunctionKey(int key)
{
    return key >= WXK_F1 && key <= WXK_F12;
}

bool hasModifier(const eKeyChord& chord)
{
    return chord.ctrl || chord.alt || chord.shift;
}

wxString keyName(int key, bool upper)
{
    constexpr int kLastCharacterKey = 254;

    if (isFunctionKey(key) && (!upper || key >= WXK_F3))
        return formatText("F%d", key - WXK_F1 + 1);
    if (key >= WXK_NUMPAD0 && key <= WXK_NUMPAD9)
        return formatText(upper ? "NUMPAD%d" : "Numpad %d", key - WXK_NUMPAD0);
    for (const eKeyName& row : kKeyNames) {
        const char* name = upper ? row.upperName : row.name;
        if (row.key == key && name)
            return name;
    }
    return key >= WXK_BACK && key <= kLastCharacterKey ? wxString(wxUniChar(key)) : wxString();
}

wxString modifierText(const eKeyChord& chord)
{
    return wxString(chord.ctrl ? "Ctrl+" : "") + (chord.alt ? "Alt+" : "") + (chord.shift ? "Shift+" : "");
}

bool isAction(int action)
{
    return action >= 0 && action < kKeyActionCount;
}

}  // namespace

eKeyChord eKeyChord::of(const wxKeyEvent& event)
{
    return {event.GetKeyCode(), event.ControlDown(), event.AltDown(), event.ShiftDown()};
}

void eKeyBindings::setDefaults()
{
    for (const eKeyDefault& row : keyDefaults()) {
        const auto has = [&row](int modifier) { return (row.modifiers & modifier) != 0; };
        set(row.action, row.action < eKEY_GLOBAL_OPEN_LOG ? eKeyGroup::GraphLog : eKeyGroup::Menu, row.name,
            {row.key, has(wxMOD_CONTROL), has(wxMOD_ALT), has(wxMOD_SHIFT)});
    }
}

void eKeyBindings::set(eKey action, eKeyGroup group, const wxString& name, const eKeyChord& chord)
{
    entry(action) = {chord, action, group, name};
}

void eKeyBindings::setKeyByEnumName(const wxString& enumName, const eKeyChord& chord)
{
    for (const eKeyDefault& row : keyDefaults()) {
        if (enumName == row.enumName)
            entry(row.action).setChord(chord);
    }
}

const eKeyBinding* eKeyBindings::getKeyByName(const wxString& name) const
{
    const auto binding = std::ranges::find(m_entries, name, &eKeyBinding::name);
    return binding == m_entries.end() ? nullptr : &*binding;
}

bool eKeyBindings::matches(int action, const wxKeyEvent& event, bool ignoreCtrl, bool ignoreAlt, bool ignoreShift) const
{
    return matchesKey(action, eKeyChord::of(event), ignoreCtrl, ignoreAlt, ignoreShift);
}

bool eKeyBindings::matchesKey(int action, const eKeyChord& chord, bool ignoreCtrl, bool ignoreAlt,
                              bool ignoreShift) const
{
    // The toolkit reports every key outside Latin-1 as WXK_NONE.
    if (!isAction(action) || chord.key == WXK_NONE)
        return false;
    const eKeyChord& bound = entry(action);
    return bound.key == chord.key && (ignoreCtrl || bound.ctrl == chord.ctrl) &&
           (ignoreAlt || bound.alt == chord.alt) && (ignoreShift || bound.shift == chord.shift);
}

int eKeyBindings::find(const eKeyChord& chord, eKeyGroup group) const
{
    if (chord.key >= '0' && chord.key <= '9' && !hasModifier(chord))
        return kReserved;
    for (const eKeyBinding& binding : m_entries) {
        const bool collides = binding.group == group || binding.group == eKeyGroup::Menu || group == eKeyGroup::Menu;
        if (collides && matchesKey(binding.action, chord))
            return binding.action;
    }
    return kNotFound;
}

int eKeyBindings::findByEvent(const wxKeyEvent& event, bool menuOnly) const
{
    for (const eKeyBinding& binding : m_entries) {
        if ((!menuOnly || binding.group == eKeyGroup::Menu) && matches(binding.action, event))
            return binding.action;
    }
    return kNotFound;
}

bool eKeyBindings::isAllowed(bool isMenuGroup, const eKeyChord& chord)
{
    return !isMenuGroup || hasModifier(chord) || isFunctionKey(chord.key);
}

wxString eKeyBindings::keyText(const eKeyChord& chord)
{
    return modifierText(chord) + keyName(chord.key, false);
}

wxString eKeyBindings::keyTextUpper(int action) const
{
    return modifierText(entry(action)) + keyName(entry(action).key, true);
}

wxString eKeyBindings::keyTextUpperByName(const wxString& name) const
{
    const eKeyBinding* binding = getKeyByName(name);
    return binding ? keyTextUpper(binding->action) : "undefined";
}

void eKeyBindings::validate() const
{
    const auto report = [](const wxString& text) { theNotifier().messageBox(text, "Error", wxOK | wxICON_ERROR); };

    for (const eKeyBinding& binding : m_entries) {
        if (binding.name.empty())
            report(keyEnumName(binding.action) + " not initialized.");
    }
    for (const eKeyBinding& binding : m_entries) {
        const int first = find(binding, binding.group);
        if (first == kReserved)
            report(binding.name + " uses a forbidden shortcut \"" + keyText(binding) + "\"");
        else if (first != kNotFound && first != binding.action)
            report(keyText(binding) + "(" + binding.name + ") is already assigned to " + entry(first).name);
    }
}

wxString keyEnumName(int action)
{
    return isAction(action) ? keyDefaults()[static_cast<std::size_t>(action)].enumName : "";
}
