#include "UI/Graph/Paint/GraphResources.h"

#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"

#include <map>

#include <wx/dcmemory.h>
#include <wx/settings.h>

namespace {

constexpr int kScalePoints = 9;
constexpr int kLegendPoints = 10;

constexpr unsigned char kShadeAlpha = 200;
// The legend's panel and the shade of excluded ranges. The dark scheme's greys would lay dark boxes on the light
// scheme's plot, under black names: that scheme shades lightly.
constexpr eSchemeColour kLegendShade{{48, 48, 48}, {238, 238, 238}};
constexpr eSchemeColour kExcludedShade{{16, 16, 16}, {160, 160, 160}};

/// Holds no object of the toolkit, because it outlives it.
struct eResources {
    wxString baseFont;  ///< the native description; empty for the system's
    int rowHeight = 0;
    int scaleLineHeight = 0;
    int measuredDpi = 0;
};

eResources theResources;

/// One font for each size, so that a font stands for its measures. Never destroyed, because the toolkit goes first.
std::map<int, wxFont>& theFonts()
{
    static auto* fonts = new std::map<int, wxFont>;
    return *fonts;
}

wxFont fontOfSize(int points)
{
    if (const auto found = theFonts().find(points); found != theFonts().end())
        return found->second;
    wxFont font = theResources.baseFont.empty() ? wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)
                                                : wxFont(theResources.baseFont);
    font.SetPointSize(points);
    return theFonts().emplace(points, font).first->second;
}

void measureLines()
{
    if (theResources.measuredDpi != theScreenDpi.y) {
        wxBitmap bitmap(1, 1);
        wxMemoryDC dc(bitmap);
        dc.SetFont(graphLegendFont());
        theResources.rowHeight = std::max(dc.GetCharHeight(), 1);
        dc.SetFont(graphScaleFont());
        theResources.scaleLineHeight = std::max(dc.GetCharHeight(), 1);
        theResources.measuredDpi = theScreenDpi.y;
    }
}

}  // namespace

void initGraphLogResources(const wxFont& baseFont)
{
    theResources = {.baseFont = baseFont.GetNativeFontInfoDesc()};
    theFonts().clear();
}

wxFont graphScaleFont()
{
    return fontOfSize(kScalePoints);
}

wxFont graphLegendFont()
{
    return fontOfSize(kLegendPoints);
}

int legendRowHeight()
{
    measureLines();
    return theResources.rowHeight;
}

int scaleLineHeight()
{
    measureLines();
    return theResources.scaleLineHeight;
}

void drawMarkerBitmap(wxDC& dc, const wxRect& area, bool darker)
{
    const eRgb shade = (darker ? kExcludedShade : kLegendShade).rgb();
    fillRect(dc, area, wxColour(shade.red, shade.green, shade.blue, kShadeAlpha));
}
