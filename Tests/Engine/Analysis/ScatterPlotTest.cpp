#include "Engine/Analysis/ScatterPlot.h"

#include "Engine/Analysis/ScatterCursor.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Support/TestLaps.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

eScatterAxis automatic(const wxString& name)
{
    return {eChannelRef::fromName(name)};
}

eScatterAxis manual(const wxString& name, double min, double max)
{
    return {eChannelRef::fromName(name), false, min, max};
}

std::vector<int> framesOf(const eScatterSettings& settings, std::optional<eFrameRange> selection = {})
{
    std::vector<int> frames;
    for (const eScatterPoint& point : computeScatterPlot(settings, selection).points)
        frames.push_back(point.tick / kTicksPerFrame);
    return frames;
}

class ScatterPlot : public testing::Test {
protected:
    ScatterPlot()
    {
        declareChannels({{.name = "t.x"},
                         {.name = "t.y", .divider = 100},
                         {.name = "t.late"},
                         {.name = "t.wide", .type = "s32"},
                         {.name = "t.negated", .multiplier = -1}});
        addTestLog(5 * kTicksPerFrame);
        fillChannel("t.x", 25, {0, 10, 20, 30, 40});
        fillChannel("t.y", 25, {-0.29, 0, 0.1, 0.2, 0.29});
        fillChannel("t.late", 25, {1, 2, 3}, 2 * kTicksPerFrame);
        fillChannel("t.wide", 25, {-2e9, -1e9, 0, 1e9, 2e9});
        fillChannel("t.negated", 25, {0, -10, -20, -30, -40});
    }
};

}  // namespace

TEST_F(ScatterPlot, HasAPointForEachFrameThatIsKeptSampledSelectedAndWithinTheAxes)
{
    const eScatterAxis x = automatic("t.x");
    const eScatterAxis y = automatic("t.y");
    EXPECT_THAT(framesOf({x, y}), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(framesOf({x, automatic("t.late")}), ElementsAre(2, 3, 4));
    EXPECT_THAT(framesOf({manual("t.x", 10, 30), y}), ElementsAre(1, 2, 3));
    EXPECT_THAT(framesOf({x, manual("t.y", 0.1, 0.29)}), ElementsAre(2, 3, 4));
    EXPECT_THAT(framesOf({x, y, manual("t.x", 0, 10)}), ElementsAre(0, 1));
    EXPECT_THAT(framesOf({x, y, manual("gone", 5, 10)}), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_THAT(framesOf({x, y}, eFrameRange{1, 3}), ElementsAre(1, 2));
    EXPECT_THAT(framesOf({x, y}, eFrameRange{2, 2}), ElementsAre());

    theExcludedRanges.add({.startTick = 20, .endTick = 60});
    EXPECT_THAT(framesOf({x, y}), ElementsAre(0, 3, 4));
}

TEST_F(ScatterPlot, EveryAxisHasAUsableRange)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        eScatterAxis axis;
        double minimum;
        double maximum;
    } cases[] = {
        {automatic("t.x"), 0, 45},
        {automatic("gone"), 0, 100},
        {automatic("t.wide"), -2e9, 2.5e9},
        {automatic("t.negated"), -40, 5},
        {manual("t.x", 7, 7), 7, 8},
        {manual("t.x", 30, 10), 10, 30},
        {manual("t.x", eGraphAxis::kAutomaticMin, 20), 0, 20},
        {manual("t.x", 5, eGraphAxis::kAutomaticMax), 5, 45},
        {manual("t.x", -kInfinity, 1e300), 0, 45},
    };
    for (const auto& [axis, minimum, maximum] : cases) {
        const eScatterScale scale = eScatterScale::of(axis);
        EXPECT_EQ(std::pair(scale.minimum(), scale.maximum()), std::pair(minimum, maximum)) << axis.channel.name;
    }
}

TEST_F(ScatterPlot, ColoursSpanThePaletteEvenOverAll32Bits)
{
    const auto indicesOf = [](const eScatterAxis& colour) {
        std::vector<int> indices;
        for (const eScatterPoint& point : computeScatterPlot({automatic("t.x"), automatic("t.y"), colour}, {}).points)
            indices.push_back(point.colourIndex);
        return indices;
    };
    EXPECT_THAT(indicesOf(manual("t.wide", -2e9, 2e9)), ElementsAre(0, 59, 119, 179, 239));
    EXPECT_THAT(indicesOf(manual("t.negated", -40, 0)), ElementsAre(239, 179, 119, 59, 0));
    EXPECT_THAT(indicesOf({}), testing::Each(120));
    EXPECT_EQ(computeScatterPlot({}, {}).palette[120], (eRgb{195, 102, 0}));
}

TEST_F(ScatterPlot, TheNearestPointIsTheNearestOnScreen)
{
    const eScatterPlot plot = computeScatterPlot({manual("t.x", 0, 40), manual("t.negated", -40, 0)}, {});
    EXPECT_EQ(plot.findNearestPoint(0, 0, 0.01)->x, 0);
    EXPECT_EQ(plot.findNearestPoint(0, 0, 1)->x, 20);
    EXPECT_EQ(plot.findNearestPoint(0, 0, 100)->x, 40);
    EXPECT_FALSE(eScatterPlot().findNearestPoint(0, 0, 1));
}

TEST_F(ScatterPlot, TheTraceHoldsTheLastPositionsOfAPlayback)
{
    const eScatterSettings settings{.x = automatic("t.x"), .y = automatic("t.late"), .traceLength = 3};
    eScatterCursor cursor;
    const auto beat = [&](std::optional<int> tick, bool playing) {
        cursor.update(settings, {tick}, playing);
        std::vector<int> xs;
        for (const eScatterReadout& slot : cursor.trace)
            xs.push_back(slot.x.value_or(-1));
        return xs;
    };
    EXPECT_THAT(beat(0, true), ElementsAre(-1, -1, 0));
    EXPECT_EQ(cursor.base, (eScatterReadout{.x = 0}));
    EXPECT_THAT(beat(20, true), ElementsAre(-1, 0, 10));
    EXPECT_THAT(beat({}, true), ElementsAre(-1, 0, 10));
    EXPECT_EQ(cursor.base, eScatterReadout());
    beat(40, true);
    EXPECT_THAT(beat(60, true), ElementsAre(10, 20, 30));
    EXPECT_THAT(beat(60, false), ElementsAre());
}

TEST(ScatterPlotOfTwoLaps, TheComparedLapLiesUnderneathAndEachPointLeadsBackToItsFrame)
{
    addTwoLapLog();
    for (const eXAxisMode axis : {eXAxisMode::Time, eXAxisMode::Distance}) {
        compareTwoLaps(axis);
        theLogStore.setCurrentLapOffset(100);
        const eScatterPlot plot = computeScatterPlot({automatic("ecu.rpm"), automatic("ecu.map")}, eFrameRange{10, 60});
        ASSERT_FALSE(plot.points.empty());
        EXPECT_TRUE(plot.points.front().ofComparedLap);
        EXPECT_FALSE(plot.points.back().ofComparedLap);

        // Ten steps are 0.4 s, and then the lap's offset counts, or 20 m, which take 2 s.
        EXPECT_EQ(plot.points.front().tick, axis == eXAxisMode::Time ? 55'300 : 56'000);
        for (const eScatterPoint& point : plot.points) {
            const eCursorTicks ticks = cursorTicksAt(graphPositionOf(point));
            const int tick = (point.ofComparedLap ? ticks.compared : ticks.base).value_or(-1);
            ASSERT_EQ(tick / kTicksPerFrame, point.tick / kTicksPerFrame);
        }
    }
}
