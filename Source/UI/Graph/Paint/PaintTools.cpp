#include "UI/Graph/Paint/PaintTools.h"

#include "Engine/Base/Saturate.h"

#include <wx/graphics.h>
#include <wx/image.h>

namespace {

/// Farther than any label is wide.
constexpr double kOffscreen = 10000;

/// Each path has a fixed cost, but the time to fill one grows faster than the number of its rectangles.
constexpr std::size_t kRectsPerPath = 48;

void useFill(wxDC& dc, const wxBrush& brush)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(brush);
}

void fillArea(wxDC& dc, const wxRect& area)
{
    if (!area.IsEmpty())
        dc.DrawRectangle(area);
}

wxBrush patternBrush(const wxColour& colour, std::string_view pattern, bool upright)
{
    const int length = static_cast<int>(pattern.size());
    wxImage image(upright ? wxSize(1, length) : wxSize(length, 1));
    image.SetRGB(wxRect(image.GetSize()), colour.Red(), colour.Green(), colour.Blue());
    image.InitAlpha();
    std::transform(pattern.begin(), pattern.end(), image.GetAlpha(),
                   [](char pixel) { return pixel == '#' ? wxALPHA_OPAQUE : wxALPHA_TRANSPARENT; });
    return wxBrush(wxBitmap(image));
}

}  // namespace

void fillRect(wxDC& dc, const wxRect& area, const wxColour& colour)
{
    useFill(dc, colour);
    fillArea(dc, area);
}

void fillRects(wxDC& dc, std::span<const ePixelRect> rects, wxPoint origin, const wxColour& colour)
{
    useFill(dc, colour);
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (!context) {
        for (const ePixelRect& rect : rects)
            fillArea(dc, {origin.x + rect.x, origin.y + rect.y, rect.width, rect.height});
        return;
    }

    for (std::size_t first = 0; first < rects.size(); first += kRectsPerPath) {
        wxGraphicsPath path = context->CreatePath();
        for (const ePixelRect& rect : rects.subspan(first, std::min(kRectsPerPath, rects.size() - first))) {
            if (rect.width > 0 && rect.height > 0)
                path.AddRectangle(origin.x + rect.x, origin.y + rect.y, rect.width, rect.height);
        }
        context->FillPath(path, wxWINDING_RULE);
    }
}

void outlineRect(wxDC& dc, const wxRect& area, const wxColour& colour)
{
    const ePixelRect sides[] = {{0, 0, area.width, 1},
                                {0, area.height - 1, area.width, 1},
                                {0, 0, 1, area.height},
                                {area.width - 1, 0, 1, area.height}};
    fillRects(dc, sides, area.GetTopLeft(), colour);
}

void drawPatternLines(wxDC& dc, std::span<const wxRect> lines, const wxColour& colour, std::string_view pattern)
{
    if (lines.empty())
        return;
    useFill(dc, patternBrush(colour, pattern, lines.front().width == 1));
    for (const wxRect& line : lines)
        fillArea(dc, line);
}

void useText(wxDC& dc, const wxFont& font, const wxColour& colour)
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(colour);
    dc.SetFont(font);
}

void drawText(wxDC& dc, const wxString& text, int x, int y)
{
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->DrawText(text, x, y);
    else
        dc.DrawText(text, x, y);
}

int nearPixel(double x, const wxRect& area)
{
    return truncateToInt(std::clamp(x, area.x - kOffscreen, area.GetRight() + kOffscreen));
}
