#include "UI/Graph/Paint/DiagnosticBoxes.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Store/StoreDiagnostics.h"
#include "UI/Graph/Paint/ChannelTrace.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/DebugAids.h"
#include "UI/Theme/Scale.h"

#include <wx/settings.h>

namespace {

constexpr eSchemeColour kFill{{48, 48, 48}, {238, 238, 238}};
constexpr eSchemeColour kBorder{{101, 101, 101}, {153, 153, 153}};
constexpr int kPadding = 6;

constexpr int kMemoryWidth = 160;
constexpr int kMemoryHeight = 105;
constexpr int kMemoryTop = 5;
constexpr int kMemoryLinePitch = 16;

/// They bring the colons of the lines under each other. In pixels at 96 dpi: how much narrower each line's label
/// ("time", "d-memory", "p-memory", "#channels", "#buffers", "#pages") is than the widest in the default GUI font.
constexpr std::array kMemoryIndents{47, 15, 15, 13, 26, 29};

void useBoxText(wxDC& dc)
{
    useText(dc, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), kTextColour());
}

/// At the area's right edge. Returns its top left corner.
wxPoint drawBox(wxDC& dc, const wxRect& area, int top, wxSize size)
{
    const wxRect box({area.GetRight() - size.x, top}, size);
    fillRect(dc, box, kFill());
    outlineRect(dc, box, kBorder());
    return box.GetTopLeft();
}

void drawTextBox(wxDC& dc, const wxRect& area, int top, const wxString& text)
{
    const wxSize padding(kPadding, kPadding);
    dc.DrawText(text, drawBox(dc, area, top, dc.GetMultiLineTextExtent(text) + 2 * padding) + padding);
}

}  // namespace

void drawMemoryStatistics(wxDC& dc, const wxRect& area, eMemoryTrace& trace)
{
    const eStoreStatistics statistics = eStoreStatistics::of(theLogStore);
    trace.update(statistics);

    useBoxText(dc);
    const auto texts = statistics.texts();
    wxSize size = scaledSize({kMemoryWidth, kMemoryHeight});
    for (std::size_t line = 0; line < texts.size(); ++line)
        size.x = std::max(size.x, scaledX(kMemoryIndents[line]) + textExtent(dc, texts[line]).x + kPadding);

    const wxPoint corner = drawBox(dc, area, area.GetBottom() - size.y, size);
    for (int line = 0; line < std::ssize(texts); ++line) {
        drawText(dc, texts[line], corner.x + scaledX(kMemoryIndents[line]),
                 corner.y + scaledY(kMemoryTop + line * kMemoryLinePitch));
    }
}

wxRect firmwareBox(wxDC& dc, const wxRect& area, std::span<const wxRect> keepClear, std::span<const wxRect> plots)
{
    useBoxText(dc);
    const wxString text = firmwareInfoText(theLogStore);
    if (text.empty())
        return {};
    const wxSize size = dc.GetMultiLineTextExtent(text) + wxSize(2 * kPadding, 2 * kPadding);
    wxRect box({area.GetRight() - size.x, area.y + 1}, size);
    for (const wxRect& clear : keepClear) {
        if (box.Intersects(clear))
            box.y = clear.GetBottom() + 2;
    }
    // An area without room for the box clear of the legends, or too narrow for it, shows the legends alone; so does a
    // plot that the box would half hide, where a low graph's trace would be lost under it.
    if (box.GetBottom() > area.GetBottom() || box.x < area.x)
        return {};
    for (const wxRect& plot : plots) {
        if (const wxRect covered = plot.Intersect(box); !covered.IsEmpty() && 2 * covered.height > plot.height)
            return {};
    }
    return box;
}

void drawFirmwareInfo(wxDC& dc, const wxRect& area, std::span<const wxRect> keepClear, std::span<const wxRect> plots)
{
    if (const wxRect box = firmwareBox(dc, area, keepClear, plots); !box.IsEmpty())
        drawTextBox(dc, area, box.y, firmwareInfoText(theLogStore));
}

void drawPaintStatistics(wxDC& dc, const wxRect& area, double seconds, std::span<const wxRect> keepClear,
                         std::span<const wxRect> plots)
{
    const wxString text = focusedWindowClassName() + "\n   paint: " + formatFixed(seconds * 1000, 0) +
                          " ms   lines: " + intToString(theDrawnLineCount) +
                          "   rects: " + intToString(theDrawnRectCount);
    const wxRect firmware = firmwareBox(dc, area, keepClear, plots);
    int top = area.y + dc.GetMultiLineTextExtent(text).y + 2 * kPadding;
    if (!firmware.IsEmpty())
        top = std::max(top, firmware.GetBottom() + 2);
    drawTextBox(dc, area, top, text);
}
