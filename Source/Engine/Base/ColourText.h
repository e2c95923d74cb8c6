// Colours in the toolkit's text forms, as the settings files hold them. The toolkit's own conversion needs a display.
#pragma once

#include "Engine/Base/Rgb.h"

#include <optional>
#include <vector>

#include <wx/string.h>

class eXmlWriter;
class wxXmlNode;

/// The colour's name if it has one, else "rgb(r, g, b)".
[[nodiscard]] wxString colourToText(eRgb colour);

/// Takes a name in any case, "rgb(r, g, b)", "rgba(r, g, b, a)", "#RGB", "#RRGGBB" and "#RRGGBBAA". Alpha is dropped.
[[nodiscard]] std::optional<eRgb> colourFromText(const wxString& text);

/// The colours of the "graphColors" child of a settings file's root. An unreadable one keeps its place, as black.
[[nodiscard]] std::vector<eRgb> readGraphColours(const wxXmlNode& root);

/// Writes them as the "graphColors" child of the element begun last.
void writeGraphColours(eXmlWriter& xml, const std::vector<eRgb>& colours);
