// What config.xml holds for the parts of the program that have no window: the options, the graph palette, the
// favourite panes and the recent projects. The window's own settings are read beside them (eAppSettings).
#pragma once

#include "Engine/Base/Numbers.h"

#include <wx/xml/xml.h>

/// False for none, and for a file of more favourite panes than `kMaxFavouritePanes`, which is not read: it is set
/// aside as one that could not be read before it is written over.
[[nodiscard]] bool isReadableConfigFile(const wxXmlNode* root);

/// Reads the file's root into `theOptions`, `theGraphPalette`, `theFavouritePanes` and `theRecentProjects`.
void readConfigFile(const wxXmlNode& root);

/// Leaves `target` alone unless the attribute is a decimal integer.
template <typename Value>
bool readConfigSetting(const wxXmlNode& element, const wxString& name, Value& target)
{
    int value = 0;
    if (!parseInt(element.GetAttribute(name), value))
        return false;
    target = static_cast<Value>(value);
    return true;
}
