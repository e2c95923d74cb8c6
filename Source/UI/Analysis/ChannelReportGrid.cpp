#include "UI/Analysis/ChannelReportGrid.h"

#include "Engine/Analysis/ChannelValueText.h"
#include "Engine/Channels/LogMap.h"
#include "UI/Analysis/ChannelCellRenderer.h"
#include "UI/Analysis/ChannelLabel.h"
#include "UI/Icons/ChannelIcons.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/GridTable.h"
#include "UI/Theme/Scale.h"

namespace {

constexpr eSchemeColour kMissingChannel{{160, 160, 160}, {255, 0, 0}};
constexpr eRgb kGridLine{70, 70, 70};

constexpr int kNameColumn = 0;
constexpr int kValueColumn = 1;

constexpr int kLabelHeight = 25;
constexpr int kNumberWidth = 64;
constexpr int kNumberPadding = 8;
constexpr int kIconRoom = 28;

}  // namespace

eChannelReportGrid::eChannelReportGrid(wxWindow* parent, const eChannelReport& report)
    : wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid"), m_report(report)
{
    CreateGrid(0, 0, wxGridSelectNone);
    guardGridKeys(*this);
    SetDefaultRenderer(new eReportCellRenderer);
    SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetDefaultCellFitMode(wxGridFitMode::Clip());
    SetDefaultColSize(scaledX(kNumberWidth));
    SetColLabelSize(scaledY(kLabelHeight));
    HideRowLabels();
    EnableEditing(false);
    DisableDragRowSize();
    DisableDragColSize();
    SetCellHighlightPenWidth(0);
    SetCellHighlightROPenWidth(0);
    applyColours();

    // The colour of the selection tells whether the grid has the focus.
    for (const auto& type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) {
        GetGridWindow()->Bind(type, [window = GetGridWindow()](wxFocusEvent& event) {
            window->Refresh();
            event.Skip();
        });
    }
}

void eChannelReportGrid::applyColours()
{
    SetDefaultCellBackgroundColour(kWindowBackground());
    SetDefaultCellTextColour(kTextColour());
    SetLabelBackgroundColour(kLabelBackground());
    SetLabelTextColour(kTextColour());
    SetGridLineColour(toColour(kGridLine));
}

void eChannelReportGrid::resetTable()
{
    std::vector<wxString> labels{"Channel"};
    for (const auto& [shown, label] :
         {std::pair(m_report.showValues, "Value"), {m_report.showMin, "Min"}, {m_report.showMax, "Max"}}) {
        if (shown)
            labels.emplace_back(label);
    }
    labels.emplace_back(" ");

    replaceGridTable(*this, new wxGridStringTable(m_report.count() * m_rowsPerChannel, static_cast<int>(labels.size())),
                     wxGridSelectNone);
    for (int column = 0; column < GetNumberCols(); ++column)
        SetColLabelValue(column, labels[column]);
}

void eChannelReportGrid::rebuild(const eCursorTicks& cursor, const std::optional<eFrameRange>& selectionSteps)
{
    const std::vector<std::optional<eFrameRange>> rowFrames = reportRowFrames(selectionSteps);
    const wxPoint scrolledTo = GetViewStart();
    m_rowsPerChannel = static_cast<int>(rowFrames.size());
    m_cursor = cursor;

    BeginBatch();
    applyColours();
    resetTable();
    int row = 0;
    for (const eChannelRef& channel : m_report.channels()) {
        fillName(row, channel);
        for (const std::optional<eFrameRange>& frames : rowFrames)
            fillExtremes(row++, channel, frames);
    }
    fillValues();
    autoSizeColumns();
    EndBatch();
    Scroll(scrolledTo);
}

void eChannelReportGrid::fillName(int row, const eChannelRef& channel)
{
    const eChannelId id = channel.target();
    SetCellValue(row, kNameColumn, reportChannelName(channel));
    SetCellTextColour(row, kNameColumn, id == kNoChannel ? kMissingChannel() : channelGraphColour(channel));
    SetCellRenderer(row, kNameColumn, new eChannelCellRenderer(channelIcon(theLogMap.channel(id))));

    const int unitColumn = GetNumberCols() - 1;
    SetCellValue(row, unitColumn, bracketedUnitText(channel));
    for (const int column : {kNameColumn, unitColumn}) {
        SetCellAlignment(row, column, wxALIGN_LEFT, wxALIGN_CENTRE);
        if (m_rowsPerChannel > 1)
            SetCellSize(row, column, m_rowsPerChannel, 1);
    }
}

void eChannelReportGrid::fillExtremes(int row, const eChannelRef& channel, const std::optional<eFrameRange>& frames)
{
    if (!m_report.showMin && !m_report.showMax)
        return;
    const eReportExtremes extremes = reportExtremes(channel.id, frames);
    int column = m_report.showValues ? kValueColumn + 1 : kValueColumn;
    if (m_report.showMin)
        setNumber(row, column++, channelValueText(channel, extremes.lowest));
    if (m_report.showMax)
        setNumber(row, column, channelValueText(channel, extremes.highest));
}

void eChannelReportGrid::fillValues()
{
    if (!m_report.showValues)
        return;
    for (int row = 0; row < GetNumberRows(); ++row) {
        const std::optional<int> tick = row % m_rowsPerChannel == 0 ? m_cursor.base : m_cursor.compared;
        setNumber(row, kValueColumn, formatChannelValueAtCursor(m_report.channels()[row / m_rowsPerChannel], tick));
    }
}

void eChannelReportGrid::refreshValues(const eCursorTicks& cursor)
{
    if (std::exchange(m_cursor, cursor) != cursor)
        fillValues();
}

/// A number that is cut off would read as another, so its column grows.
void eChannelReportGrid::setNumber(int row, int column, const wxString& text)
{
    if (GetCellValue(row, column) == text)
        return;
    SetCellValue(row, column, text);
    if (const int width = GetTextExtent(text).x + kNumberPadding; width > GetColSize(column))
        SetColSize(column, width);
}

void eChannelReportGrid::autoSizeColumns()
{
    AutoSizeColumn(kNameColumn, false);
    SetColSize(kNameColumn, GetColSize(kNameColumn) + scaledX(kIconRoom));
    AutoSizeColumn(GetNumberCols() - 1, false);
}

void eChannelReportGrid::showSelection(std::optional<int> channel)
{
    if (channel) {
        for (int lap = m_rowsPerChannel - 1; lap >= 0; --lap)
            MakeCellVisible(*channel * m_rowsPerChannel + lap, -1);
    }
    GetGridWindow()->Refresh();
}
