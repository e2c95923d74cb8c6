#include "UI/Track/SectionTimes.h"

#include "Engine/Base/Contrast.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Store/DistanceTable.h"
#include "Engine/Store/LogStore.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/PropertyRows.h"
#include "Support/Gui/Windows.h"
#include "Support/TestChannels.h"
#include "Support/TestSections.h"
#include "UI/Analysis/LapTimePlot.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Track/SectionGrid.h"
#include "UI/Track/SectionRenderers.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/toolbar.h>

namespace {

constexpr int kTotalRow = 3;

class SectionTimes : public testing::Test {
protected:
    static eSectionTimes& open(ePaneHost& host)
    {
        addTimedLogs();
        return host.add<eSectionTimes>("SectionTimes");
    }

    void clickRowLabel(int row) const { clickAt(*grid.GetGridRowLabelWindow(), {10, grid.CellToRect(row, 0).y + 10}); }

    void clickColumnLabel(int column) const
    {
        clickAt(*grid.GetGridColLabelWindow(), {grid.CellToRect(0, column).x + 8, 10});
    }

    static void refresh()
    {
        refreshAllViews();
        pumpEvents();
    }

    /// As the column's header renderer draws its border.
    [[nodiscard]] wxColour dotOf(int column) const
    {
        wxBitmap picture(64, 28, 24);
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        wxRect rect(picture.GetSize());
        grid.GetTable()->GetAttrProvider()->GetColumnHeaderRenderer(column).DrawBorder(grid, dc, rect);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = picture.ConvertToImage();
        return {image.GetRed(12, 14), image.GetGreen(12, 14), image.GetBlue(12, 14)};
    }

    ePaneHost host{{1400, 600}};
    eSectionTimes& pane = open(host);
    eSectionGrid& grid = pane.grid();
};

TEST_F(SectionTimes, ShowsTheBestsAndFollowsAnExclusion)
{
    EXPECT_EQ(pane.title(), "Table Report of Lap Time");
    EXPECT_EQ(grid.GetCellValue(kTotalRow, 8), "1:13.000");
    EXPECT_EQ(grid.GetCellBackgroundColour(kTotalRow, 3), wxColour(133, 234, 136));
    EXPECT_EQ(grid.GetCellFont(0, 1).GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(grid.GetColSize(0), 10);
    EXPECT_EQ(grid.GetColSize(4), 20);

    theExcludedRanges.excludeLap(2);
    refresh();
    EXPECT_EQ(grid.GetCellValue(kTotalRow, 8), "1:15.000");
    EXPECT_EQ(grid.GetCellBackgroundColour(kTotalRow, 3), wxColour(30, 30, 30));
}

TEST_F(SectionTimes, MarksTheComparedLapsAndStaysReadableInTheLightScheme)
{
    theLogStore.baseLap = 1;
    theLogStore.comparedLap = 3;
    theLogStore.baseLapChosen = theLogStore.comparedLapChosen = true;
    setColourScheme(false);
    pane.loadSettings(ePaneSettings({{"gradient", "1"}}));
    refresh();
    saveScreenshot(pane, "section-times-light");
    EXPECT_EQ(dotOf(2), toColour(kBaseLapMark.light));
    EXPECT_EQ(dotOf(5), toColour(kComparedLapTint.light));
    EXPECT_EQ(dotOf(4), *wxBLACK);
    EXPECT_EQ(grid.GetCellTextColour(0, 2), wxColour(220, 220, 220));
    EXPECT_EQ(grid.GetCellTextColour(kTotalRow, 2), wxColour(220, 220, 220));
    // Every time reads on its cell, the bests' strong colours and the gradient included; an excluded lap is dimmed on
    // purpose.
    const auto rgbOf = [](const wxColour& colour) { return eRgb{colour.Red(), colour.Green(), colour.Blue()}; };
    for (int row = 0; row < grid.GetNumberRows(); ++row) {
        for (int column = 0; column < grid.GetNumberCols(); ++column) {
            const bool excluded = grid.GetCellBackgroundColour(row, column) == wxColour(30, 30, 30);
            if (!grid.GetCellValue(row, column).empty() && !excluded)
                EXPECT_GE(contrastRatio(rgbOf(grid.GetCellTextColour(row, column)),
                                        rgbOf(grid.GetCellBackgroundColour(row, column))),
                          4.5)
                    << row << ", " << column << ": " << grid.GetCellValue(row, column) << " in "
                    << toUtf8(grid.GetCellTextColour(row, column).GetAsString()) << " on "
                    << toUtf8(grid.GetCellBackgroundColour(row, column).GetAsString());
        }
    }

    theExcludedRanges.excludeLap(1);
    refresh();
    EXPECT_EQ(dotOf(2), *wxBLACK);
}

TEST_F(SectionTimes, ARowLabelSelectsItsSectionAndASectorFocusesTheRunChart)
{
    const eLapTimePlot& runChart = host.add<eLapTimePlot>("RunChart");
    clickRowLabel(2);
    EXPECT_EQ(theSelectedSegment, 2);
    EXPECT_TRUE(grid.IsInSelection(2, 3));

    chooseFromContextMenu(*grid.GetGridWindow(), {40, 10}, "Down Down Return");
    ASSERT_TRUE(waitUntil([&] { return grid.GetRowLabelValue(0) == "Sector S1"; }));
    EXPECT_EQ(theSelectedSegment, 3);
    clickRowLabel(1);
    EXPECT_EQ(theReferenceTrack.selectedSector, 1);
    EXPECT_EQ(runChart.chart().title, "Sector 2 Time vs Lap Number");

    sendCommand(pane, eSectionTimes::kSectorsId);
    EXPECT_EQ(theReferenceTrack.selectedSector, 2);
    EXPECT_EQ(runChart.chart().title, "Lap Time vs Lap Number");
}

TEST_F(SectionTimes, AColumnLabelZoomsTheGraphLogOntoItsLap)
{
    const eGraphLogWindow& graph = host.add<eGraphLogWindow>("GraphLog");
    const auto lapAtCursor = [&] { return theLogStore.lapIndexAt(truncateToInt(graph.cursor())); };
    clickColumnLabel(5);
    EXPECT_EQ(lapAtCursor(), 3);
    clickColumnLabel(4);
    EXPECT_EQ(lapAtCursor(), 2);
    EXPECT_FALSE(grid.IsSelection());
}

TEST_F(SectionTimes, DuringAComparisonAColumnLabelZoomsOntoTheWholeLapOnTheComparisonAxis)
{
    fillConstantChannel("ecu.speed", 25, 90);
    eGraphLogWindow& graph = host.add<eGraphLogWindow>("GraphLog");
    for (const eXAxisMode axis : {eXAxisMode::Distance, eXAxisMode::Time}) {
        // The laps of the second log: column 5 is lap 3, the base lap; column 6 is lap 4, the compared one.
        for (const auto& [column, lap] : {std::pair(5, 3), std::pair(6, 4)}) {
            SCOPED_TRACE(testing::Message()
                         << (axis == eXAxisMode::Time ? "time" : "distance") << " axis, lap " << lap);
            theLogStore.compareLaps(3, 4, axis, false, eSpeedSource::Ecu);
            refresh();
            graph.setZoom(1);
            graph.setCursorPosition(50);
            clickColumnLabel(column);
            pumpEvents();

            const double length = axis == eXAxisMode::Time
                                      ? theLogStore.laps[lap].duration()
                                      : static_cast<double>(theLogStore.lapDistance(lap)) / kMillimetresPerAxisUnit;
            const eGraphView view = graph.navigator().view();
            EXPECT_LE(view.firstVisibleTick(), 1);
            EXPECT_GE(view.lastVisibleTick(), length - 1) << "the whole lap is in view";
            EXPECT_GE(length, 0.8 * (view.lastVisibleTick() - view.firstVisibleTick())) << "and fills it";
            // Two seconds after the lap's start: 50 m at 90 km/h.
            EXPECT_NEAR(graph.cursor(), axis == eXAxisMode::Time ? 1000 : 500, 10);
            EXPECT_TRUE(theLogStore.lapComparisonActive);
            theLogStore.endLapComparison();
        }
    }

    // Lap 2, in column 3, is not compared: the graph log leaves the comparison for it, as the log manager does.
    theLogStore.compareLaps(3, 4, eXAxisMode::Distance, false, eSpeedSource::Ecu);
    refresh();
    clickColumnLabel(3);
    pumpEvents();
    EXPECT_FALSE(theLogStore.lapComparisonActive);
    const eLogLap& shown = theLogStore.laps[2];
    const eGraphView view = graph.navigator().view();
    EXPECT_LE(view.firstVisibleTick(), shown.startTick);
    EXPECT_GE(view.lastVisibleTick(), shown.endTick);
    EXPECT_EQ(theLogStore.lapIndexAt(truncateToInt(graph.cursor())), 2);
}

TEST_F(SectionTimes, TheDialogChoosesAChannelWhichIsSaved)
{
    fillConstantChannel("ecu.rpm", 25, 3000);
    onNextDialog([](wxDialog& dialog) {
        EXPECT_FALSE(rowOf(dialog, "Channel").gridProperty->IsEnabled());
        edit(dialog, "Use time as cell value", false);
        edit(dialog, "Channel", "ecu.rpm");
        edit(dialog, "Summary parameter", 1);
        pressButton(dialog, wxID_OK);
    });
    sendCommand(pane, kPanelPropertiesId);

    const ePaneSettings::Entries saved{{"channel", "ecu.rpm"}, {"gradient", "0"}, {"isTime", "0"}, {"parameter", "1"}};
    EXPECT_EQ(pane.currentSettings().entries(), saved);
    const eSectionTimes& restored = host.add<eSectionTimes>("SectionTimes", saved);
    EXPECT_EQ(restored.title(), "Table Report of max " + eChannelRef::fromName("ecu.rpm").displayName());
    EXPECT_EQ(restored.grid().GetNumberCols(), 7);
    EXPECT_EQ(restored.grid().GetCellValue(kTotalRow, 2), "-");
    EXPECT_EQ(restored.grid().GetCellValue(kTotalRow, 5), "3000");
}

TEST_F(SectionTimes, SurvivesTheLossOfTrackAndLogs)
{
    grid.SetGridCursor(kTotalRow, 8);
    clickRowLabel(2);
    theReferenceTrack.clear();
    refresh();
    EXPECT_EQ(grid.GetNumberRows(), 1);
    EXPECT_FALSE(findChildren<wxToolBar>(pane)[0]->GetToolEnabled(eSectionTimes::kSectorsId));

    grid.SetSize(1, 1);
    while (theLogStore.fileCount() > 0) {
        removeLogWithLaps(0);
        pumpEvents();
    }
    EXPECT_FALSE(grid.IsShown());

    addTimedLogs();
    refresh();
    EXPECT_TRUE(grid.IsShown());
    EXPECT_GT(grid.GetSize().x, 1000);
}

}  // namespace
