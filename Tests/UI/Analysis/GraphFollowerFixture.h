// A desktop with a graph log of the log with two laps, for the panes that follow its cursor and selection.
#pragma once

#include "Engine/Laps/ExcludedRanges.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "Support/TestLaps.h"
#include "UI/Graph/GraphLogWindow.h"

#include <gmock/gmock.h>

class GraphFollowerFixture : public testing::Test {
protected:
    GraphFollowerFixture()
    {
        addTwoLapLog();
        graph = &host.add<eGraphLogWindow>("GraphLog");
    }

    static void settle()
    {
        ePaneHost::beat();
        pumpEvents();
    }

    static void announce(eChange change)
    {
        theBroadcast.send(change);
        settle();
    }

    void moveCursorTo(double position) const
    {
        graph->setCursorPosition(position);
        settle();
    }

    void select(int from, int to) const
    {
        graph->setZoom(2);  // a step is then one unit of the axis
        graph->setCursorPosition(from);
        graph->moveCursor(to - from, false, true);
        settle();
    }

    /// Paints the pane at sizes down to a pixel, and after its log has gone. The sanitizers are the judges.
    static void shrinkAndRemoveLog(eContainerPane& pane)
    {
        const wxSize size = pane.GetSize();
        for (const wxSize small : {wxSize(140, 160), wxSize(500, 80), wxSize(1, 1), size}) {
            pane.SetSize(small);
            settle();
        }
        theLogStore.removeLogFile(0);
        pane.Refresh();
        announce(eChange::Store);
        theLogStore.clear();
        announce(eChange::Store);
    }

    ePaneHost host{{1400, 700}};
    eGraphLogWindow* graph = nullptr;
};
