#include "UI/Analysis/HistogramWindow.h"

#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Store/LogStore.h"
#include "Support/Gui/Charts.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/PropertyRows.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"
#include "UI/Analysis/HistogramConfigDialog.h"
#include "UI/Charts/ChartLayout.h"
#include "UI/Charts/ChartPainter.h"
#include "UI/Theme/DarkMode.h"

#include <gmock/gmock.h>
#include <wx/scrolbar.h>
#include <wx/toolbar.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class HistogramWindow : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.tps", .divider = 10},
                         {.name = "ecu.rpm"},
                         {.name = "ecu.idle"},
                         {.name = "ecu.flags", .type = "u8", .items = {"Fan", "Pump", "Launch"}, .isBitfield = true}});
        addLog();
    }

    /// The throttle runs from 0.0 to 100.0.
    static void addLog()
    {
        addTestLog(1001 * kTicksPerFrame);
        fillChannelWith("ecu.tps", 25, [](double seconds) { return seconds * 2.5; });
        fillConstantChannel("ecu.rpm", 25, 3000);
        fillConstantChannel("ecu.flags", 25, 5);
    }

    eHistogramWindow& open(ePaneSettings::Entries settings = {})
    {
        settings.emplace("channelX", "ecu.tps");
        return host.add<eHistogramWindow>("Histogram", settings);
    }

    ePaneHost host;
};

TEST_F(HistogramWindow, LabelsNameTheEdgesOrTheCentres)
{
    const eChart& chart = open().chart();
    EXPECT_EQ(chart.title + chart.titleName, "Histogram of ecu.tps");
    EXPECT_THAT(labelsOf(chart.plots.at(0).xAxis),
                ElementsAre("0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110"));
    EXPECT_EQ(chart.plots[0].yAxis.title, "Percent [%]");

    ePaneSettings::Entries settings{{"autoscaleBins", "0"}, {"autoscaleXAxis", "0"}, {"valueXMax", "14"},
                                    {"widthSelect", "1"},   {"binWidth", "5"},       {"centeredBins", "1"}};
    EXPECT_THAT(labelsOf(open(settings).chart().plots.at(0).xAxis), ElementsAre("", "2.5", "7.5", "12.5"));

    // The samples at the very end of the range have a bar of their own, which must not be cut off.
    settings["centeredBins"] = "0";
    settings["valueXMax"] = "1";
    settings["binWidth"] = "0.5";
    settings["normalize"] = "0";
    const eChartPlot& plot = open(settings).chart().plots.at(0);
    EXPECT_THAT(labelsOf(plot.xAxis), ElementsAre("0.00", "0.50", "1.00", "1.50"));
    EXPECT_THAT(plot.bars.at(0).heights, ElementsAre(0.2, 0.2, 0.04));
    EXPECT_EQ(plot.yAxis.label(1), "0.05");
}

TEST_F(HistogramWindow, ShowsEveryBitAndNamesTheFilter)
{
    eHistogramWindow& pane = open({{"channelX", "ecu.flags"},
                                   {"channelZ", "ecu.rpm"},
                                   {"enableZMin", "1"},
                                   {"valueZMin", "1000"},
                                   {"enableZMax", "1"},
                                   {"valueZMax", "5000"}});
    const eChartPlot& plot = pane.chart().plots.at(0);
    EXPECT_THAT(labelsOf(plot.xAxis), ElementsAre("", "Fan", "Pump", "Launch", ""));
    EXPECT_THAT(plot.bars.at(0).heights, ElementsAre(100, 0, 100));
    EXPECT_EQ(plot.yAxis.maximum, 100);
    EXPECT_THAT(legendOf(pane.chart()), ElementsAre("ecu.rpm >= 1000.00", "ecu.rpm < 5000.00"));
    EXPECT_TRUE(pane.currentSettings().getBool("centeredBins", false));
    saveScreenshot(pane, "histogram-bits");
}

/// An idle flag set for 3 % of the time lies beyond three deviations of its mean; leaving it out as an outlier drew a
/// single bar of 100 % at 0.
TEST_F(HistogramWindow, AFlagSetForAFewPerCentShowsBothValues)
{
    std::vector<double> idle(1001, 0);
    std::fill_n(idle.begin() + 500, 30, 1);
    fillChannel("ecu.idle", 25, idle);
    const struct eNormalLook {
        ~eNormalLook()
        {
            useTextScale(96);
            setColourScheme(true);
        }
    } normalAfterwards;
    for (const int dpi : {96, 144}) {
        for (const bool dark : {true, false}) {
            useTextScale(dpi);
            setColourScheme(dark);
            eHistogramWindow& pane = open({{"channelX", "ecu.idle"}});
            const eChartPlot& plot = pane.chart().plots.at(0);
            const std::vector<std::string> labels = labelsOf(plot.xAxis);
            const std::vector<double>& heights = plot.bars.at(0).heights;
            const auto barAt = [&](const std::string& label) {
                const auto at = std::find(labels.begin(), labels.end(), label);
                return at < labels.end() - 1 ? heights.at(at - labels.begin()) : -1.0;
            };
            EXPECT_DOUBLE_EQ(barAt("0.00"), 971 * 100.0 / 1001) << dpi << (dark ? " dark" : " light");
            EXPECT_DOUBLE_EQ(barAt("1.00"), 30 * 100.0 / 1001) << dpi << (dark ? " dark" : " light");
            saveScreenshot(pane, "histogram-flag-" + std::to_string(dpi) + (dark ? "-dark" : "-light"));
        }
    }
}

TEST_F(HistogramWindow, SeveralLogsAreTiledOverlaidOrJoined)
{
    eHistogramWindow& pane = open();
    const wxToolBar& tools = *findChildren<wxToolBar>(pane).at(0);
    EXPECT_FALSE(tools.GetToolEnabled(eHistogramWindow::kOverlayId));
    addLog();
    theBroadcast.send(eChange::Store);
    pumpEvents();
    EXPECT_THAT(pane.chart().plots, SizeIs(2));

    chooseFromContextMenu(pane.canvas(), {50, 50}, "Down Down Return");
    ASSERT_TRUE(waitUntil([&] { return pane.chart().plots.size() == 1; }));
    EXPECT_TRUE(pane.chart().plots[0].bars.at(1).hatched);
    EXPECT_TRUE(tools.GetToolState(eHistogramWindow::kOverlayId));

    sendCommand(pane, eHistogramWindow::kJoinLogsId);
    EXPECT_THAT(pane.chart().plots.at(0).bars, SizeIs(1));
    EXPECT_FALSE(tools.GetToolState(eHistogramWindow::kOverlayId));
}

TEST_F(HistogramWindow, FollowsExclusionsAndSurvivesTheLossOfItsLogs)
{
    addLog();
    eHistogramWindow& pane = open();
    theExcludedRanges.add({0, 2000});
    refreshAllViews();
    pumpEvents();
    EXPECT_EQ(pane.chart().plots.at(0).bars.at(0).heights.at(0), 0);
    EXPECT_GT(pane.chart().plots.at(1).bars.at(0).heights.at(0), 0);

    removeLogWithLaps(1);
    theExcludedRanges.excludeOutLap(0);
    pumpEvents();
    EXPECT_THAT(pane.chart().plots.at(0).bars.at(0).heights, IsEmpty());

    pane.SetSize(1, 1);
    theLogStore.clear();
    theBroadcast.send(eChange::Store);
    pumpEvents();
    EXPECT_THAT(pane.chart().plots, IsEmpty());
    sendCommand(pane, kPanelPropertiesId);
    EXPECT_THAT(sandbox().user.messages, ElementsAre("Please load log file!"));
}

TEST_F(HistogramWindow, KeepsItsSettingsAndOpensAbsurdOnes)
{
    const ePaneSettings::Entries saved{{"channelX", "ecu.tps"},    {"channelZ", "ecu.gone"}, {"enableZMin", "1"},
                                       {"enableZMax", "1"},        {"valueZMin", "-1.50"},   {"valueZMax", "2.25"},
                                       {"excludeOutliers", "0"},   {"autoscaleBins", "0"},   {"widthSelect", "1"},
                                       {"binWidth", "0.13"},       {"binCount", "7"},        {"autoscaleXAxis", "0"},
                                       {"valueXMin", "3.00"},      {"valueXMax", "44.00"},   {"normalize", "0"},
                                       {"normalizeDropdown", "0"}, {"centeredBins", "1"}};
    EXPECT_EQ(open(saved).currentSettings().entries(), saved);
    ePaneSettings::Entries fine = saved;
    fine["binWidth"] = "0.004";
    fine["valueZMin"] = "0.125";
    fine["valueXMin"] = "-0.005";
    EXPECT_EQ(open(fine).currentSettings().entries(), fine);

    for (const char* width : {"1e-30", "1e38", "1e300"}) {
        const eChart& chart = open({{"autoscaleBins", "0"},
                                    {"autoscaleXAxis", "0"},
                                    {"valueXMin", "-1e300"},
                                    {"valueXMax", "1e300"},
                                    {"widthSelect", "1"},
                                    {"binWidth", width}})
                                  .chart();
        EXPECT_THAT(chart.plots.at(0).bars.at(0).heights, testing::Contains(100)) << width;
    }
}

TEST_F(HistogramWindow, TheDialogRefusesWhatCannotBeDrawn)
{
    eHistogramWindow& pane = open({{"channelZ", "ecu.rpm"}, {"enableZMin", "1"}, {"enableZMax", "1"}});
    const ePaneSettings before = pane.currentSettings();
    onNextDialog([](wxDialog& dialog) {
        edit(dialog, "Channel X", "");
        EXPECT_FALSE(rowOf(dialog, "Bin count").gridProperty->IsVisible());
        edit(dialog, "Autoscale X axis and bins", false);
        EXPECT_TRUE(rowOf(dialog, "Bin count").gridProperty->IsVisible());
        EXPECT_FALSE(rowOf(dialog, "Min").gridProperty->IsVisible());
        edit(dialog, "Autoscale X axis", false);
        EXPECT_TRUE(rowOf(dialog, "Min").gridProperty->IsVisible());
        edit(dialog, "Min", 100.0);
        edit(dialog, "below value", 100.0);
        saveScreenshot(dialog, "histogram-dialog");

        // OK finds this value still in its editor.
        dynamic_cast<ePropertyWindow&>(dialog).selectProperty(&rowOf(dialog, "Bin count"));
        pressKeys("ctrl+a 0");
        pressButton(dialog, wxID_OK);
        pressButton(dialog, wxID_CANCEL);
    });
    sendCommand(pane, kPanelPropertiesId);
    EXPECT_THAT(sandbox().user.messages,
                ElementsAre("Please select valid channel!", "No data logged to ", "Please input valid bin count!",
                            "Please input valid X axis range!", "Please input valid filter conditions!"));
    EXPECT_EQ(pane.currentSettings(), before);
}

TEST_F(HistogramWindow, AnAcceptedDialogChangesTheChart)
{
    eHistogramWindow& pane = open({{"channelZ", "ecu.rpm"}, {"enableZMin", "1"}});
    onNextDialog([](wxDialog& dialog) {
        edit(dialog, "Channel X", "ecu.rpm");
        edit(dialog, "Filter channel", "ecu.idle");  // without data: the limit goes
        edit(dialog, "Y axis unit", long{eHistogramSettings::kHeightInSeconds});
        pressButton(dialog, wxID_OK);
    });
    sendCommand(pane, kPanelPropertiesId);
    EXPECT_THAT(pane.chart().legend, IsEmpty());
    EXPECT_THAT(pane.chart().plots.at(0).bars.at(0).heights, ElementsAre(40.04));
    saveScreenshot(pane, "histogram-constant");
}

/// The demo's histograms of the throttle and of the rpm, on a laptop's screen at 150 % text, were too low for the
/// title "Histogram of @TPS": it went, and with it the only text that named the channel, since the bins' axis has no
/// title of its own. At 200 % text the two logs' plots were then drawn as one, in solid bars, so that the second
/// log's bars covered the first one's wherever they were higher. However low, a histogram names its channel, and
/// series drawn in one plot let each other show, as the overlay of the tool bar does.
TEST_F(HistogramWindow, ALowHistogramNamesItsChannelAndHidesNoLog)
{
    eHistogramWindow& pane = open();
    addLog();
    theBroadcast.send(eChange::Store);
    pumpEvents();
    ASSERT_THAT(pane.chart().plots, SizeIs(2));
    const struct eNormalText {
        ~eNormalText() { useTextScale(96); }
    } normalAfterwards;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        for (int height = 60; height <= 400; height += 5) {
            const wxSize size(475, height);
            const std::string where = std::to_string(dpi) + " dpi, " + std::to_string(height) + " high";
            eRecordingDC measure({1, 1});
            const eChartLayout layout(measure, pane.chart(), size);
            if (layout.frames.empty())
                continue;
            eRecordingDC dc(size);
            paintChart(dc, size, pane.chart());
            bool named = false;
            for (const auto* texts : {&dc.drawnTexts(), &dc.drawnUpwardTexts()}) {
                for (const eDrawnText& text : *texts)
                    named = named || text.text.Contains("ecu.tps");
            }
            EXPECT_TRUE(named) << where;
            for (const ePlotFrame& frame : layout.frames) {
                for (std::size_t series = 1; series < frame.plot->bars.size(); ++series)
                    EXPECT_TRUE(frame.plot->bars[series].hatched) << where << ", series " << series;
            }
        }
    }
}

/// At 200 % text the same pane, a quarter of a laptop's screen, was then too low for the title and the plot together
/// and drew nothing: where the pane is too low for its chart, the chart keeps the height it needs and the pane scrolls
/// to it.
TEST_F(HistogramWindow, APaneTooLowForItsChartScrollsToIt)
{
    const struct eNormalText {
        ~eNormalText() { useTextScale(96); }
    } normalAfterwards;
    useTextScale(192);
    eHistogramWindow& pane = open();
    addLog();
    theBroadcast.send(eChange::Store);
    pumpEvents();
    const auto scrollBar = [&] {
        for (wxScrollBar* bar : findChildren<wxScrollBar>(pane)) {
            if (bar->GetName() == "bodyScrollBar")
                return bar;
        }
        return static_cast<wxScrollBar*>(nullptr);
    };
    for (const int height : {150, 250, 900}) {
        pane.SetSize(475, height);
        pumpEvents();
        eRecordingDC measure({1, 1});
        const eChartLayout layout(measure, pane.chart(), pane.canvas().GetClientSize());
        EXPECT_FALSE(layout.frames.empty()) << height;
        ASSERT_NE(scrollBar(), nullptr);
        EXPECT_EQ(scrollBar()->IsShown(), pane.canvas().GetSize().y > pane.GetClientSize().y) << height;
        if (height == 150)
            EXPECT_TRUE(scrollBar()->IsShown());
    }
    EXPECT_FALSE(scrollBar()->IsShown());
}

}  // namespace
