#include "UI/Keys/MenuItems.h"

#include "UI/Icons/IconRegistry.h"
#include "UI/Keys/KeyBindings.h"
#include "UI/Theme/Colours.h"

#include <utility>

#include <wx/accel.h>
#include <wx/control.h>
#include <wx/menu.h>

namespace {

bool canBeAccelerator(const eKeyChord& chord, const wxString& text)
{
    const bool isKeypad = chord.key >= WXK_NUMPAD_SPACE && chord.key <= WXK_NUMPAD_DIVIDE;
    const bool isArrow = chord.key >= WXK_LEFT && chord.key <= WXK_DOWN;
    if (chord.key == WXK_TAB || isKeypad || (isArrow && !chord.ctrl && !chord.alt))
        return false;
    wxAcceleratorEntry entry;
    return entry.FromString(text) && entry.GetKeyCode() == chord.key;
}

/// The desktop draws menus dark in both schemes.
wxBitmap menuBitmap(const wxString& name)
{
    const bool wasDark = std::exchange(theDarkModeOn, true);
    const wxBitmap& bitmap = theIconRegistry.getBitmap(name);
    theDarkModeOn = wasDark;
    return bitmap;
}

}  // namespace

wxString labelWithKeyText(const wxString& label, const wxString& keys)
{
    return label + "   (" + wxControl::EscapeMnemonics(keys) + ")";
}

wxString labelWithShortcut(const wxString& label, eKey action)
{
    if (action == eKEY_NONE || theKeyBindings.entry(action).key == 0)
        return label;
    const eKeyChord& chord = theKeyBindings.entry(action).chord();
    const wxString keys = eKeyBindings::keyText(chord);
    return canBeAccelerator(chord, keys) ? label + "\t" + keys : labelWithKeyText(label, keys);
}

wxMenuItem* appendMenuItem(wxMenu& menu, int id, const wxString& label, const wxString& iconName, eKey action,
                           bool checkable)
{
    auto* item =
        new wxMenuItem(&menu, id, labelWithShortcut(label, action), {}, checkable ? wxITEM_CHECK : wxITEM_NORMAL);
    if (!checkable && !iconName.empty())
        item->SetBitmap(menuBitmap(iconName));
    return menu.Append(item);
}
