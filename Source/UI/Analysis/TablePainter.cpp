#include "UI/Analysis/TablePainter.h"

#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "UI/Analysis/ChannelLabel.h"
#include "UI/Analysis/CursorColours.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/region.h>

namespace {

constexpr eSchemeColour kSelectedHeader{{119, 119, 119}, {212, 212, 212}};
constexpr eSchemeColour kSelectionFrame{{53, 83, 255}, {117, 179, 255}};
/// White would vanish on the light scheme's background.
constexpr eSchemeColour kCurrentCellFrame{{255, 255, 255}, {32, 32, 128}};
constexpr eRgb kGridLine{80, 80, 80};

constexpr int kStripThickness = 30;
constexpr int kStripFontSize = 14;
constexpr int kLargestFontSize = 18;
constexpr int kTextMargin = 12;
constexpr int kSelectionPenWidth = 2;
constexpr int kMarkerPenWidth = 3;
constexpr int kCrossArm = 8;
constexpr int kTraceLength = 10;

wxFont fontOfSize(int size)
{
    return {wxFontInfo(size)};
}

/// The channel's range and the longest of the texts shown.
std::vector<wxString> textsToFit(const eLabel& label, const std::vector<wxString>& shown)
{
    std::vector<wxString> texts = label.rangeTexts;
    if (!shown.empty())
        texts.push_back(*std::ranges::max_element(shown, {}, &wxString::length));
    return texts;
}

int widestOf(wxDC& dc, const std::vector<wxString>& texts)
{
    int widest = 0;
    for (const wxString& text : texts)
        widest = std::max(widest, dc.GetTextExtent(text).x);
    return widest;
}

/// The largest at which the texts fit into a cell, and never smaller than can be read: the layout makes room for
/// that size in width, and a value that has no room even so is left out.
wxFont fitFont(wxDC& dc, wxSize cell, const std::vector<wxString>& texts)
{
    const auto fits = [&](const wxString& text) {
        const wxSize extent = dc.GetTextExtent(text);
        return extent.x + kTextMargin <= cell.x && extent.y <= cell.y;
    };
    for (int size = kLegibleTableFontSize + 1; size < kLargestFontSize; ++size) {
        dc.SetFont(fontOfSize(size));
        if (!std::ranges::all_of(texts, fits))
            return fontOfSize(size - 1);
    }
    return fontOfSize(kLargestFontSize);
}

std::vector<wxString> cellTexts(const eTableGrid& grid)
{
    std::vector<wxString> texts;
    for (const eTableCell& cell : grid.cells)
        texts.push_back(cell.text);
    return texts;
}

/// A text that is too wide is left out: a part of a number would read as another.
void drawCell(wxDC& dc, const wxRect& rect, const wxString& text, const wxColour& background,
              std::vector<wxRect>& written)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(background);
    dc.DrawRectangle(rect);
    if (text.empty())
        return;
    const wxSize extent = dc.GetTextExtent(text);
    if (extent.x < rect.width) {
        const wxPoint at(rect.x + rect.width / 2 - extent.x / 2, rect.y + rect.height / 2 - extent.y / 2);
        dc.DrawText(text, at);
        written.emplace_back(at, extent);
    }
}

void drawHeader(wxDC& dc, const wxRect& rect, const wxString& label, bool selected, std::vector<wxRect>& written)
{
    drawCell(dc, rect, label,
             label.empty() ? kControlBackground()
             : selected    ? kSelectedHeader()
                           : kLabelBackground(),
             written);
}

void drawRowLabels(wxDC& dc, const eTableLayout& layout, const eTablePicture& picture, const eTableSelection& selection,
                   std::vector<wxRect>& written)
{
    const eTableGrid& grid = picture.grid;
    const eCellBlock block = selection.block();
    dc.SetTextForeground(kTextColour());
    dc.SetFont(fitFont(dc, layout.rowLabelRect(0).GetSize(), textsToFit(picture.y, grid.rowLabels)));
    for (int row = 0; row < grid.rowCount(); ++row) {
        drawHeader(dc, layout.rowLabelRect(row), grid.rowLabels[row],
                   selection.anchor && row >= block.bottom && row <= block.top, written);
    }
}

void drawColumnLabels(wxDC& dc, const eTableLayout& layout, const eTablePicture& picture,
                      const eTableSelection& selection, std::vector<wxRect>& written)
{
    const eTableGrid& grid = picture.grid;
    const eCellBlock block = selection.block();
    dc.SetTextForeground(kTextColour());
    dc.SetFont(fitFont(dc, layout.columnLabelRect(0).GetSize(), textsToFit(picture.x, grid.columnLabels)));
    for (int column = 0; column < grid.columnCount(); ++column) {
        drawHeader(dc, layout.columnLabelRect(column), grid.columnLabels[column],
                   selection.anchor && column >= block.left && column <= block.right, written);
    }
}

void drawCells(wxDC& dc, const eTableLayout& layout, const eTablePicture& picture, std::vector<wxRect>& written)
{
    const eTableGrid& grid = picture.grid;
    dc.SetFont(fitFont(dc, layout.cellRect({}).GetSize(), textsToFit(picture.z, cellTexts(grid))));
    for (int row = 0; row < grid.rowCount(); ++row) {
        for (int column = 0; column < grid.columnCount(); ++column) {
            const eTableCell& cell = grid.cell(row, column);

            // The gradients are dark in both schemes.
            dc.SetTextForeground(cell.shade ? toColour(kTextColour.dark) : kTextColour());
            drawCell(dc, layout.cellRect({column, row}), cell.text,
                     toColour(cell.shade.value_or(kWindowBackground.rgb())), written);
        }
    }
}

void drawGrid(wxDC& dc, const eTableLayout& layout, const eTableGrid& grid)
{
    const wxRect body = layout.bodyRect();
    const wxSize cell = layout.cellRect({}).GetSize();
    dc.SetPen(toColour(kGridLine));
    for (int line = 0; line <= grid.rowCount(); ++line)
        dc.DrawLine(body.x, body.y + line * cell.y, body.x + body.width, body.y + line * cell.y);
    for (int line = 0; line <= grid.columnCount(); ++line)
        dc.DrawLine(body.x + line * cell.x, body.y, body.x + line * cell.x, body.y + body.height);
}

/// A table without breakpoints or values, as a pane without channels shows it, has nothing to select.
bool isBlank(const eTableGrid& grid)
{
    const auto blank = [](const wxString& text) { return text.empty(); };
    return std::ranges::all_of(grid.rowLabels, blank) && std::ranges::all_of(grid.columnLabels, blank) &&
           std::ranges::all_of(grid.cells, blank, &eTableCell::text);
}

void drawSelection(wxDC& dc, const eTableLayout& layout, const eTableSelection& selection, const eTableGrid& grid)
{
    if (isBlank(grid))
        return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (selection.anchor) {
        dc.SetPen({kSelectionFrame(), kSelectionPenWidth});
        dc.DrawRectangle(layout.blockRect(selection.block()));
    }
    dc.SetPen({kCurrentCellFrame(), kMarkerPenWidth});
    dc.DrawRectangle(layout.cellRect(selection.current));
}

void drawLabels(wxDC& dc, wxSize size, const eTablePicture& picture)
{
    const int strip = scaledX(kStripThickness);
    dc.SetFont(fontOfSize(kStripFontSize));
    // A name longer than its strip is shortened, not cut at both ends.
    const auto fitted = [&](const wxString& text, int room) {
        return wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, std::max(room, 1), wxELLIPSIZE_FLAGS_NONE);
    };
    const auto drawAcross = [&](const eLabel& label, int top) {
        dc.SetTextForeground(label.colour);
        dc.DrawLabel(fitted(label.text, size.x - strip), wxRect(strip, top, size.x - strip, strip), wxALIGN_CENTRE);
    };
    drawAcross(picture.z, 0);
    drawAcross(picture.x, size.y - strip);
    dc.SetTextForeground(picture.y.colour);
    const wxString upright = fitted(picture.y.text, size.y);
    dc.DrawRotatedText(upright, 0, (size.y + dc.GetTextExtent(upright).x) / 2, 90);
}

void drawCross(wxDC& dc, const eTableLayout& layout, const eTableFractions& place, const wxColour& colour)
{
    const wxPoint at = layout.fractionToPixel(place);
    const wxRect body = layout.bodyRect();
    dc.SetPen({colour, kMarkerPenWidth});
    dc.DrawLine(at.x, at.y - kCrossArm, at.x, at.y + kCrossArm);
    dc.DrawLine(at.x - kCrossArm, at.y, at.x + kCrossArm, at.y);
    dc.SetPen({colour, 1, wxPENSTYLE_LONG_DASH});
    dc.DrawLine(body.x, at.y, body.x + body.width, at.y);
    dc.DrawLine(at.x, body.y, at.x, body.y + body.height);
}

}  // namespace

eLabel eLabel::of(const eChannelRef& channel)
{
    eLabel label{channelAxisTitle(channel), channelGraphColour(channel)};
    if (const eChannelReader reader(channel.id); reader.hasData()) {
        const eRawRange range = reader.displayRawRange();
        label.rangeTexts = {reader.channel().formatRaw(range.minimum), reader.channel().formatRaw(range.maximum)};
    }
    return label;
}

eTableLayout eTablePicture::layoutIn(wxSize size, wxPoint scroll) const
{
    const int strip = scaledX(kStripThickness);
    return {wxRect(strip, strip, size.x - strip, size.y - 2 * strip), grid.rowCount(), grid.columnCount(), room,
            scroll};
}

int eTablePicture::leastHeight() const
{
    return 2 * scaledX(kStripThickness) + 2 * room.cellHeight;
}

eTableRoom leastRoom(wxDC& dc, const eTablePicture& picture)
{
    dc.SetFont(fontOfSize(kLegibleTableFontSize));
    const int cell = std::max(widestOf(dc, textsToFit(picture.z, cellTexts(picture.grid))),
                              widestOf(dc, textsToFit(picture.x, picture.grid.columnLabels)));
    // A line of text, and room for the grid line and the selection's frame.
    const int line = dc.GetTextExtent("0").y + kSelectionPenWidth;
    return {cell + kTextMargin, widestOf(dc, textsToFit(picture.y, picture.grid.rowLabels)) + kTextMargin, line};
}

void eTableMarkers::advanceTrace(bool playing)
{
    if (!playing || !cursor) {
        trace.clear();
        return;
    }
    trace.push_back(*cursor);
    if (trace.size() > kTraceLength)
        trace.pop_front();
}

std::vector<wxRect> paintTable(wxDC& dc, wxSize size, const eTablePicture& picture, const eTableSelection& selection,
                               wxPoint scroll)
{
    dc.SetBackground(kWindowBackground());
    dc.Clear();
    std::vector<wxRect> written;
    const eTableLayout layout = picture.layoutIn(size, scroll);
    if (layout.isEmpty())
        return written;
    drawLabels(dc, size, picture);
    // Scrolled columns pass under the row labels, and scrolled rows under the column labels.
    {
        const wxDCClipper cells(dc, layout.cellsView());
        drawCells(dc, layout, picture, written);
        drawGrid(dc, layout, picture.grid);
        drawSelection(dc, layout, selection, picture.grid);
    }
    std::erase_if(written, [&](const wxRect& rect) { return !rect.Intersects(layout.cellsView()); });
    {
        const wxDCClipper columns(dc, layout.columnsView());
        std::vector<wxRect> labels;
        drawColumnLabels(dc, layout, picture, selection, labels);
        std::erase_if(labels, [&](const wxRect& rect) { return !rect.Intersects(layout.columnsView()); });
        written.insert(written.end(), labels.begin(), labels.end());
    }
    {
        const wxDCClipper rows(dc, layout.rowsView());
        std::vector<wxRect> labels;
        drawRowLabels(dc, layout, picture, selection, labels);
        std::erase_if(labels, [&](const wxRect& rect) { return !rect.Intersects(layout.rowsView()); });
        written.insert(written.end(), labels.begin(), labels.end());
    }
    return written;
}

void drawCursorMarker(wxDC& dc, const eTableLayout& layout, const eTableMarkers& markers,
                      const std::vector<wxRect>& clear)
{
    if (layout.isEmpty())
        return;
    // The lines stop short of every value and label, so that none is struck through. Beside a text the gap is a
    // digit wide (half its line's height), so that a line ending there never reads as a sign of the value.
    constexpr int kGap = 2;
    wxRegion open(layout.cellsView());
    for (const wxRect& text : clear)
        open.Subtract(wxRect(text).Inflate(std::max(kGap, (text.height + 1) / 2), kGap));
    dc.SetDeviceClippingRegion(open);
    const int length = static_cast<int>(markers.trace.size());
    for (int i = 1; i < length; ++i) {
        dc.SetPen({cursorTraceColour(kTraceLength - length + i, kTraceLength), kMarkerPenWidth});
        dc.DrawLine(layout.fractionToPixel(markers.trace[i]), layout.fractionToPixel(markers.trace[i - 1]));
    }
    if (markers.cursor)
        drawCross(dc, layout, *markers.cursor, theLogStore.lapComparisonActive ? kBaseLapMark() : kCursorCross());
    if (markers.compared)
        drawCross(dc, layout, *markers.compared, kComparedLapMark());
    dc.DestroyClippingRegion();
}
