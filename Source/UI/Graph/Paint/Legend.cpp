#include "UI/Graph/Paint/Legend.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Channels/ParamList.h"
#include "Engine/Graph/GraphTab.h"
#include "UI/Graph/Paint/GraphPainter.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Graph/Paint/ValueScale.h"
#include "UI/Icons/ChannelIcons.h"
#include "UI/Theme/Scale.h"

#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>

namespace {

constexpr eSchemeColour kMissingChannel{{160, 160, 160}, {255, 0, 0}};
constexpr eSchemeColour kAutoscaled{{40, 237, 40}, {32, 32, 128}};
constexpr eRgb kUnfocusedMark{160, 160, 160};
constexpr eRgb kSelectedAxis{180, 180, 180};
constexpr eRgb kOtherAxis{120, 120, 120};
/// Where the cursor crosses a trace: the plot's own text colour, white on the dark plot.
constexpr eSchemeColour kLevelMark{{255, 255, 255}, {0, 0, 0}};

// Before the scale of the user interface.
constexpr int kNameIndent = 15;
constexpr int kUnitMargin = 4;  ///< right of the widest unit
constexpr int kRoomBesideName = 145;
constexpr int kRoomBesideComparedName = 90;
constexpr int kSwatchWidth = 4;
constexpr int kBarWidth = 2;
constexpr int kLeastWidthForReference = 700;
constexpr int kReferenceWidth = 150;
constexpr int kReferenceIndent = 10;
constexpr int kNameGap = 6;  ///< between a shortened name and the values

constexpr int kStrikeIndent = 5;
constexpr int kLevelMarkReach = 3;
constexpr const char* kBetweenLaps = "    ";
constexpr const wchar_t* kFewLetters = L"MMM\u2026";  ///< the least of a name that is kept beside its values

wxString nameOf(const eTrace& trace)
{
    wxString name = trace.channel->ref.displayName();
    if (!trace.descriptor)
        return name;
    if (trace.descriptor->isLoggerChannel)
        name += " (client)";
    const std::vector<eChannelGroup>& groups = theLogMap.groups();
    if (!groups.empty()) {
        const std::size_t group = trace.descriptor->groupIndex < groups.size() ? trace.descriptor->groupIndex : 0;
        if (wxString rest; name.StartsWith(groups[group].name + " ", &rest))
            return rest;
    }
    return name;
}

wxString unitOf(const eTrace& trace)
{
    const wxString unit = trace.channel->unitText();
    return unit.empty() ? unit : " [" + unit + "]";
}

wxColour colourOf(const eTrace& trace)
{
    return trace.descriptor ? graphColour(trace.descriptor->colourIndex) : kMissingChannel();
}

/// The texts of both laps side by side.
wxString joined(std::span<const eCursorReadout> readouts, wxString eCursorReadout::*text)
{
    return readouts.size() == 1 ? readouts.front().*text
                                : readouts.front().*text + kBetweenLaps + readouts.back().*text;
}

/// The room before a row's values for the laps' squares and the difference's sign.
int valuesLead(const eGraphView& view)
{
    const int unit = scaledX(kBarWidth);
    const int lead = view.comparison.active ? 3 * unit : 0;
    return view.selection ? std::max(lead, 8 * unit) : lead;
}

/// The widest of the values that a row may show, with the marks before them: those of the axis's ends and, in a
/// selection, of their difference; an enumeration's longest name. 0 where that is not known. The legend's font must
/// be selected.
int valuesWidth(wxDC& dc, const eTrace& trace, const eGraphContent& content, const eGraphView& view)
{
    int widest = 0;
    const auto consider = [&](const wxString& text) { widest = std::max(widest, textExtent(dc, text).x); };
    if (trace.kind == eTraceKind::Enumeration && trace.list) {
        for (const eParamItem& item : trace.list->items)
            consider(item.name);
    } else if (trace.kind == eTraceKind::Line && trace.descriptor) {
        if (const eValueRange* range = content.rangeOf(trace.axis)) {
            consider(trace.descriptor->formatValue(range->minimum));
            consider(trace.descriptor->formatValue(range->maximum));
            if (view.selection)
                consider(trace.descriptor->formatValue(range->minimum - range->maximum));
        }
    }
    if (widest == 0)
        return 0;
    return (view.comparison.active ? 2 * widest + textExtent(dc, kBetweenLaps).x : widest) + valuesLead(view);
}

/// The room that the units take at the panel's right end, right of the values: that of the widest of the first rows'
/// units, so that the names have the rest. The legend's font must be selected.
int unitsWidth(wxDC& dc, const eGraphContent& content, int rows)
{
    int widest = 0;
    for (int row = 0; row < rows && row < std::ssize(content.traces); ++row) {
        if (const eTrace& trace = content.traces[row]; trace.descriptor)
            widest = std::max(widest, textExtent(dc, unitOf(trace)).x);
    }
    return widest + scaledX(kUnitMargin);
}

/// Where a row's name begins, right of its group's icon.
int nameStart(const eTrace& trace, int nameLeft)
{
    return nameLeft + (trace.descriptor ? channelIcon(*trace.descriptor).GetWidth() + 2 : 0);
}

/// Holds the values at the start of the selection.
std::optional<wxRect> referencePanelOf(const eGraphView& view, const wxRect& area, const eLegendBox& box)
{
    if (!view.selection || box.moved || area.width <= scaledX(kLeastWidthForReference))
        return std::nullopt;
    const int width = scaledX(kReferenceWidth);
    return wxRect(area.width - width - 1, box.panel.y, width, box.panel.height);
}

class eLegend {
public:
    eLegend(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph)
        : m_dc(dc), m_tab(tab), m_view(view), m_graph(graph), m_area(graphRect(tab, view, graph)),
          m_box(legendBox(tab, view, graph)), m_content(contentOf(tab, view, graph)),
          m_nameLeft(m_box.panel.x + scaledX(kNameIndent))
    {
        m_dc.SetFont(graphLegendFont());
        // A panel wider than a narrow plot ends at the pane's edge, and so do the values and their units.
        m_valueRight =
            std::min(m_box.panel.GetRight(), m_area.GetRight()) + 1 - unitsWidth(m_dc, m_content, m_box.rowCount);
    }

    void drawLabels()
    {
        if (m_area.IsEmpty() || m_box.rowCount == 0)
            return;
        const wxDCClipper clip(m_dc, m_area);
        drawMarkerBitmap(m_dc, m_box.panel, false);
        if (const std::optional<wxRect> panel = referencePanel()) {
            // The column stands where the right-hand scale writes its highest numbers: they stay readable over it.
            drawMarkerBitmap(m_dc, *panel, false);
            drawRightScaleNumbers(m_dc, m_tab, m_view, m_graph, *panel);
        }

        useText(m_dc, graphLegendFont(), kTextColour());
        for (int row = 0; row < m_box.rowCount; ++row) {
            if (m_tab.isSelected(m_graph, row))
                drawSelectionMark(row);
            drawName(row);
        }
        const std::vector<eTrace>& traces = m_content.traces;
        for (int first = 0, end = 0; first < m_box.rowCount; first = end) {
            while (end < m_box.rowCount && traces[end].axis == traces[first].axis)
                ++end;
            const bool continues = end < static_cast<int>(traces.size()) && traces[end].axis == traces[first].axis;
            drawBracket(traces[first].axis, first, end, continues);
        }
    }

    void drawValues()
    {
        if (m_area.IsEmpty())
            return;
        const wxDCClipper clip(m_dc, m_area);
        for (int row = 0; row < m_box.rowCount; ++row) {
            const eTrace& trace = m_content.traces[row];
            const std::vector<eCursorReadout> readouts = readoutsAtCursor(trace, m_view);
            if (readouts.front().text.empty() && readouts.back().text.empty())
                continue;
            m_dc.SetTextForeground(colourOf(trace));
            drawValue(row, readouts);
            for (const eCursorReadout& readout : readouts)
                drawLevelMark(readout);
        }
    }

private:
    [[nodiscard]] int rowTop(int row) const { return m_box.firstRowTop + row * m_box.rowHeight; }
    [[nodiscard]] static int swatchWidth() { return scaledX(kSwatchWidth) + 1; }
    [[nodiscard]] int swatchLeft() const { return m_nameLeft - swatchWidth() - 2; }

    [[nodiscard]] std::optional<wxRect> referencePanel() const { return referencePanelOf(m_view, m_area, m_box); }

    /// Where the column's texts end: before the right-hand scale's numbers, where these reach into it.
    [[nodiscard]] int referenceRight(const wxRect& panel)
    {
        if (!m_scaleExtent)
            m_scaleExtent = rightScaleExtent(m_dc, m_tab, m_view, m_graph);
        if (m_scaleExtent->Intersects(panel))
            return std::min(panel.GetRight(), m_scaleExtent->x - kScaleGap);
        return panel.GetRight();
    }

    void drawSelectionMark(int row)
    {
        const wxRect mark(swatchLeft() - 1, rowTop(row) + 4, swatchWidth() + 1, m_box.rowHeight - 6);
        if (m_view.focused)
            fillRect(m_dc, mark, kTextColour());
        else
            outlineRect(m_dc, mark, toColour(kUnfocusedMark));
    }

    /// It opens away from the side on which the axis has its scale, and has caps while that scale is shown. It stays
    /// open at the bottom while the axis has channels below the rows that fit.
    void drawBracket(int axis, int firstRow, int endRow, bool continues)
    {
        const eGraph& graph = m_tab.graphs[m_graph];
        const bool isRight = axis == 1;
        const int thickness = scaledX(kBarWidth);
        const int top = rowTop(firstRow) + 2;
        const int height = rowTop(endRow) - 2 - top;
        const wxColour grey = toColour(axis == graph.selectedAxis ? kSelectedAxis : kOtherAxis);
        fillRect(m_dc, {swatchLeft() + (isRight ? swatchWidth() : -1), top, thickness, height}, grey);

        if (isRight || axis == graph.selectedAxis || (axis == 0 && graph.selectedAxis == 1)) {
            const int length = swatchWidth() + (isRight ? 2 : 1);
            const ePixelRect caps[] = {{0, 0, length, thickness}, {0, height - thickness, length, thickness}};
            fillRects(m_dc, std::span(caps).first(continues ? 1 : 2), {swatchLeft() - (isRight ? 0 : 1), top},
                      graph.axes[axis].autoscale ? kAutoscaled() : grey);
        }
    }

    void drawName(int row)
    {
        const eTrace& trace = m_content.traces[row];
        const int y = rowTop(row) + 1;
        int x = m_nameLeft;
        m_dc.SetTextForeground(colourOf(trace));
        if (trace.descriptor) {
            if (const int right = shownValuesRight(trace); right + unitWidth(trace) <= m_area.GetRight() + 1)
                drawKeptText(m_dc, unitOf(trace), right, valueLineTop(row));
            const wxBitmap icon = channelIcon(*trace.descriptor);
            m_dc.DrawBitmap(icon, x, y + (m_box.rowHeight - icon.GetHeight()) / 2, true);
            x += icon.GetWidth() + 2;
        }

        // The name ends before the widest values that the row may show, wherever the cursor stands; on a line of
        // its own, before the unit. The room that a wide panel keeps beside a name leaves a narrow one a few letters
        // of it at least, as far as the values do.
        const int kept =
            m_box.panel.width - scaledX(m_view.comparison.active ? kRoomBesideComparedName : kRoomBesideName);
        const int room = m_box.valuesBelow ? m_box.panel.GetRight() - scaledX(kNameGap) - x
                                           : std::min(std::max(kept, textExtent(m_dc, kFewLetters).x),
                                                      valuesLeft(trace) - scaledX(kNameGap) - x);
        // Where not even a letter fits, the values keep their place. A panel wider than a narrow plot ends at the
        // pane's edge.
        drawKeptText(m_dc, shortenedLegendName(m_dc, nameOf(trace), std::min(room, m_area.GetRight() + 1 - x)), x, y);

        if (trace.channel->hidden) {
            const int right = m_box.panel.GetRight() - kStrikeIndent;
            fillRect(m_dc, levelLine(m_box.panel.x + kStrikeIndent, right, y + m_box.rowHeight / 2), colourOf(trace));
        }
    }

    /// Where the widest of the row's possible values begins; the row's own end where that is not known.
    [[nodiscard]] int valuesLeft(const eTrace& trace) const
    {
        return m_valueRight - valuesWidth(m_dc, trace, m_content, m_view);
    }

    /// Where the values end and the unit begins: below the name, right of the widest values where the panel is too
    /// narrow for them.
    [[nodiscard]] int valuesRight(const eTrace& trace) const
    {
        return m_box.valuesBelow ? std::max(m_valueRight, m_nameLeft + valuesWidth(m_dc, trace, m_content, m_view))
                                 : m_valueRight;
    }

    [[nodiscard]] int unitWidth(const eTrace& trace) const { return textExtent(m_dc, unitOf(trace)).x; }

    /// On a line of their own, values that would reach past the pane's edge move left, with their unit, as far as
    /// the name's start.
    [[nodiscard]] int shownValuesRight(const eTrace& trace) const
    {
        const int right = valuesRight(trace);
        if (!m_box.valuesBelow)
            return right;
        return std::max(std::min(right, m_area.GetRight() + 1 - unitWidth(trace)),
                        m_nameLeft + valuesWidth(m_dc, trace, m_content, m_view));
    }

    /// The values' line: the name's, or the one below it where beside it the name would be cut to a few letters.
    [[nodiscard]] int valueLineTop(int row) const
    {
        return rowTop(row) + 1 + (m_box.valuesBelow ? legendRowHeight() : 0);
    }

    void drawValue(int row, std::span<const eCursorReadout> readouts)
    {
        const int unit = scaledX(kBarWidth);
        const int y = valueLineTop(row);
        const wxString text = joined(readouts, &eCursorReadout::text);
        const int right = shownValuesRight(m_content.traces[row]);
        const int left = right - textExtent(m_dc, text).x;
        // Cut by the pane's edge, the digits left would read as another number.
        if (right > m_area.GetRight() + 1)
            return;
        drawText(m_dc, text, left, y);
        if (readouts.size() > 1)
            drawLapMarks(y, left, readouts.front().text, 2 * unit, 2 * unit);

        if (readouts.front().referenceText.empty() && readouts.back().referenceText.empty())
            return;
        drawText(m_dc, wxGetTranslation(wxString(L"\u0394")), left - 8 * unit, y);
        if (const std::optional<wxRect> panel = referencePanel()) {
            const int x = panel->x + scaledX(kReferenceIndent);
            const int room = referenceRight(*panel) - x;
            const wxDCClipper clip(m_dc, x - 4 * unit, panel->y, room + 4 * unit, panel->height);
            wxString text = joined(readouts, &eCursorReadout::referenceText) + unitOf(m_content.traces[row]);
            if (textExtent(m_dc, text).x > room)
                text = wxControl::Ellipsize(text, m_dc, wxELLIPSIZE_END, std::max(room, 1), wxELLIPSIZE_FLAGS_NONE);
            drawText(m_dc, text, x, y);
            if (readouts.size() > 1)
                drawLapMarks(rowTop(row) + 1, x, readouts.front().referenceText, 2 * unit, 3 * unit);
        }
    }

    /// A square whose centre lies `lead` before each lap's part of a joined text on the line at `top`.
    void drawLapMarks(int top, int textLeft, const wxString& baseText, int side, int lead)
    {
        wxRect square(textLeft - lead - side / 2, top + (legendRowHeight() - side) / 2, side, side);
        fillRect(m_dc, square, kBaseLapMark());
        square.x += textExtent(m_dc, baseText + kBetweenLaps).x;
        fillRect(m_dc, square, kComparedLapMark());
    }

    void drawLevelMark(const eCursorReadout& readout)
    {
        if (readout.text.empty() || !m_view.cursorInSight())
            return;
        const int x = scaledAxisAreaWidth() + m_view.shownCursorPixel();
        const int y =
            m_area.y + m_content.plotTop + (readout.y > 0 ? std::min(readout.y, m_content.plotHeight - 2) : 1);
        fillRect(m_dc, {x - kLevelMarkReach, y - 1, 2 * kLevelMarkReach + 1, 3}, kLevelMark());
    }

    wxDC& m_dc;
    const eGraphTab& m_tab;
    const eGraphView& m_view;
    int m_graph;
    wxRect m_area;
    eLegendBox m_box;
    eGraphContent m_content;
    int m_nameLeft;
    int m_valueRight = 0;
    std::optional<wxRect> m_scaleExtent;  ///< measured when first needed
};

}  // namespace

std::vector<eCursorReadout> readoutsAtCursor(const eTrace& trace, const eGraphView& view)
{
    const std::optional<int> reference = view.referencePosition();
    std::vector<eCursorReadout> readouts;
    for (const eLapPass& pass : lapPassesOf(view)) {
        readouts.push_back(trace.readout(pass.tickAt(truncateToInt(view.cursor)),
                                         reference ? std::optional(pass.tickAt(*reference)) : std::nullopt));
    }
    return readouts;
}

bool namesNeedOwnLines(const eGraphTab& tab, const eGraphView& view, int graph, int panelWidth, int rows)
{
    wxBitmap pixel(1, 1);
    wxMemoryDC dc(pixel);
    dc.SetFont(graphLegendFont());
    const eGraphContent content(tab.graphs[graph], std::max(graphRect(tab, view, graph).height, 1), valueMargin());
    const int nameLeft = scaledX(kNameIndent);
    const int valueRight = panelWidth - unitsWidth(dc, content, rows);
    const int fewLetters = textExtent(dc, kFewLetters).x;
    for (int row = 0; row < rows && row < std::ssize(content.traces); ++row) {
        const eTrace& trace = content.traces[row];
        const int width = valuesWidth(dc, trace, content, view);
        const int room = valueRight - width - scaledX(kNameGap) - nameStart(trace, nameLeft);
        if (width > 0 && room < std::min(textExtent(dc, nameOf(trace)).x, fewLetters))
            return true;
    }
    return false;
}

wxString shortenedLegendName(wxDC& dc, const wxString& name, int room)
{
    const auto fits = [&](const wxString& text) { return textExtent(dc, text).x <= room; };
    if (fits(name))
        return name;
    // The longest start of `text` that fits between `before` and "…" and `after`; none where not a letter does.
    const auto longestStart = [&](const wxString& before, const wxString& text, const wxString& after) {
        const wxString ellipsis(L"\u2026");
        std::size_t low = 0;
        std::size_t high = text.length();
        while (low < high) {
            const std::size_t middle = (low + high + 1) / 2;
            if (fits(before + text.Left(middle) + ellipsis + after))
                low = middle;
            else
                high = middle - 1;
        }
        return before.empty() && low == 0 ? wxString() : before + text.Left(low) + ellipsis + after;
    };
    const std::size_t open = name.EndsWith(")") ? name.find(" (") : wxString::npos;
    if (open == wxString::npos || open == 0)
        return longestStart({}, name, {});
    const wxString channel = name.Left(open);
    if (!fits(channel + wxString(L" (\u2026)")))
        return fits(channel) ? channel : longestStart({}, channel, {});
    return longestStart(channel + " (", name.Mid(open + 2, name.length() - open - 3), ")");
}

std::vector<wxRect> legendPanels(const eGraphTab& tab, const eGraphView& view, int graph)
{
    const eLegendBox box = legendBox(tab, view, graph);
    std::vector<wxRect> panels;
    if (box.rowCount > 0) {
        panels.push_back(box.panel);
        if (const std::optional<wxRect> reference = referencePanelOf(view, graphRect(tab, view, graph), box))
            panels.push_back(*reference);
    }
    return panels;
}

void drawLegendLabels(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph)
{
    eLegend(dc, tab, view, graph).drawLabels();
}

void drawLegendValues(wxDC& dc, const eGraphTab& tab, const eGraphView& view, int graph)
{
    eLegend(dc, tab, view, graph).drawValues();
}
