#include "UI/Graph/Paint/PaintTools.h"

#include "Engine/Base/Saturate.h"
#include "UI/Theme/DirectFill.h"
#include "UI/Theme/Scale.h"

#include <map>
#include <vector>

#include <wx/graphics.h>
#include <wx/image.h>

namespace {

/// Farther than any label is wide.
constexpr double kOffscreen = 10000;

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

/// Lines of one pattern that lie side by side as one wider line: their dashes are the same.
std::vector<wxRect> besideEachOther(std::span<const wxRect> lines, bool upright)
{
    // Along the lines and across them.
    const auto along = [upright](const wxRect& line) {
        return upright ? std::pair(line.y, line.height) : std::pair(line.x, line.width);
    };
    const auto across = [upright](wxRect& line) -> std::pair<int&, int&> {
        return upright ? std::pair<int&, int&>(line.x, line.width) : std::pair<int&, int&>(line.y, line.height);
    };
    std::vector<wxRect> sorted(lines.begin(), lines.end());
    std::ranges::sort(sorted, [&](wxRect a, wxRect b) {
        return std::pair(along(a), across(a).first) < std::pair(along(b), across(b).first);
    });
    std::vector<wxRect> result;
    for (wxRect line : sorted) {
        if (!result.empty() && along(result.back()) == along(line)) {
            auto [start, size] = across(result.back());
            if (const auto [lineStart, lineSize] = across(line); lineStart <= start + size) {
                size = std::max(size, lineStart + lineSize - start);
                continue;
            }
        }
        result.push_back(line);
    }
    return result;
}

}  // namespace

void fillRect(wxDC& dc, const wxRect& area, const wxColour& colour)
{
    useFill(dc, colour);
    fillArea(dc, area);
}

void fillRects(wxDC& dc, std::span<const ePixelRect> rects, wxPoint origin, const wxColour& colour)
{
    const auto placed = [origin](const ePixelRect& rect) {
        return wxRect(origin.x + rect.x, origin.y + rect.y, rect.width, rect.height);
    };
    if (eDirectFill pixels(dc, toRgb(colour)); pixels.isAvailable()) {
        std::vector<wxRect> areas;
        areas.reserve(rects.size());
        std::ranges::transform(rects, std::back_inserter(areas), placed);
        pixels.fillAll(areas);
        return;
    }
    useFill(dc, colour);
    for (const ePixelRect& rect : rects)
        fillArea(dc, placed(rect));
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
    if (lines.empty() || pattern.empty())
        return;
    const bool upright = lines.front().width == 1;
    if (eDirectFill pixels(dc, toRgb(colour)); pixels.isAvailable()) {
        // The pattern starts again at every multiple of its length, as a brush's does.
        const int period = static_cast<int>(pattern.size());
        std::vector<wxRect> dashes;
        for (const wxRect& line : besideEachOther(lines, upright)) {
            const int start = upright ? line.y : line.x;
            const int length = upright ? line.height : line.width;
            for (int offset = 0; offset < length;) {
                const int phase = ((start + offset) % period + period) % period;
                int run = 0;
                while (offset + run < length && pattern[(phase + run) % period] == '#')
                    ++run;
                if (run > 0) {
                    dashes.push_back(upright ? wxRect(line.x, start + offset, line.width, run)
                                             : wxRect(start + offset, line.y, run, line.height));
                }
                offset += std::max(run, 1);
            }
        }
        pixels.fillAll(dashes);
        return;
    }
    useFill(dc, patternBrush(colour, pattern, upright));
    for (const wxRect& line : lines)
        fillArea(dc, line);
}

void useText(wxDC& dc, const wxFont& font, const wxColour& colour)
{
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(colour);
    dc.SetFont(font);
}

namespace {

/// Fonts are shared values: the one behind a font stands for it, and a copy kept here keeps it from being reused. The
/// screen's resolution turns points into pixels.
struct eExtentCache {
    static constexpr std::size_t kMostTexts = 8192;
    static constexpr std::size_t kMostFonts = 64;

    std::vector<wxFont> fonts;
    std::map<std::tuple<const wxRefCounter*, int, double, wxString>, wxSize> extents;

    wxSize extentOf(const wxDC& dc, const wxString& text)
    {
        const wxFont& font = dc.GetFont();
        const std::tuple key{font.GetRefData(), theScreenDpi.y, dc.GetContentScaleFactor(), text};
        if (const auto found = extents.find(key); found != extents.end())
            return found->second;
        if (extents.size() >= kMostTexts || fonts.size() >= kMostFonts) {
            extents.clear();
            fonts.clear();
        }
        if (std::ranges::none_of(fonts, [&](const wxFont& kept) { return kept.GetRefData() == font.GetRefData(); }))
            fonts.push_back(font);
        return extents.emplace(key, dc.GetTextExtent(text)).first->second;
    }
};

/// Never destroyed, because the toolkit goes first.
eExtentCache& theExtentCache()
{
    static auto* cache = new eExtentCache;
    return *cache;
}

}  // namespace

wxSize textExtent(const wxDC& dc, const wxString& text)
{
    if (!dc.GetFont().IsOk())
        return dc.GetTextExtent(text);
    return theExtentCache().extentOf(dc, text);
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
