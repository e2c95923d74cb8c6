#include "UI/Analysis/ScatterPlotWindow.h"

#include "Engine/Analysis/TableAxis.h"
#include "Engine/Store/LogStore.h"
#include "UI/Analysis/GraphCursor.h"
#include "UI/Analysis/PanelProperties.h"
#include "UI/Analysis/ScatterImage.h"
#include "UI/Analysis/ScatterOverlay.h"
#include "UI/Analysis/ScatterPlotConfigDialog.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/PaneCanvas.h"
#include "UI/Theme/WindowTools.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>

namespace {

constexpr int kGenerateTable = 25189;
constexpr int kIncreaseMarker = 8343;
constexpr int kDecreaseMarker = 8344;
constexpr int kFirstLegendPlacement = 25335;

constexpr int kStoredDecimals = 2;
constexpr int kOpaqueDepth = 24;

void saveAxis(ePaneSettings& settings, const wxString& letter, const eScatterAxis& axis)
{
    const auto saveLimit = [&](const wxString& key, double limit) {
        const bool fits = std::abs(limit) <= std::numeric_limits<float>::max();
        settings.setTypedFloat(key, fits ? static_cast<float>(limit) : std::numeric_limits<float>::infinity(),
                               kStoredDecimals);
    };
    settings.setChannel("axis" + letter, axis.channel);
    settings.setBool("autoscale" + letter, axis.autoscale);
    saveLimit("min" + letter, axis.min);
    saveLimit("max" + letter, axis.max);
}

eScatterAxis loadAxis(const ePaneSettings& settings, const wxString& letter)
{
    const auto loadLimit = [&](const wxString& key, double automatic) {
        return settings.getString(key).empty() ? 0 : settings.getDouble(key, automatic);
    };
    eScatterAxis axis{settings.getChannel("axis" + letter), settings.getBool("autoscale" + letter, true)};
    if (!axis.autoscale) {
        axis.min = loadLimit("min" + letter, eGraphAxis::kAutomaticMin);
        axis.max = loadLimit("max" + letter, eGraphAxis::kAutomaticMax);
    }
    return axis;
}

void saveTableAxis(ePaneSettings& table, const wxString& letter, const eScatterAxis& axis, const eValueScale& gridLines)
{
    const eValueRange range = axis.valueRange(false);
    table.setChannel("axis" + letter, axis.channel);
    table.setEnum("interpType" + letter, eAxisCreation::LinearInterpolation);
    table.setTypedDouble("minValue" + letter, range.minimum, kStoredDecimals);
    table.setTypedDouble("maxValue" + letter, range.maximum, kStoredDecimals);
    table.setInt("numOfBins" + letter,
                 std::clamp(static_cast<int>(gridLines.values.size()), kMinTablePoints, kMaxTablePoints));
}

}  // namespace

eScatterPlotWindow::eScatterPlotWindow(wxWindow* parent)
    : eLogUserWindow(parent, "Scatter Plot", "scatterPlot"),
      m_canvas(new ePaneCanvas(*this, [this](wxDC& dc, wxSize size) { draw(dc, size); }))
{
    addTool(kPanelPropertiesId, kPanelPropertiesLabel, "properties", [this] { onProperties(); });
    addTool(kSwapAxesId, kSwapAxesLabel, "swap", [this] { swapXY(); });
    addTool(kGenerateTable, "Generate table", "tableView", [this] { generateTable(); });
    setContent(m_canvas);
    setRebuildTriggers(kDataChanges | eChangeSet{eChange::Selection});

    Bind(wxEVT_CHAR_HOOK, &eScatterPlotWindow::onCharHook, this);
    m_canvas->Bind(wxEVT_LEFT_DCLICK, &eScatterPlotWindow::onLeftDoubleClick, this);
    m_canvas->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { showContextMenu(); });
}

// Settings

void eScatterPlotWindow::saveSettings(ePaneSettings& settings) const
{
    saveAxis(settings, "X", m_settings.x);
    saveAxis(settings, "Y", m_settings.y);
    saveAxis(settings, "Z", m_settings.colour);
    settings.setEnum("legendPlacement", m_settings.legendPlacement);
    settings.setInt("pointSize", m_settings.pointSize);
    settings.setInt("traceWidth", m_settings.traceWidth);
    settings.setInt("traceLength", m_settings.traceLength);
}

void eScatterPlotWindow::loadSettings(const ePaneSettings& settings)
{
    using Limits = eScatterSettings;
    const eScatterSettings usual;
    m_settings = {.x = loadAxis(settings, "X"),
                  .y = loadAxis(settings, "Y"),
                  .colour = loadAxis(settings, "Z"),
                  .pointSize =
                      settings.getInt("pointSize", usual.pointSize, Limits::kMinPointSize, Limits::kMaxPointSize),
                  .traceWidth = settings.getInt("traceWidth", usual.traceWidth, 0, Limits::kMaxTraceWidth),
                  .traceLength = settings.getInt("traceLength", usual.traceLength, 0, Limits::kMaxTraceLength),
                  .legendPlacement = settings.getEnum("legendPlacement", usual.legendPlacement, eLegendPlacement::Off)};
    requestRebuild();
}

ePaneSettings eScatterPlotWindow::tableSettingsFromAxes() const
{
    const eScatterLayout shown = layout();
    ePaneSettings table;
    saveTableAxis(table, "X", m_settings.x, shown.xTicks);
    saveTableAxis(table, "Y", m_settings.y, shown.yTicks);
    table.setChannel("zChannel", m_settings.colour.channel);
    return table;
}

// Upkeep

void eScatterPlotWindow::resolveChannels()
{
    for (eScatterAxis* axis : {&m_settings.x, &m_settings.y, &m_settings.colour})
        axis->channel.resolve();
}

void eScatterPlotWindow::rebuild(eChangeSet)
{
    resolveChannels();
    m_plot = computeScatterPlot(m_settings, graphSelectionSteps());
    m_image = wxBitmap();

    // A trace holds raw values of the channels that were on the axes before.
    m_cursor.update(m_settings, graphCursorTicks(), false);
}

void eScatterPlotWindow::onTick()
{
    const eScatterCursor before = m_cursor;
    m_cursor.update(m_settings, graphCursorTicks(), theLogStore.playing);
    if (m_cursor != before)
        m_canvas->Refresh(false);
}

eScatterLayout eScatterPlotWindow::layout() const
{
    return eScatterLayout::of(m_plot, m_canvas->GetClientSize());
}

void eScatterPlotWindow::draw(wxDC& dc, wxSize size)
{
    if (size.x <= 0 || size.y <= 0)
        return;
    if (!m_image.IsOk() || m_imageLayout.size != size) {
        m_imageLayout = layout();
        m_image.CreateWithDIPSize(size, GetContentScaleFactor(), kOpaqueDepth);
        wxMemoryDC imageDC(m_image);
        drawPlotImage(imageDC, m_imageLayout, m_plot, m_settings);
    }
    dc.DrawBitmap(m_image, 0, 0);
    if (!m_imageLayout.frame.IsEmpty()) {
        drawCursorAndTrace(dc, m_imageLayout, m_plot, m_settings, m_cursor);
        drawScatterLegend(dc, m_imageLayout, m_plot, m_settings, m_cursor);
    }
}

// Commands

void eScatterPlotWindow::onProperties()
{
    eScatterPlotConfigDialog dialog(this, m_settings);
    if (runPanelProperties(dialog)) {
        m_settings = dialog.settings();
        requestRebuild();
    }
}

void eScatterPlotWindow::swapXY()
{
    std::swap(m_settings.x, m_settings.y);
    requestRebuild();
}

void eScatterPlotWindow::changeMarkerSize(int by)
{
    m_settings.pointSize =
        std::clamp(m_settings.pointSize + by, eScatterSettings::kMinPointSize, eScatterSettings::kMaxPointSize);
    requestRebuild();
}

void eScatterPlotWindow::generateTable()
{
    theChildrenManager.setActivePane(this);
    theContainerWindow->addNewPane(wxRIGHT, "TableBuilder", tableSettingsFromAxes());
}

void eScatterPlotWindow::showContextMenu()
{
    wxMenu menu;
    menu.Append(kPanelPropertiesId, kPanelPropertiesLabel);
    menu.Append(kIncreaseMarker, "Increase marker size\t+")
        ->Enable(m_settings.pointSize < eScatterSettings::kMaxPointSize);
    menu.Append(kDecreaseMarker, "Decrease marker size\t-")
        ->Enable(m_settings.pointSize > eScatterSettings::kMinPointSize);
    menu.Append(kSwapAxesId, kSwapAxesLabel);

    auto* placements = new wxMenu;
    int id = kFirstLegendPlacement;
    for (const wxString& name : legendPlacementNames())
        placements->AppendRadioItem(id++, name);
    placements->Check(kFirstLegendPlacement + static_cast<int>(m_settings.legendPlacement), true);
    menu.AppendSubMenu(placements, "Set legend position");

    const std::optional<int> chosen = popupMenuChoice(*this, menu);
    if (!chosen)
        return;
    switch (const int choice = *chosen) {
    case wxID_NONE: break;
    case kPanelPropertiesId: onProperties(); break;
    case kIncreaseMarker: changeMarkerSize(1); break;
    case kDecreaseMarker: changeMarkerSize(-1); break;
    case kSwapAxesId: swapXY(); break;
    default:
        m_settings.legendPlacement = static_cast<eLegendPlacement>(choice - kFirstLegendPlacement);
        m_canvas->Refresh(false);
    }
}

void eScatterPlotWindow::onCharHook(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_SPACE: onProperties(); break;
    case '-':
    case WXK_NUMPAD_SUBTRACT: changeMarkerSize(-1); break;
    case '=':
    case '+':
    case WXK_NUMPAD_ADD: changeMarkerSize(1); break;
    default: event.Skip();
    }
}

void eScatterPlotWindow::onLeftDoubleClick(wxMouseEvent& event)
{
    rebuildIfStale();
    const std::optional<eScatterPoint> point = layout().pointNear(m_plot, event.GetPosition());
    if (point && theGraphLogWindow) {
        theGraphLogWindow->setCursorPosition(graphPositionOf(*point));
        onTick();
    }
}
