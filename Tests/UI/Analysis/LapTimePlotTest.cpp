#include "UI/Analysis/LapTimePlot.h"

#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "Support/Gui/Charts.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "Support/TestChannels.h"
#include "Support/TestDrives.h"
#include "UI/Analysis/RunChart.h"
#include "UI/Properties/PropertyGrid.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Logs of three laps, from lap 5, and of two laps.
void addTwoLogs()
{
    declareChannels({{.name = "ecu.clt"}});
    addTestLog(140'000, "first.vdxlog");
    addTestLaps({0, 42'600, 88'950, 132'000});
    theLogStore.loadedFiles[0].span.firstLapNumber = 4;
    fillChannelWith("ecu.clt", 25, [](double seconds) { return seconds < 100 ? -100 : -99; });
    addTestLog(90'000, "second.vdxlog");
    addTestLaps({0, 44'000, 89'000});
}

eChart chartFor(const eRunChartSettings& settings, const eRunChartMode& mode)
{
    return buildRunChart(computeLapValues(settings, mode), settings, mode);
}

std::pair<double, double> valueBounds(const eChart& chart)
{
    return {chart.plots.at(0).yAxis.minimum, chart.plots.at(0).yAxis.maximum};
}

TEST(RunChart, AxesTitleAndLegendFollowTheMode)
{
    addTwoLogs();
    const eChart appended = chartFor({}, {});
    EXPECT_EQ(appended.title, "Lap Time vs Lap Number");
    EXPECT_EQ(valueBounds(appended), std::pair(83.0, 95.0));
    EXPECT_THAT(labelsOf(appended.plots[0].xAxis), ElementsAre("A5", "A6", "A7", "B1", "B2"));
    EXPECT_THAT(legendOf(appended), ElementsAre("first.vdxlog", "second.vdxlog", "Best Time = 1:25.200"));

    const eChart compared = chartFor({}, {.compare = true, .relative = true});
    EXPECT_EQ(compared.title, "Relative Lap Time vs Lap Number");
    EXPECT_EQ(valueBounds(compared), std::pair(0.0, 8.0));
    EXPECT_THAT(labelsOf(compared.plots[0].xAxis), ElementsAre("1", "2", "3", "4", "5", "6", "7"));

    const eChart negative = chartFor({false, eChannelRef::fromName("ecu.clt"), eSummaryParameter::Max}, {});
    EXPECT_EQ(valueBounds(negative), std::pair(-102.0, -97.0));
    EXPECT_THAT(negative.legend, SizeIs(2));
}

TEST(LapTimePlot, RestoresItsChannelAndFollowsExclusionsAndLogs)
{
    addTwoLogs();
    ePaneHost host;
    const ePaneSettings::Entries saved{{"isTime", "0"}, {"channel", "ecu.clt"}, {"parameter", "2"}};
    auto& pane = host.add<eLapTimePlot>("RunChart", saved);
    EXPECT_EQ(pane.currentSettings().entries(), saved);
    EXPECT_EQ(pane.chart().title, "Average " + eChannelRef::fromName("ecu.clt").displayName() + " vs Lap Number");

    theExcludedRanges.excludeLap(1);
    refreshAllViews();
    pumpEvents();
    EXPECT_THAT(pane.chart().plots.at(0).lines.at(0).points, ElementsAre(wxRealPoint(1, -100), wxRealPoint(3, -99)));

    removeLogWithLaps(1);
    pumpEvents();
    EXPECT_THAT(labelsOf(pane.chart().plots.at(0).xAxis), ElementsAre("5", "6", "7"));

    pane.SetSize(1, 1);
    removeLogWithLaps(0);
    pumpEvents();
    EXPECT_THAT(pane.chart().plots, IsEmpty());
}

TEST(LapTimePlot, FocusesOnASectorUntilTheTrackLosesIt)
{
    declareDriveChannels();
    addDrive({});
    theReferenceTrack.ensureForLaps();
    ePaneHost host;
    auto& pane = host.add<eLapTimePlot>("RunChart");
    wxPoint place(50, 50);
    const auto choose = [&](const wxString& keys, const wxString& title) {
        place.x += 50;  // no double click
        chooseFromContextMenu(pane.canvas(), place, "End Right " + keys);
        EXPECT_TRUE(waitUntil([&] { return pane.chart().title == title; })) << pane.chart().title;
    };

    choose("Down Down Return", "Sector 2 Time vs Lap Number");
    EXPECT_EQ(theReferenceTrack.selectedSector, 1);
    EXPECT_EQ(pane.chart().plots.at(0).frameColour, eReferenceTrack::paletteColour(1));
    choose("Return", "Lap Time vs Lap Number");
    EXPECT_EQ(theReferenceTrack.selectedSector, -1);

    focusFirstRunChart(0);
    pumpEvents();
    EXPECT_EQ(pane.chart().title, "Sector 1 Time vs Lap Number");
    EXPECT_EQ(theReferenceTrack.selectedSector, -1);
    choose("Return", "Lap Time vs Lap Number");  // the item that is checked already

    focusFirstRunChart(0);
    theReferenceTrack.clear();
    pumpEvents();
    EXPECT_EQ(pane.chart().title, "Lap Time vs Lap Number");
}

TEST(LapTimePlot, TheDialogOffersTheChannelOnlyInPlaceOfTheTime)
{
    addTwoLogs();
    ePaneHost host;
    auto& pane = host.add<eLapTimePlot>("RunChart");
    onNextDialog([](wxDialog& dialog) {
        ePropertyGrid& grid = *findChildren<ePropertyGrid>(dialog).at(0);
        const auto row = [&grid](int index) { return grid.rows().at(index)->gridProperty; };
        EXPECT_FALSE(row(1)->IsEnabled());
        grid.ChangePropertyValue(row(0), false);
        EXPECT_TRUE(row(1)->IsEnabled());
        grid.ChangePropertyValue(row(1), "ecu.clt");
        grid.ChangePropertyValue(row(2), 1L);
        pressButton(dialog, wxID_OK);
    });
    chooseFromContextMenu(pane.canvas(), {50, 50}, "Down Return");
    ASSERT_TRUE(waitUntil([&] { return pane.chart().title.StartsWith("Max "); }));
    EXPECT_EQ(pane.currentSettings().getString("channel"), "ecu.clt");
}

}  // namespace
