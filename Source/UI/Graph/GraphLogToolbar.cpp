// The graph log's tool bar and its menu "More commands...".
#include "Engine/Base/ProjectType.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/GraphDialogs.h"
#include "UI/Graph/GraphExports.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Graph/StatusTexts.h"
#include "UI/Help/Help.h"
#include "UI/Properties/ConditionalLogWindow.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <wx/generic/stattextg.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr int kMoreCommands = 5109;
constexpr int kZoomIn = 8208;
constexpr int kZoomOut = 8209;
constexpr int kZoomExtents = 8210;
constexpr int kFitAllYAxes = 8212;
constexpr int kXAxisProperties = 8258;
constexpr int kExportCsv = 8274;
constexpr int kPlayback = 25319;

constexpr int kZoomLabelWidth = 70;
constexpr int kStatusTextWidth = 90;

struct eMoreCommand {
    int id;
    const char* label;
    void (*run)(eGraphLogWindow&);
    bool startsGroup = false;
    bool needsTab = true;  ///< it exports the channels of the active tab
};

constexpr eMoreCommand kMoreCommandItems[] = {
    {8310, "Auto Export Wizard", showAutoExportWizard},
    {kCommandSaveDataLog, "Save data log", [](eGraphLogWindow& window) { window.onSaveDataLog(); }, true, false},
    {8276, "Export graph to PNG", exportPng},
    {8278, "Export GPS data to TRC", exportTrc},
    {8279, "Export Serial GPS data", exportSerialGps},
    {8277, "Export track data", exportTrackData},
    {8329, "Conditional log", [](eGraphLogWindow&) { showConditionalLogDialog(); }, true, false},
    {wxID_HELP, "Help", [](eGraphLogWindow& window) { showHelpTopic(&window, "graphLog"); }, false, false},
};

}  // namespace

void eGraphLogWindow::buildToolbar()
{
    const auto addActionTool = [this](int id, const wxString& label, const wxString& icon, eKey action) {
        addTool(id, label, icon, [this, action] { perform(action); });
    };
    // Three tools have a tip that differs from their label.
    const auto setTip = [this](int id, const wxString& tip) { toolBar().SetToolShortHelp(id, tip); };
    addTool(kExportCsv, "Export to CSV", "exportCSVNew", [this] {
        if (activeTab())
            exportRawCsv(*this);
    });
    addTool(kMoreCommands, "More commands...", "dots", [this] { onMoreCommands(); });
    // Each group is a bar of its own, so that a narrow pane puts what does not fit on a line below rather than
    // behind an overflow arrow.
    startToolGroup();
    addActionTool(kZoomIn, "Zoom In", "zoomIn", eKEY_GRAPH_LOG_ZOOM_IN);
    addActionTool(kZoomOut, "Zoom Out", "zoomOut", eKEY_GRAPH_LOG_ZOOM_OUT);
    addActionTool(kZoomExtents, "Zoom extent ", "zoomExtent", eKEY_GRAPH_LOG_ZOOM_EXTENTS);
    setTip(kZoomExtents, "Zoom extents");
    startToolGroup();
    addActionTool(kFitAllYAxes, "Zoom Y ", "zoomY", eKEY_GRAPH_LOG_AXIS_FIT_ALL_Y);
    setTip(kFitAllYAxes, "Fit all Y axes");
    addActionTool(kPlayback, "Playback", "playback_start", eKEY_GRAPH_LOG_TOGGLE_LOG);
    startToolGroup();
    addTool(kXAxisProperties, "Axis properties", "graphlogCompare", showXAxisProperties);
    setTip(kXAxisProperties, "X axis properties");
    m_zoomLabel = addToolText(kZoomLabelWidth, " zoom: 1600% ");
    toolBar().Realize();
    startToolGroup();
    m_statusText1 = addToolText(kStatusTextWidth, " C: 0:00:00.000s ");
    m_statusText2 = addToolText(kStatusTextWidth, " L: 0:00:00.000s ");
    toolBar().Realize();

    for (const eMoreCommand& command : kMoreCommandItems) {
        const auto run = [this, &command](wxCommandEvent&) {
            if (activeTab() || !command.needsTab)
                command.run(*this);
        };
        Bind(wxEVT_MENU, run, command.id);
    }
}

wxGenericStaticText* eGraphLogWindow::addToolText(int width, const wxString& longestText)
{
    // A label that the toolkit draws has it lay out the whole window again at each change, which the cursor's time
    // does at every beat of playback; this one only repaints itself.
    const wxSize size(std::max(scaledX(width), GetTextExtent(longestText).x), GetCharHeight());
    auto* text =
        new wxGenericStaticText(&toolBar(), wxID_ANY, {}, wxDefaultPosition, size, wxST_NO_AUTORESIZE, "staticText");
    // Its own attributes, or its paint context would ask the toolkit for them each time.
    text->SetOwnFont(text->GetFont());
    text->SetOwnBackgroundColour(kToolBarBackground());
    text->SetOwnForegroundColour(kTextColour());
    toolBar().AddControl(text);
    return text;
}

void eGraphLogWindow::updateToolbar()
{
    // A label repaints itself whenever it is set, also to the text it shows.
    const auto show = [](wxGenericStaticText& text, const wxString& label) {
        if (text.GetLabel() != label)
            text.SetLabel(label);
    };
    if (const eStatusValues status = statusValues(m_navigator->view()); status != m_shownStatus) {
        const eStatusTexts texts = statusTexts(status);
        show(*m_statusText1, texts.position);
        show(*m_statusText2, texts.length);
        m_shownStatus = status;
    }
    if (zoom() != m_shownZoom) {
        m_zoomLabel->SetLabel(zoomText(zoom()));
        m_shownZoom = zoom();
    }
    if (theLogStore.playing != m_shownPlaying) {
        setToolIcon(kPlayback, theLogStore.playing ? "playback_pause" : "playback_start");
        m_shownPlaying = theLogStore.playing;
    }
    if (const bool axisTool = theDesktopType != eProjectType::Dyno; axisTool != m_shownAxisTool) {
        toolBarWith(kXAxisProperties).EnableTool(kXAxisProperties, axisTool);
        m_shownAxisTool = axisTool;
    }
}

void eGraphLogWindow::onMoreCommands()
{
    wxMenu menu;
    for (const eMoreCommand& command : kMoreCommandItems) {
        if (command.startsGroup)
            menu.AppendSeparator();
        menu.Append(command.id, command.label);
    }
    PopupMenu(&menu);
}
