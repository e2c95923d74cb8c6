#include "Engine/Base/ProjectType.h"
#include "GraphLogFixture.h"
#include "Support/Sandbox.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Graph/GraphExports.h"
#include "UI/Panes/TabWindow.h"
#include "UI/Properties/PropertyGrid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>
#include <wx/choice.h>
#include <wx/generic/stattextg.h>
#include <wx/image.h>
#include <wx/scrolbar.h>
#include <wx/toolbar.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr int kXAxisProperties = 8258;
constexpr int kExportCsv = 8274;
constexpr int kExportPng = 8276;

class GraphLogWindow : public GraphLogFixture {
protected:
    ~GraphLogWindow() override { wxSetWorkingDirectory(m_workingFolder); }

    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        window.ProcessWindowEvent(event);
    }

    /// The bar of the group that holds the tool.
    wxToolBar& toolBarWith(int id)
    {
        for (wxToolBar* bar : findChildren<wxToolBar>(window)) {
            if (bar->FindById(id))
                return *bar;
        }
        ADD_FAILURE() << "no tool " << id;
        return *findChildren<wxToolBar>(window).front();
    }

    static void saveNextAs(const wxString& path)
    {
        setFileChooser([path](eFileRequest&) { return std::vector{path}; });
    }

    static std::vector<wxString> tabNames(eGraphLogWindow& graphLog)
    {
        graphLog.updateDisplay();
        const eTabWindow& row = graphLog.canvas().tabs().row();
        std::vector<wxString> names;
        for (int index = 0; index < row.tabCount(); ++index)
            names.push_back(row.tab(index).name());
        return names;
    }

private:
    wxString m_workingFolder = wxGetCwd();
};

TEST_F(GraphLogWindow, PaintsNoTraceForACursorMoveAndNothingWhenIdle)
{
    // The canvas outlives this body and still paints as the fixture takes it down: the count must live as long.
    const auto paintCount = std::make_shared<int>(0);
    int& paints = *paintCount;
    int selections = 0;
    canvas.Bind(wxEVT_PAINT, [paintCount](wxPaintEvent& event) {
        ++*paintCount;
        event.Skip();
    });
    const eSubscription subscription =
        theBroadcast.subscribe([&](eChange change) { selections += change == eChange::Selection; });
    clickAt(canvas, pointIn(1, 600));
    ASSERT_TRUE(waitUntil([this] { return !canvas.painter().needsRepaint(tab, canvas.view()); }));
    const int traceLayers = canvas.painter().traceLayerCount();

    paints = 0;
    dragMouse(canvas, pointIn(1, 650), pointIn(1, 800));
    pressKeys("Left");
    ASSERT_TRUE(waitUntil([this] { return !canvas.painter().needsRepaint(tab, canvas.view()); }));
    EXPECT_GT(paints, 0);
    EXPECT_EQ(canvas.painter().traceLayerCount(), traceLayers);

    paints = 0;
    for (int beat = 0; beat < 5; ++beat) {
        host.beat();
        pumpEvents();
    }
    EXPECT_EQ(paints, 0);

    for (int move = 0; move < 5; ++move)
        window.moveCursor(1, false, true);
    host.beat();
    EXPECT_EQ(selections, 1);
}

TEST_F(GraphLogWindow, ACanvasSqueezedToNothingAsksForNoRepaint)
{
    ASSERT_TRUE(waitUntil([this] { return !canvas.painter().needsRepaint(tab, canvas.view()); }));
    const wxSize size = canvas.GetSize();
    for (const wxSize squeezed : {wxSize(size.x, 0), wxSize(0, size.y)}) {
        canvas.SetSize(squeezed);
        EXPECT_FALSE(canvas.refreshIfChanged()) << squeezed.x << " x " << squeezed.y;
    }
    canvas.SetSize(size.x, size.y / 2);
    EXPECT_TRUE(canvas.refreshIfChanged());
}

TEST_F(GraphLogWindow, ACursorMoveRepaintsOnlyTheToolBarTextsThatChange)
{
    struct eShownText {
        wxGenericStaticText* text;
        wxString label;
        std::shared_ptr<int> paints = std::make_shared<int>(0);
    };
    std::vector<eShownText> texts;
    for (wxGenericStaticText* text : findChildren<wxGenericStaticText>(window)) {
        eShownText& shown = texts.emplace_back(eShownText{text, text->GetLabel()});
        text->Bind(wxEVT_PAINT, [paints = shown.paints](wxPaintEvent& event) {
            ++*paints;
            event.Skip();
        });
    }
    ASSERT_EQ(texts.size(), 3U) << "the zoom, the cursor's place and the length of the view";
    // Painted once as the window first shows them, and counted from then on.
    for (const eShownText& shown : texts)
        shown.text->Refresh();
    ASSERT_TRUE(waitUntil(
        [&] { return std::ranges::all_of(texts, [](const eShownText& shown) { return *shown.paints > 0; }); }));
    pumpEvents();
    for (const eShownText& shown : texts)
        *shown.paints = 0;
    for (int move = 0; move < 5; ++move) {
        window.moveCursor(1, false, false);
        host.beat();
    }
    const auto changed = [](const eShownText& shown) { return shown.text->GetLabel() != shown.label; };
    ASSERT_EQ(std::ranges::count_if(texts, changed), 1);
    EXPECT_TRUE(waitUntil([&] {
        return std::ranges::all_of(texts,
                                   [&](const eShownText& shown) { return !changed(shown) || *shown.paints > 0; });
    }));
    pumpEvents();
    for (const eShownText& shown : texts) {
        if (!changed(shown))
            EXPECT_EQ(*shown.paints, 0) << shown.label;
    }
}

TEST_F(GraphLogWindow, AnEmbeddedOneSharesTheTabsButNotTheView)
{
    wxFrame frame(nullptr, wxID_ANY, "Embedded");
    auto& embedded = *new eGraphLogWindow(&frame, eGraphLogRole::Embedded);
    showAndWait(frame);
    EXPECT_EQ(theGraphLogWindow, &window);
    EXPECT_TRUE(!embedded.caption() && findChildren<wxToolBar>(embedded).empty());
    embedded.zoomIn();
    EXPECT_EQ(window.zoom(), 1);

    eTabWindow& row = canvas.tabs().row();
    row.duplicateTab(row.tab(0));
    row.addNewTab();
    row.commitPendingRename();
    row.moveTabLeft(row.tab(2));
    EXPECT_THAT(tabNames(embedded), ElementsAre("Engine", "Tab3", "Engine2"));
    EXPECT_EQ(theChildrenManager.graphLists[2]->graphs, tab.graphs);
    EXPECT_EQ(embedded.activeTab(), &tab);

    row.closeTab(row.tab(0));
    EXPECT_EQ(embedded.canvas().tabs().shownTab(), nullptr);
    EXPECT_EQ(embedded.activeTab()->name, "Tab3");

    theChildrenManager.clearGraphLists();
    window.zoomIn();
    pumpEvents();
    EXPECT_EQ(window.activeTab(), nullptr);
    EXPECT_EQ(window.zoom(), 2);
}

TEST_F(GraphLogWindow, KeepsZoomAndActiveTabInItsSettings)
{
    const auto load = [this](const char* zoom, const char* activeTab) {
        window.loadSettings(ePaneSettings({{"zoom", zoom}, {"activeTab", activeTab}}));
        return window.currentSettings().getString("zoom");
    };
    theChildrenManager.addGraphList(std::make_unique<eGraphTab>("Chassis"));
    EXPECT_EQ(load("0.25", "Chassis"), "0.250000");
    EXPECT_EQ(window.currentSettings().getString("activeTab"), "Chassis");
    EXPECT_EQ(window.activeTab()->name, "Chassis");
    EXPECT_EQ(load("1001", "Gone"), "0.250000");
    EXPECT_EQ(window.activeTab(), &tab);
    EXPECT_EQ(load("150", ""), "16.000000");
}

/// Settings without a zoom, as those of a desktop that the layout gives none: the whole log, which stays whole when a
/// log is added, and is not written as a zoom of the desktop's own until the user moves the view.
TEST_F(GraphLogWindow, WithoutAZoomOfItsOwnShowsTheWholeLog)
{
    const auto shown = [this] {
        const eGraphView view = canvas.view();
        return std::pair{view.firstVisibleTick(), view.lastVisibleTick()};
    };
    window.loadSettings(ePaneSettings({{"activeTab", "Engine"}}));
    host.beat();
    EXPECT_EQ(shown().first, 0);
    EXPECT_THAT(shown().second, testing::AllOf(testing::Ge(120'000), testing::Le(130'000)));
    EXPECT_EQ(window.currentSettings(), ePaneSettings({{"activeTab", "Engine"}}));
    EXPECT_EQ(toolText(0), wxString::Format("zoom: %.1f%%", 100 * window.zoom()));

    // A second log, after the first.
    addTestLog(60'000, "second.vdxlog");
    theBroadcast.send(eChange::Store);
    host.beat();
    EXPECT_EQ(shown().first, 0);
    EXPECT_GE(shown().second, theLogStore.visibleLength());

    window.zoomIn();
    const double chosen = window.zoom();
    host.beat();
    EXPECT_EQ(window.zoom(), chosen);
    EXPECT_EQ(window.currentSettings().getDouble("zoom", 0), std::round(chosen * 1e6) / 1e6);

    window.loadSettings(ePaneSettings({{"zoom", "0.02"}, {"activeTab", "Engine"}}));
    host.beat();
    EXPECT_EQ(window.zoom(), 0.02);
}

/// A desktop's node keeps what the pane last wrote into it and hands that map to the next save: a setting the pane
/// leaves out now must not keep its older value, while keys the pane does not read stay as they are.
TEST_F(GraphLogWindow, SavingOverOlderSettingsLeavesNoStaleZoom)
{
    ePaneSettings node({{"zoom", "0.020273"}, {"activeTab", "Old"}, {"future", "kept"}});
    window.loadSettings(ePaneSettings({{"activeTab", "Engine"}}));
    host.beat();
    window.saveSettings(node);
    EXPECT_EQ(node, ePaneSettings({{"activeTab", "Engine"}, {"future", "kept"}}));

    window.zoomIn();
    host.beat();
    window.saveSettings(node);
    EXPECT_EQ(node.getDouble("zoom", 0), std::round(window.zoom() * 1e6) / 1e6);
    EXPECT_EQ(node.getString("future"), "kept");

    window.loadSettings(ePaneSettings({{"activeTab", "Engine"}}));
    host.beat();
    window.saveSettings(node);
    EXPECT_EQ(node, ePaneSettings({{"activeTab", "Engine"}, {"future", "kept"}}));
}

TEST_F(GraphLogWindow, AComparisonByDistanceExportsTheBaseLapsTicks)
{
    compareTwoLaps(eXAxisMode::Distance);
    window.setCursorPosition(5000);
    EXPECT_EQ(toolText(1), "C: 500.000m");
    EXPECT_EQ(theLogStore.valueAtCursor(channelSlot(testChannelId("ecu.rpm"))), 600);

    window.moveCursor(-50, false, true);
    EXPECT_EQ(exportedTicks(window), (eTickSpan{29'500, 30'000}));
    acceptNextDialog();
    saveNextAs(sandbox().path("lap.csv"));
    command(kExportCsv);
    const std::string text = fileContent(sandbox().path("lap.csv"));
    EXPECT_THAT(text, HasSubstr(";50;590;36;"));
    EXPECT_EQ(std::ranges::count(text, '\n'), 501);
}

TEST_F(GraphLogWindow, WritesItsPictureOrSaysWhyNot)
{
    saveNextAs(sandbox().path("graph.png"));
    command(kExportPng);
    EXPECT_EQ(wxImage(sandbox().path("graph.png")).GetSize(), canvas.GetClientSize());

    saveNextAs(sandbox().path("graph.png/below.png"));
    command(kExportPng);
    // A test log is no device log: there is nothing that could be saved, and the message says so.
    saveNextAs(sandbox().path("run.tracemilllog"));
    command(kCommandSaveDataLog);
    EXPECT_FALSE(wxFileExists(sandbox().path("run.tracemilllog")));
    addTestLog(100, "second.vdxlog");
    command(kCommandSaveDataLog);

    // A command that needs no channels works without tabs.
    theChildrenManager.clearGraphLists();
    command(kExportPng);
    command(kCommandSaveDataLog);
    EXPECT_THAT(sandbox().user.messages,
                ElementsAre(HasSubstr("below.png"), HasSubstr("run.tracemilllog' was not saved: only a device's"),
                            "Not able to save multiple files.", "Not able to save multiple files."));
}

TEST_F(GraphLogWindow, TheToolsHaveTheirLabelsAndTipsInOrder)
{
    // The tools come in groups, a bar each, one after another.
    std::vector<int> order;
    for (const wxToolBar* each : findChildren<wxToolBar>(window)) {
        for (std::size_t index = 0; index < each->GetToolsCount(); ++index) {
            if (const wxToolBarToolBase* tool = each->GetToolByPos(static_cast<int>(index)); tool->IsButton())
                order.push_back(tool->GetId());
        }
    }
    saveScreenshot(window, "graph-log-tools");
    const struct {
        int id;
        const char* label;
        const char* tip;
    } tools[] = {{kExportCsv, "Export to CSV", "Export to CSV"},
                 {5109, "More commands...", "More commands..."},
                 {8208, "Zoom In", "Zoom In"},
                 {8209, "Zoom Out", "Zoom Out"},
                 {8210, "Zoom extent ", "Zoom extents"},
                 {8212, "Zoom Y ", "Fit all Y axes"},
                 {25319, "Playback", "Playback"},
                 {kXAxisProperties, "Axis properties", "X axis properties"}};
    ASSERT_EQ(order.size(), std::size(tools));
    for (std::size_t index = 0; index < order.size(); ++index) {
        const auto& tool = tools[index];
        EXPECT_EQ(order[index], tool.id) << tool.tip;
        const wxToolBar& bar = toolBarWith(tool.id);
        EXPECT_EQ(bar.FindById(tool.id)->GetLabel(), tool.label);
        EXPECT_EQ(bar.GetToolShortHelp(tool.id), tool.tip);
    }
}

TEST_F(GraphLogWindow, GraphsTooHighForAPaneScrollWithABarAndFollowTheKeys)
{
    wxScrollBar* bar = nullptr;
    for (wxScrollBar* each : findChildren<wxScrollBar>(window))
        bar = each->GetName() == "graphsScrollBar" ? each : bar;
    ASSERT_NE(bar, nullptr);
    const auto overflow = [this] {
        eGraphTab laidOut = tab;
        layoutGraphs(laidOut, canvas.view());
        return graphsOverflow(laidOut, canvas.view());
    };
    const auto settle = [&] {
        return waitUntil([&] {
            host.beat();
            return bar->IsShown() == (overflow() > 0);
        });
    };
    EXPECT_TRUE(settle());
    EXPECT_FALSE(bar->IsShown());

    // As low as a pane may be: the three graphs lie beyond the canvas, and the keys that make the last one current
    // bring it into sight.
    host.frame().SetClientSize(1100, 190);
    EXPECT_TRUE(settle());
    ASSERT_TRUE(bar->IsShown());
    const wxRect area = graphsArea(canvas.view());
    EXPECT_EQ(bar->GetRange(), area.height + overflow());
    for (int step = 0; step < 3; ++step)
        window.perform(eKEY_GRAPH_LOG_CHANGE_SELECTION_DOWN);
    window.updateDisplay();
    ASSERT_EQ(tab.current.graph, 2);
    layoutGraphs(tab, canvas.view());
    EXPECT_TRUE(area.Contains(graphRect(tab, canvas.view(), 2)));
    EXPECT_EQ(bar->GetThumbPosition(), navigator.graphsOffset());
    EXPECT_GT(navigator.graphsOffset(), 0);

    // High again, the graphs fit: no bar, and nothing is scrolled.
    host.frame().SetClientSize(1100, 700);
    EXPECT_TRUE(settle());
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(navigator.graphsOffset(), 0);
}

TEST_F(GraphLogWindow, TheXAxisDialogNeedsTwoLapsAndNoDyno)
{
    onNextDialog([](wxDialog& dialog) {
        saveScreenshot(dialog, "graph-dialog-x-axis");
        wxChoice& axis = *findChildren<wxChoice>(dialog).front();
        axis.SetSelection(0);
        wxCommandEvent event(wxEVT_CHOICE, axis.GetId());
        axis.ProcessWindowEvent(event);
        pressButton(dialog, wxID_OK);
    });
    command(kXAxisProperties);
    EXPECT_EQ(theLogStore.xAxisMode, eXAxisMode::Time);

    theLogStore.deleteLap(1);
    command(kXAxisProperties);
    EXPECT_THAT(sandbox().user.messages, ElementsAre("There are no laps in the log to compare."));

    theDesktopType = eProjectType::Dyno;
    host.beat();
    EXPECT_FALSE(toolBarWith(kXAxisProperties).GetToolEnabled(kXAxisProperties));
}

TEST_F(GraphLogWindow, TheAxisDialogEditsInPlaceAndClosingRestores)
{
    const eGraphAxis& axis = tab.graphs[0].axes[0];
    const eGraphAxis opening = axis;
    const auto setRange = [](wxDialog& dialog, double minimum, double maximum) {
        ePropertyGrid& grid = *findChildren<ePropertyGrid>(dialog).front();
        grid.ChangePropertyValue(grid.GetPropertyByLabel("Range mode"), 1L);
        grid.ChangePropertyValue(grid.GetPropertyByLabel(" Min value"), minimum);
        grid.ChangePropertyValue(grid.GetPropertyByLabel(" Max value"), maximum);
        pressButton(dialog, wxID_OK);
    };
    onNextDialog([&](wxDialog& dialog) {
        setRange(dialog, 5, 5);
        EXPECT_TRUE(dialog.IsShown() && !axis.autoscale);
        dialog.Close();
    });
    window.perform(eKEY_GRAPH_LOG_AXIS_PROPERTIES);
    EXPECT_THAT(sandbox().user.messages, ElementsAre("Axis minimum value has to be lower than maximum!"));
    EXPECT_EQ(axis, opening);

    onNextDialog([&](wxDialog& dialog) { setRange(dialog, 10, 20); });
    window.perform(eKEY_GRAPH_LOG_AXIS_PROPERTIES);
    EXPECT_EQ(std::tuple(axis.autoscale, axis.min, axis.max), std::tuple(false, 10.0, 20.0));
}

}  // namespace
