#include "UI/Analysis/TableView.h"

#include "Engine/Store/LogStore.h"
#include "UI/Analysis/GraphCursor.h"
#include "UI/Analysis/PanelProperties.h"
#include "UI/Analysis/TableDrawer.h"
#include "UI/Analysis/TableViewConfigDialog.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"

#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace {

struct eValueTool {
    int id;
    const char* label;
    const char* iconName;
    eTableStatistic statistic;
};

constexpr eValueTool kValueTools[] = {
    {25359, "Show mean value", "mean", eTableStatistic::Mean},
    {25360, "Show variance", "variance", eTableStatistic::Variance},
    {25361, "Show number of samples", "count", eTableStatistic::Count},
    {25351, "Show maximal value", "max", eTableStatistic::Max},
    {25350, "Show minimal value", "min", eTableStatistic::Min},
    {25362, "Show value range", "delta", eTableStatistic::Range},
};

constexpr int kSavedDecimals = 2;

void saveAxis(ePaneSettings& settings, const wxString& letter, const eTableAxis& axis)
{
    settings.setChannel("axis" + letter, axis.channel);
    settings.setEnum("interpType" + letter, axis.creation);
    settings.setTypedFloat("minValue" + letter, static_cast<float>(axis.min), kSavedDecimals);
    settings.setTypedFloat("maxValue" + letter, static_cast<float>(axis.max), kSavedDecimals);
    settings.setInt("numOfBins" + letter, axis.points);
    settings.setTypedFloat("step" + letter, static_cast<float>(axis.step), kSavedDecimals);
}

eTableAxis loadAxis(const ePaneSettings& settings, const wxString& letter)
{
    constexpr double kLimit = std::numeric_limits<float>::max() / 2;
    const bool linear = settings.getInt("interpType" + letter, 0) != 0;
    eTableAxis axis{.channel = settings.getChannel("axis" + letter),
                    .min = settings.getDouble("minValue" + letter, 0, -kLimit, kLimit),
                    .max = settings.getDouble("maxValue" + letter, 1, -kLimit, kLimit),
                    .step = settings.getDouble("step" + letter, 1, 0, kLimit),
                    .points = settings.getInt("numOfBins" + letter, 0),
                    .creation = linear ? eAxisCreation::LinearInterpolation : eAxisCreation::Step};
    axis.makeUsable();
    return axis;
}

}  // namespace

eTableView::eTableView(wxWindow* parent)
    : eContainerPane(parent, "Table Builder", "tableView"), m_drawer(new eTableDrawer(*this))
{
    createToolbar();
    setContent(m_drawer);
    // The rows' bar beside the table, the columns' bar below it.
    auto* vertical = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    vertical->Hide();
    auto* beside = new wxBoxSizer(wxHORIZONTAL);
    GetSizer()->Detach(m_drawer);
    beside->Add(m_drawer, wxSizerFlags(1).Expand());
    beside->Add(vertical, wxSizerFlags().Expand());
    GetSizer()->Add(beside, wxSizerFlags(1).Expand());
    auto* horizontal = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    horizontal->Hide();
    addBar(horizontal);
    m_drawer->setScrollBars(horizontal, vertical);
    m_drawer->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) { showContextMenu(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { m_drawer->onKey(event); });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { m_drawer->copyCells(); }, kCopyCellsId);
    // A pane too low for the table's labels and a row scrolls, rather than lay the names over each other.
    scrollBelowCaption([this] { return m_drawer->leastHeight(); });
}

void eTableView::createToolbar()
{
    addTool(kPanelPropertiesId, kPanelPropertiesLabel, "properties", [this] { onProperties(); });
    addTool(kSwapAxesId, kSwapAxesLabel, "swap", [this] { onSwapAxes(); });
    addTool(kScatterPlotId, "Generate scatter plot", "scatterPlot", [this] { onGenerateScatterPlot(); });
    toolBar().SetToolShortHelp(kScatterPlotId, "Scatter plot");
    startToolGroup();
    // The averages, then the extremes: in a narrow pane each group takes a line of its own.
    for (const eValueTool& tool : kValueTools) {
        if (tool.statistic == eTableStatistic::Max)
            startToolGroup();
        addTool(
            tool.id, tool.label, tool.iconName, [this, &tool] { showStatistic(tool.statistic); }, wxITEM_CHECK);
    }
    showStatistic(m_statistic);
}

void eTableView::saveSettings(ePaneSettings& settings) const
{
    for (std::size_t axis = 0; axis < m_axes.size(); ++axis)
        saveAxis(settings, kTableAxisLetters[axis], m_axes[axis]);
    settings.setChannel("zChannel", m_settings.channel);
    settings.setInt("parameter", m_settings.parameter);
    settings.setEnum("gradient", m_settings.gradient);
}

void eTableView::loadSettings(const ePaneSettings& settings)
{
    for (std::size_t axis = 0; axis < m_axes.size(); ++axis)
        m_axes[axis] = loadAxis(settings, kTableAxisLetters[axis]);
    m_settings.channel = settings.getChannel("zChannel");
    m_settings.parameter = settings.getInt("parameter", 0);
    m_settings.gradient = settings.getEnum("gradient", eGradient::None, eGradient::DarkToRed);
    requestRebuild();
}

ePaneSettings eTableView::scatterSettingsFromAxes() const
{
    ePaneSettings settings;
    for (std::size_t axis = 0; axis < m_axes.size(); ++axis) {
        const wxString letter = kTableAxisLetters[axis];
        settings.setChannel("axis" + letter, m_axes[axis].channel);
        settings.setBool("autoscale" + letter, false);
        settings.setTypedDouble("min" + letter, m_axes[axis].min, kSavedDecimals);
        settings.setTypedDouble("max" + letter, m_axes[axis].max, kSavedDecimals);
    }
    settings.setChannel("axisZ", m_settings.channel);
    settings.setBool("autoscaleZ", true);
    return settings;
}

void eTableView::resolveChannels()
{
    m_settings.channel.resolve();
    for (eTableAxis& axis : m_axes)
        axis.channel.resolve();
}

void eTableView::rebuild(eChangeSet /*changes*/)
{
    resolveChannels();
    m_drawer->setPicture({buildTable(m_settings, m_axes, m_statistic), eLabel::of(m_axes[0].channel),
                          eLabel::of(m_axes[1].channel), eLabel::of(m_settings.channel)});
    followLeastContentHeight();
    m_drawer->setMarkers({});
    placeMarkers(graphCursorTicks());
}

void eTableView::onTick()
{
    const eCursorTicks ticks = graphCursorTicks();
    if (ticks != m_markedTicks || !m_drawer->markers().trace.empty())
        placeMarkers(ticks);
}

void eTableView::placeMarkers(const eCursorTicks& ticks)
{
    const auto placeOf = [this](std::optional<int> tick) {
        return tick ? std::optional(cursorFractions(m_axes, *tick)) : std::nullopt;
    };
    eTableMarkers markers{placeOf(ticks.base), placeOf(ticks.compared), m_drawer->markers().trace};
    markers.advanceTrace(theLogStore.playing);
    m_drawer->setMarkers(markers);
    m_markedTicks = ticks;
}

void eTableView::showStatistic(eTableStatistic statistic)
{
    m_statistic = statistic;
    for (const eValueTool& tool : kValueTools)
        toolBarWith(tool.id).ToggleTool(tool.id, tool.statistic == statistic);
    requestRebuild();
}

void eTableView::onProperties()
{
    eTableViewConfigDialog dialog(this, m_settings, m_axes);
    if (!runPanelProperties(dialog))
        return;
    m_settings = dialog.settings();
    m_axes = dialog.axes();
    requestRebuild();
}

void eTableView::onSwapAxes()
{
    std::swap(m_axes[0], m_axes[1]);
    requestRebuild();
}

void eTableView::onGenerateScatterPlot()
{
    theChildrenManager.setActivePane(this);
    theContainerWindow->addNewPane(wxRIGHT, "ScatterPlot", scatterSettingsFromAxes());
}

void eTableView::showContextMenu()
{
    wxMenu menu;
    menu.Append(kPanelPropertiesId, kPanelPropertiesLabel);
    menu.Append(kSwapAxesId, kSwapAxesLabel);
    menu.Append(kCopyCellsId, "Copy cells\tCtrl+C");
    PopupMenu(&menu);
}
