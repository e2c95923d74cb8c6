#include "UI/Track/SectionGrid.h"

#include "Engine/Base/Contrast.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DistinctLabels.h"
#include "UI/Theme/GridTable.h"
#include "UI/Theme/Scale.h"
#include "UI/Track/SectionRenderers.h"

#include <wx/control.h>
#include <wx/dcclient.h>

namespace {

constexpr eSchemeColour kTextOnStrongColour{{25, 25, 25}, {255, 254, 244}};
constexpr eRgb kVirtualBestColumn{53, 212, 119};
constexpr eRgb kVirtualBest{39, 187, 101};
constexpr eRgb kTotalRow{64, 64, 80};
constexpr eRgb kBestLap{133, 234, 136};
constexpr eRgb kRollingBest{189, 99, 197};
constexpr eRgb kExcludedText{82, 92, 84};
constexpr eRgb kExcludedBackground{30, 30, 30};

constexpr int kColumnLabelHeight = 25;
constexpr int kRowLabelWidth = 80;  // with the strip
constexpr int kStripWidth = 10;
constexpr int kSeparatorWidth = 20;
constexpr int kHiddenRunWidth = 5;
constexpr double kLapColumnWidening = 1.2;

struct eCellColours {
    eRgb text;
    eRgb background;
};

/// The text's own colour where it reads on the background, else dark or light, whichever reads better: the strong
/// colours and the gradients are the same in both schemes.
eCellColours withReadableText(eRgb text, eRgb background)
{
    constexpr double kReadable = 4.5;
    if (contrastRatio(text, background) >= kReadable)
        return {text, background};
    constexpr eRgb kDarkText = kTextOnStrongColour.dark;
    constexpr eRgb kLightText = kTextOnStrongColour.light;
    return {contrastRatio(kDarkText, background) >= contrastRatio(kLightText, background) ? kDarkText : kLightText,
            background};
}

eCellColours coloursOf(const eSectionCell& cell)
{
    // The gradients and the total row are dark in both schemes.
    constexpr eRgb kTextOnDark = kTextColour.dark;
    switch (cell.style) {
    case eSectionCellStyle::SectionBest:
    case eSectionCellStyle::VirtualBestTotal: return withReadableText(kTextOnStrongColour.rgb(), kVirtualBest);
    case eSectionCellStyle::VirtualBest: return withReadableText(kTextOnStrongColour.rgb(), kVirtualBestColumn);
    case eSectionCellStyle::Total: return {kTextOnDark, kTotalRow};
    case eSectionCellStyle::BestLapTotal: return withReadableText(kTextOnStrongColour.rgb(), kBestLap);
    case eSectionCellStyle::RollingBestTotal: return withReadableText(kTextOnStrongColour.rgb(), kRollingBest);
    case eSectionCellStyle::Excluded: return {kExcludedText, kExcludedBackground};
    case eSectionCellStyle::Plain: break;
    }
    return cell.shade ? withReadableText(kTextOnDark, *cell.shade)
                      : eCellColours{kTextColour.rgb(), kWindowBackground.rgb()};
}

}  // namespace

eSectionGrid::eSectionGrid(wxWindow* parent) : wxGrid(parent, wxID_ANY)
{
    CreateGrid(0, 0);
    guardGridKeys(*this);
    EnableEditing(false);
    DisableDragRowSize();
    DisableDragColSize();
    SetColMinimalAcceptableWidth(1);
    SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetDefaultCellOverflow(false);
    SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetColLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetColLabelSize(scaledY(kColumnLabelHeight));
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        fitRowLabels();
    });
}

void eSectionGrid::showTable(eSectionTable table)
{
    const wxPoint scrolledTo = GetViewStart();
    m_contents = std::move(table);
    const int rows = static_cast<int>(m_contents.rowLabels.size());
    const int columns = static_cast<int>(m_contents.columns.size());
    {
        const wxGridUpdateLocker oneRepaint(this);
        auto* cells = new wxGridStringTable(rows, columns);
        cells->SetAttrProvider(new eCustomColumnHeadersProvider(m_contents));
        replaceGridTable(*this, cells);
        applyColours();
        for (int column = 0; column < columns; ++column)
            fillColumn(column, m_contents.columns[column]);
        fitSizes();
    }
    Scroll(scrolledTo);
}

void eSectionGrid::applyColours()
{
    SetDefaultCellBackgroundColour(kWindowBackground());
    SetDefaultCellTextColour(kTextColour());
    SetLabelBackgroundColour(kLabelBackground());
    SetLabelTextColour(kTextColour());
}

void eSectionGrid::fillColumn(int index, const eSectionColumn& column)
{
    const wxFont bold = GetDefaultCellFont().Bold();
    const wxFont italic = GetDefaultCellFont().Italic();
    SetColLabelValue(index, column.label);
    for (int row = 0; row < std::ssize(column.cells); ++row) {
        const eSectionCell& cell = column.cells[row];
        const eCellColours colours = coloursOf(cell);
        auto* attribute = new wxGridCellAttr;
        attribute->SetTextColour(toColour(colours.text));
        attribute->SetBackgroundColour(toColour(colours.background));
        if (cell.style == eSectionCellStyle::Excluded)
            attribute->SetFont(italic);
        else if (row == GetNumberRows() - 1)
            attribute->SetFont(bold);
        attribute->SetRenderer(new eCustomCellRenderer(cell.markRollingBest, cell.markBestLap));
        SetAttr(row, index, attribute);
        GetTable()->SetValue(row, index, cell.text);
    }
}

void eSectionGrid::fitSizes()
{
    if (m_contents.columns.empty())
        return;
    for (int row = 0; row < std::ssize(m_contents.rowLabels); ++row)
        SetRowLabelValue(row, m_contents.rowLabels[row]);
    SetRowLabelSize(wxGRID_AUTOSIZE);
    wxClientDC dc(this);
    dc.SetFont(GetLabelFont());
    int widest = 0;
    for (const wxString& label : m_contents.rowLabels)
        widest = std::max(widest, dc.GetTextExtent(label).x);
    m_rowLabelMargin = std::max(GetRowLabelSize() - widest, 0);
    m_rowLabelWidth = std::max(GetRowLabelSize(), scaledX(kRowLabelWidth) - kStripWidth);
    for (int column = 0; column < GetNumberCols(); ++column) {
        switch (m_contents.columns[column].kind) {
        case eSectionColumnKind::Strip: SetColSize(column, kStripWidth); break;
        case eSectionColumnKind::Separator: SetColSize(column, kSeparatorWidth); break;
        case eSectionColumnKind::HiddenRun: SetColSize(column, kHiddenRunWidth); break;
        case eSectionColumnKind::Summary: AutoSizeColumn(column, false); break;
        case eSectionColumnKind::Lap:
            AutoSizeColumn(column, false);
            SetColSize(column, truncateToInt(GetColSize(column) * kLapColumnWidening));
            break;
        }
    }
    fitRowLabels();
}

void eSectionGrid::fitRowLabels()
{
    if (m_contents.columns.empty())
        return;
    const int room = GetClientSize().x;
    const std::span<const wxString> labels = m_contents.rowLabels;
    // The headings leave room for the strip and a lap's column, or take half a grid too narrow for that.
    const int firstValues = GetNumberCols() > 1 ? GetColSize(0) + GetColSize(1) : 0;
    const int share = std::max(room - firstValues, room / 2);
    std::vector<wxString> shown(labels.begin(), labels.end());
    int width = m_rowLabelWidth;
    if (room > 0 && width > share) {
        wxClientDC dc(this);
        dc.SetFont(GetLabelFont());
        // Where that is too little for the headings to differ, they take what they need to, but never all the room.
        const int step = std::max(dc.GetCharWidth() / 2, 1);
        const int most = std::max(std::min(m_rowLabelWidth, room - kStripWidth - dc.GetCharWidth()), share);
        std::optional<std::vector<wxString>> fitted;
        for (width = share; width < most && !fitted; width += step)
            fitted = distinctLabels(dc, labels, width - m_rowLabelMargin);
        if (fitted) {
            width -= step;
        } else {
            width = most;
            fitted = distinctLabels(dc, labels, width - m_rowLabelMargin);
        }
        for (std::size_t row = 0; row < shown.size(); ++row)
            shown[row] = fitted ? (*fitted)[row]
                                : wxControl::Ellipsize(labels[row], dc, wxELLIPSIZE_END, width - m_rowLabelMargin);
    }
    for (int row = 0; row < std::ssize(shown) && row < GetNumberRows(); ++row) {
        if (GetRowLabelValue(row) != shown[row])
            SetRowLabelValue(row, shown[row]);
    }
    if (width != GetRowLabelSize())
        SetRowLabelSize(width);
}
