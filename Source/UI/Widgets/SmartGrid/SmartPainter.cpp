#include "UI/Widgets/SmartGrid/SmartPainter.h"

#include "UI/Theme/Colours.h"
#include "UI/Widgets/SmartGrid/SmartRows.h"

#include <array>

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/image.h>

namespace {

constexpr int kValueWidth = 120;
constexpr int kSideWidth = 55;
constexpr int kIndent = 12;
constexpr int kIconWidth = 18;
constexpr int kValueMargin = 3;
constexpr int kTextInset = 2;

constexpr eRgb kNameBackground{34, 34, 34};
constexpr eRgb kValueBackground{5, 5, 5};
constexpr std::array<eRgb, 3> kCurrentRowByFocus{{{119, 136, 153}, {112, 112, 128}, {0, 90, 204}}};

// The pixels' opacity: '#' full, '+' half, '*' in between.
using eGlyph = std::array<std::string_view, 11>;
constexpr eGlyph kCollapsedGlyph{" +     ", " #+    ", " ##+   ", " #+#+  ", " # +#+ ", " #  *#+",
                                 " # +#+ ", " #+#+  ", " ##+   ", " #+    ", " +     "};
constexpr eGlyph kExpandedGlyph{"       ", "       ", "      +", "     +#", "    +##", "   +###",
                                "  +####", " +#####", "+######", "       ", "       "};

wxBitmap glyphBitmap(const eGlyph& glyph)
{
    wxImage image(static_cast<int>(glyph[0].size()), static_cast<int>(glyph.size()));
    image.Clear(202);
    image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    for (const std::string_view line : glyph) {
        for (const char pixel : line)
            *alpha++ = pixel == '#' ? 255 : pixel == '*' ? 180 : pixel == '+' ? 128 : 0;
    }
    return {image};
}

void fill(wxDC& dc, const wxRect& area, eRgb colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(toColour(colour));
    dc.DrawRectangle(area);
}

/// The line that ties an option to the value row above it.
void paintConnector(wxDC& dc, const eSmartRows& rows, int index, const wxRect& cell, int rowHeight)
{
    const int parent = rows[index].parentRow;
    const int x = kIndent * rows[parent].depth + kIconWidth;
    const int middle = cell.y + rowHeight / 2;
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(x, parent == index - 1 ? cell.y : middle - rowHeight, x, middle);
    dc.DrawLine(x, middle, x + 3, middle);
}

void paintValue(wxDC& dc, const wxSGProperty& property, const wxRect& cell, const wxSGEditor* editor)
{
    if (editor && editor->keepsValueDrawn())
        fill(dc, cell, kSmartGridBackground);
    const int sideLeft = cell.x + cell.width;
    if (!editor || editor->keepsValueDrawn()) {
        const wxString text = wxControl::Ellipsize(property.getValueText(), dc, wxELLIPSIZE_END,
                                                   cell.width - 2 * kValueMargin, wxELLIPSIZE_FLAGS_NONE);
        dc.DrawText(text, sideLeft - kValueMargin - dc.GetTextExtent(text).x, cell.y + kTextInset);
    }
    dc.DrawText(property.sideText, sideLeft + kTextInset, cell.y + kTextInset);
}

void paintRow(wxDC& dc, const eSmartRows& rows, int index, const eSmartGridLook& look)
{
    const eSmartRow& row = rows[index];
    const wxSGProperty& property = *row.property;
    const wxRect cell = look.valueCell(index - rows.topRow);
    const bool isCurrent = index == rows.currentRow;
    if (property.isGroup()) {
        const auto grey = static_cast<std::uint8_t>(std::max(51 - 5 * row.depth, 0));
        fill(dc, wxRect(0, cell.y, look.size.x, look.rowHeight), {grey, grey, grey});
    }
    if (isCurrent)
        fill(dc, wxRect(0, cell.y, look.size.x, cell.height), kCurrentRowByFocus[static_cast<int>(look.focus)]);
    if (row.parentRow != wxSGProperty::kNotListed)
        paintConnector(dc, rows, index, cell, look.rowHeight);

    const wxDCFontChanger font(dc, property.isGroup() && row.depth == 0 ? dc.GetFont().Bold() : dc.GetFont());
    dc.SetTextForeground(toColour(property.getTextColour()));
    int x = kIndent * row.depth;
    if (property.isGroup()) {
        const wxBitmap glyph = glyphBitmap(rows.isOpen(property) ? kExpandedGlyph : kCollapsedGlyph);
        dc.DrawBitmap(glyph, x + 3, cell.y + (look.rowHeight - glyph.GetHeight()) / 2, true);
    } else {
        paintValue(dc, property, cell, isCurrent ? look.editor : nullptr);
    }
    x += kIndent;
    if (property.icon.IsOk()) {
        dc.DrawBitmap(property.icon, x, cell.y, true);
        x += kIconWidth;
    }
    dc.DrawText(property.label, x, cell.y + kTextInset);
}

}  // namespace

wxRect eSmartGridLook::valueCell(int line) const
{
    return {size.x - kSideWidth - kValueWidth, rowHeight * line, kValueWidth, rowHeight - 1};
}

void paintSmartRows(wxDC& dc, const eSmartRows& rows, const eSmartGridLook& look)
{
    const int lines = std::min(rows.count() - rows.topRow, look.size.y / look.rowHeight + 1);
    fill(dc, wxRect(look.size), kSmartGridBackground);
    fill(dc, wxRect(0, 0, look.size.x, lines * look.rowHeight), kNameBackground);
    fill(dc, wxRect(look.valueCell(0).x, 0, kValueWidth, lines * look.rowHeight), kValueBackground);
    for (int line = 0; line < lines; ++line)
        paintRow(dc, rows, rows.topRow + line, look);
}
