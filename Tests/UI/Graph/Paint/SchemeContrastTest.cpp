#include "PaintFixture.h"

#include "Engine/Base/Contrast.h"
#include "Engine/Channels/LogMap.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"

#include <cmath>

namespace {

/// Each graph's plot below its legend.
wxRect plotBelowLegend(const eGraphView& view)
{
    return {kPlotLeft, 80, view.plotWidth(), 300};
}

/// The colour that fills most of the area.
eRgb backgroundOf(const ePicture& picture, const wxRect& area)
{
    std::map<std::uint32_t, int> counts;
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        for (int x = area.x; x <= area.GetRight(); ++x)
            ++counts[packRgb(picture.at(x, y))];
    }
    return unpackRgb(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                         return a.second < b.second;
                     })->first);
}

TEST(SchemeContrast, BothLapsOfAComparisonStandOutOfThePlotInBothSchemes)
{
    declareChannels({{.name = "ecu.rpm"}, {.name = "ecu.tps"}});
    addTestLog(110000);
    fillChannelWith("ecu.rpm", 500, [](double seconds) { return 50 + 40 * std::sin(seconds); });
    fillChannelWith("ecu.tps", 500, [](double seconds) { return 50 + 40 * std::cos(seconds / 3); });
    addTestLaps({0, 50000, 105000});
    theLogStore.lapComparisonActive = true;
    theLogStore.xAxisMode = eXAxisMode::Time;
    // The first colour, a yellow that a light background swallows.
    theLogMap.channel(testChannelId("ecu.rpm")).colourIndex = 0;
    const int colour = theLogMap.channel(testChannelId("ecu.rpm")).colourIndex;

    // One channel: the compared lap in white, or in its light counterpart. Two: each lap fades its own colour.
    for (const auto& [channels, fade] :
         {std::pair{std::vector<wxString>{"ecu.rpm"}, 1.0}, {std::vector<wxString>{"ecu.rpm", "ecu.tps"}, 0.75}}) {
        eGraphTab tab = tabOf({channels});
        tab.graphs[0].axes[0].autoscale = false;
        tab.graphs[0].axes[0].min = 0;
        tab.graphs[0].axes[0].max = 100;
        for (const bool dark : {true, false}) {
            setColourScheme(dark);
            const eGraphView view = viewOf(1200, 0.1);
            const ePicture picture(tab, view);
            picture.save(wxString::Format("compared-lap-%s-%zu", dark ? "dark" : "light", channels.size()));

            const eRgb plot = backgroundOf(picture, plotBelowLegend(view));
            EXPECT_EQ(plot, kPlotBackground.rgb()) << dark;
            const eRgb base = toRgb(graphColour(colour));
            const eRgb compared = toRgb(fadeTowardsComparedLap(graphColour(colour), fade));
            EXPECT_FALSE(picture.extentOf(base, plotBelowLegend(view)).IsEmpty()) << dark << fade;
            EXPECT_FALSE(picture.extentOf(compared, plotBelowLegend(view)).IsEmpty()) << dark << fade;
            EXPECT_GE(contrastRatio(base, plot), kLeastContrastOnLight) << dark << fade;
            EXPECT_GE(contrastRatio(compared, plot), 3.0) << dark << fade;
        }
    }
    setColourScheme(true);
}

}  // namespace
