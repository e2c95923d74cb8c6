// A graph log on a desktop, at the start of the log with two laps and a pixel a tick. Its three graphs show map, rpm
// and speed.
#pragma once

#include "Support/Engine/Printers.h"
#include "Support/Gui/ChooserChannels.h"
#include "Support/Gui/PaneHost.h"
#include "Support/TestGraphs.h"
#include "Support/TestLaps.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Theme/Scale.h"

#include <gmock/gmock.h>
#include <wx/generic/stattextg.h>

class GraphLogFixture : public testing::Test {
protected:
    GraphLogFixture()
    {
        window.scrollToStart();
        canvas.SetFocus();
        pumpEvents();
    }

    static eGraphTab& addLogAndTab()
    {
        addTwoLapLog();
        const std::vector<wxString> names{"ecu.map", "ecu.rpm", "ecu.speed"};
        for (const wxString& name : names)
            theLogMap.channel(testChannelId(name)).longName = name;
        auto added = std::make_unique<eGraphTab>(tabShowing(names));
        added->name = "Engine";
        added->normalizeHeights();
        return theChildrenManager.addGraphList(std::move(added));
    }

    /// Like "map rpm | speed".
    [[nodiscard]] wxString shape() const
    {
        wxString text;
        for (const eGraph& graph : tab.graphs) {
            text += text.empty() ? "" : " |";
            for (const eGraphChannel& channel : graph.allChannels())
                text += " " + channel.ref.name.AfterLast('.');
        }
        return text.Trim(false);
    }

    /// The zoom label is the first.
    [[nodiscard]] wxString toolText(int index) const
    {
        return findChildren<wxGenericStaticText>(window)[index]->GetLabel();
    }

    /// That many pixels into the plot, and that far down a graph.
    [[nodiscard]] wxPoint pointIn(int graph, int x, double depth = 0.8) const
    {
        layoutGraphs(tab, canvas.view());
        const wxRect area = graphRect(tab, canvas.view(), graph);
        return {scaledAxisAreaWidth() + x, area.y + static_cast<int>(area.height * depth)};
    }

    /// Closes the next dialog with OK, and adds its title to `dialogTitles`.
    void acceptNextDialog()
    {
        onNextDialog([this](wxDialog& dialog) {
            dialogTitles.push_back(dialog.GetTitle());
            saveScreenshot(dialog, "graph-dialog-" + dialog.GetTitle());
            pressButton(dialog, wxID_OK);
        });
    }

    eGraphTab& tab = addLogAndTab();
    ePaneHost host{{1100, 700}};
    eGraphLogWindow& window = host.add<eGraphLogWindow>("GraphLog", {{"zoom", "1"}});
    eGraphContainer& canvas = window.canvas();
    eGraphNavigator& navigator = window.navigator();
    std::vector<wxString> dialogTitles;
};
