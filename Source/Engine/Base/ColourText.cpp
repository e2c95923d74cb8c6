#include "Engine/Base/ColourText.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Base/Xml.h"

#include <algorithm>

namespace {

struct eNamedColour {
    const char* name;
    eRgb colour;
};

/// The names and values of the toolkit's colour database, which the engine cannot ask, since it has no GUI: the
/// files that name a colour were written by the toolkit.
constexpr eNamedColour kNamedColours[] = {
    {"aquamarine", {112, 219, 147}},
    {"black", {0, 0, 0}},
    {"blue", {0, 0, 255}},
    {"blue violet", {159, 95, 159}},
    {"brown", {165, 42, 42}},
    {"cadet blue", {95, 159, 159}},
    {"coral", {255, 127, 0}},
    {"cornflower blue", {66, 66, 111}},
    {"cyan", {0, 255, 255}},
    {"dark grey", {47, 47, 47}},
    {"dark green", {47, 79, 47}},
    {"dark olive green", {79, 79, 47}},
    {"dark orchid", {153, 50, 204}},
    {"dark slate blue", {107, 35, 142}},
    {"dark slate grey", {47, 79, 79}},
    {"dark turquoise", {112, 147, 219}},
    {"dim grey", {84, 84, 84}},
    {"firebrick", {142, 35, 35}},
    {"forest green", {35, 142, 35}},
    {"gold", {204, 127, 50}},
    {"goldenrod", {219, 219, 112}},
    {"grey", {128, 128, 128}},
    {"green", {0, 255, 0}},
    {"green yellow", {147, 219, 112}},
    {"indian red", {79, 47, 47}},
    {"khaki", {159, 159, 95}},
    {"light blue", {191, 216, 216}},
    {"light grey", {192, 192, 192}},
    {"light steel blue", {143, 143, 188}},
    {"lime green", {50, 204, 50}},
    {"light magenta", {255, 119, 255}},
    {"magenta", {255, 0, 255}},
    {"maroon", {142, 35, 107}},
    {"medium aquamarine", {50, 204, 153}},
    {"medium grey", {100, 100, 100}},
    {"medium blue", {50, 50, 204}},
    {"medium forest green", {107, 142, 35}},
    {"medium goldenrod", {234, 234, 173}},
    {"medium orchid", {147, 112, 219}},
    {"medium sea green", {66, 111, 66}},
    {"medium slate blue", {127, 0, 255}},
    {"medium spring green", {127, 255, 0}},
    {"medium turquoise", {112, 219, 219}},
    {"medium violet red", {219, 112, 147}},
    {"midnight blue", {47, 47, 79}},
    {"navy", {35, 35, 142}},
    {"orange", {204, 50, 50}},
    {"orange red", {255, 0, 127}},
    {"orchid", {219, 112, 219}},
    {"pale green", {143, 188, 143}},
    {"pink", {255, 192, 203}},
    {"plum", {234, 173, 234}},
    {"purple", {176, 0, 255}},
    {"red", {255, 0, 0}},
    {"salmon", {111, 66, 66}},
    {"sea green", {35, 142, 107}},
    {"sienna", {142, 107, 35}},
    {"sky blue", {50, 153, 204}},
    {"slate blue", {0, 127, 255}},
    {"spring green", {0, 255, 127}},
    {"steel blue", {35, 107, 142}},
    {"tan", {219, 147, 112}},
    {"thistle", {216, 191, 216}},
    {"turquoise", {173, 234, 234}},
    {"violet", {79, 47, 79}},
    {"violet red", {204, 50, 153}},
    {"wheat", {216, 216, 191}},
    {"white", {255, 255, 255}},
    {"yellow", {255, 255, 0}},
    {"yellow green", {153, 204, 50}},
};

std::optional<eRgb> fromName(wxString name)
{
    name.Replace("gray", "grey");
    for (const eNamedColour& named : kNamedColours)
        if (name == named.name)
            return named.colour;
    return std::nullopt;
}

std::optional<eRgb> fromHexadecimal(const wxString& digits)
{
    const bool isShort = digits.length() == 3;
    const auto isDigit = [](wxUniChar character) { return hexDigitValue(character) >= 0; };
    if ((!isShort && digits.length() != 6 && digits.length() != 8) ||
        !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    const auto component = [&](std::size_t index) {
        return static_cast<std::uint8_t>(hexDigitValue(digits[isShort ? index : 2 * index]) * 16 +
                                         hexDigitValue(digits[isShort ? index : 2 * index + 1]));
    };
    return eRgb{component(0), component(1), component(2)};
}

/// `list` is "(r, g, b)", or the same with a fourth value.
std::optional<eRgb> fromComponents(const wxString& list, std::size_t count)
{
    if (!list.StartsWith("(") || !list.EndsWith(")"))
        return std::nullopt;
    const eArray<wxString> pieces = splitString(list.Mid(1, list.length() - 2), ',');
    if (pieces.size() != count)
        return std::nullopt;
    std::uint8_t components[3];
    for (std::size_t i = 0; i < std::size(components); ++i) {
        int value = 0;
        if (!parseInt(pieces[i], value))
            return std::nullopt;
        components[i] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    }
    return eRgb{components[0], components[1], components[2]};
}

}  // namespace

wxString colourToText(eRgb colour)
{
    for (const eNamedColour& named : kNamedColours)
        if (colour == named.colour)
            return named.name;
    return formatText("rgb(%d, %d, %d)", colour.red, colour.green, colour.blue);
}

std::optional<eRgb> colourFromText(const wxString& text)
{
    const wxString lower = text.Lower();
    wxString rest;
    if (lower.StartsWith("#", &rest))
        return fromHexadecimal(rest);
    if (lower.StartsWith("rgba", &rest))
        return fromComponents(trimmed(rest), 4);
    if (lower.StartsWith("rgb", &rest))
        return fromComponents(trimmed(rest), 3);
    return fromName(lower);
}

std::vector<eRgb> readGraphColours(const wxXmlNode& root)
{
    std::vector<eRgb> colours;
    for (const wxXmlNode* element : xmlChildren(findXmlChild(&root, "graphColors"), "color"))
        colours.push_back(colourFromText(element->GetAttribute("value")).value_or(eRgb{}));
    return colours;
}

void writeGraphColours(eXmlWriter& xml, const std::vector<eRgb>& colours)
{
    xml.begin("graphColors");
    for (const eRgb colour : colours) {
        xml.begin("color");
        xml.attribute("value", colourToText(colour));
        xml.end();
    }
    xml.end();
}
