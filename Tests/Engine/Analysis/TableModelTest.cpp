#include "Engine/Analysis/TableModel.h"

#include "Engine/Analysis/TableSelection.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Support/TestChannels.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

using eTexts = std::vector<std::string>;

/// One sample a frame of "ecu.x" and "ecu.z", and a table of the second over the first.
class TableModel : public testing::Test {
protected:
    void load(const std::vector<double>& x, const std::vector<double>& z, eTestChannel xChannel = {},
              eTestChannel zChannel = {.divider = 10})
    {
        xChannel.name = "ecu.x";
        zChannel.name = "ecu.z";
        declareChannels({xChannel, zChannel});
        addTestLog(static_cast<int>(x.size()) * kTicksPerFrame);
        fillChannel("ecu.x", 25, x);
        fillChannel("ecu.z", 25, z);
        settings.channel = eChannelRef::fromName("ecu.z");
    }

    void setAxis(double min, double max, double step)
    {
        axes[0] = {eChannelRef::fromName("ecu.x"), min, max, step};
        axes[0].makeUsable();
    }

    [[nodiscard]] eTexts texts(eTableStatistic statistic) const
    {
        eTexts result;
        for (const eTableCell& cell : buildTable(settings, axes, statistic).cells)
            result.push_back(cell.text.ToStdString());
        return result;
    }

    eTableChannelSettings settings;
    eTableAxes axes;
};

TEST_F(TableModel, GivesEveryGearItsOwnColumn)
{
    load({1, 1, 1, 1, 6}, {1, 3, 5, 7, -2});
    setAxis(1, 6, 1);
    EXPECT_EQ(texts(eTableStatistic::Mean), (eTexts{"4.0", "", "", "", "", "-2.0"}));
    EXPECT_EQ(texts(eTableStatistic::Variance), (eTexts{"5.0", "", "", "", "", "0.0"}));
    EXPECT_EQ(texts(eTableStatistic::Count), (eTexts{"4", "", "", "", "", "1"}));
    EXPECT_EQ(texts(eTableStatistic::Min), (eTexts{"1.0", "", "", "", "", "-2.0"}));
    EXPECT_EQ(texts(eTableStatistic::Max), (eTexts{"7.0", "", "", "", "", "-2.0"}));
    EXPECT_EQ(texts(eTableStatistic::Range), (eTexts{"6.0", "", "", "", "", "0.0"}));

    std::swap(axes[0], axes[1]);
    const eTableGrid swapped = buildTable(settings, axes, eTableStatistic::Count);
    EXPECT_EQ(swapped.rowLabels, (std::vector<wxString>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(swapped.columnLabels, std::vector<wxString>{""});
    EXPECT_EQ(swapped.cellText(0, 0), "4");
}

TEST_F(TableModel, ASampleGoesToTheNearestBreakpointWithinTheRange)
{
    const struct {
        eTestChannel channel;
        std::vector<double> x;
        double max;
        double step;
        eTexts counts;
    } cases[] = {
        {{}, {-1, 0, 4, 5, 10, 11}, 10, 10, {"2", "2"}},
        {{}, {1, 2, 4, 6, 7, 9}, 10, 2.5, {"1", "1", "2", "1", "1"}},
        {{}, {0, 1}, 1, 0.25, {"1", "", "", "", "1"}},
        {{}, {10}, 10, 6, {"", "1"}},
        {{.divider = 100}, {0.14, 0.15, 0.3}, 0.3, 0.1, {"", "1", "1", "1"}},
        {{.multiplier = -1, .offset = 3}, {0, 2, 2, 3}, 2, 1, {"1", "", "2"}},
    };
    for (const auto& each : cases) {
        load(each.x, each.x, each.channel);
        setAxis(0, each.max, each.step);
        EXPECT_EQ(texts(eTableStatistic::Count), each.counts) << "step " << each.step;
    }
}

TEST_F(TableModel, LeavesOutExcludedDiscardedAndTooFewSamples)
{
    load({0, 0, 0, 0, 0, 0, 1}, {5, 1, 2, 3, 4, 9, 3});
    setAxis(0, 1, 1);
    theExcludedRanges.add({0, kTicksPerFrame});
    EXPECT_EQ(texts(eTableStatistic::Count), (eTexts{"5", "1"}));

    settings.discardBelow = settings.discardAbove = true;
    settings.belowValue = 2;
    settings.aboveValue = 4;
    settings.minimalSamples = 1;
    EXPECT_EQ(texts(eTableStatistic::Count), (eTexts{"3", "1"}));
    EXPECT_EQ(texts(eTableStatistic::Mean), (eTexts{"3.0", ""}));
}

TEST_F(TableModel, AMeanRoundsAsItsChannelShowsAValueAndIsNeverCutTowardsZero)
{
    const struct {
        eTestChannel channel;
        std::vector<double> z;
        const char* mean;
    } cases[] = {
        {{.divider = 10}, {0.1, 0.2}, "0.2"},
        {{.divider = 10}, {-0.1, -0.2}, "-0.2"},
        {{.divider = 10}, {0.9, 1.0}, "1.0"},
        {{.divider = 10}, {-0.1, 0.0}, "-0.1"},
        {{}, {1, 1, 1, 0}, "1"},
        {{}, {0, 0, 0, 1}, "0"},
        {{}, {-3, 0}, "-2"},
        {{}, {0, -1, 0, 0}, "0"},
        {{.divider = 4}, {0.25, 0.5}, "0.4"},
        {{.multiplier = -1, .offset = 0.5}, {0.5, -0.5}, "0.0"},
    };
    for (const auto& [channel, z, mean] : cases) {
        load(std::vector<double>(z.size(), 0), z, {}, channel);
        EXPECT_EQ(texts(eTableStatistic::Mean), eTexts{mean}) << z.front() << " " << z.back();
    }
}

TEST_F(TableModel, StatisticsArePhysicalWhateverTheScaling)
{
    load({0, 0, 0}, {96, 100, 104}, {}, {.multiplier = -2, .offset = 100});
    settings.discardAbove = true;
    settings.aboveValue = 102;
    EXPECT_EQ(texts(eTableStatistic::Min), eTexts{"96.0"});
    EXPECT_EQ(texts(eTableStatistic::Max), eTexts{"100.0"});
    EXPECT_EQ(texts(eTableStatistic::Variance), eTexts{"4.0"});
}

TEST_F(TableModel, ColoursFollowTheChosenBasis)
{
    load({0, 0, 0, 0, 1, 1}, {1, 3, 1, 3, 4, 8});
    setAxis(0, 2, 1);
    EXPECT_FALSE(buildTable(settings, axes, eTableStatistic::Mean).cells[0].shade);

    settings.gradient = eGradient::GreenToDark;
    for (const auto& [basis, first, second] : {std::tuple{eFormatBasis::Value, 0.0, 1.0},
                                               {eFormatBasis::Variance, 0.25, 1.0},
                                               {eFormatBasis::Count, 1.0, 0.5}}) {
        settings.formatBasis = basis;
        const eTableGrid grid = buildTable(settings, axes, eTableStatistic::Mean);
        EXPECT_EQ(grid.cells[0].shade, greenScaleColour(first));
        EXPECT_EQ(grid.cells[1].shade, greenScaleColour(second));
        EXPECT_FALSE(grid.cells[2].shade);
    }
}

TEST_F(TableModel, AbsurdAxesGiveASmallOrAnEmptyTable)
{
    load({0, 3100}, {1, 2});
    for (const double step : {0.0, -5.0, 0.01}) {
        setAxis(0, 3100, step);
        EXPECT_EQ(axes[0].step, 100);
        EXPECT_EQ(texts(eTableStatistic::Count).size(), 32U);
    }
    setAxis(10, 0, 1);
    EXPECT_EQ(texts(eTableStatistic::Count), eTexts{});

    settings = {};
    axes = {};
    EXPECT_EQ(texts(eTableStatistic::Count), eTexts{""});
}

TEST_F(TableModel, TheCursorIsPlacedBetweenTheFirstAndTheLastBreakpoint)
{
    load({0, 6}, {0, 0});
    setAxis(0, 10, 4);
    EXPECT_EQ(cursorFractions(axes, kTicksPerFrame), (eTableFractions{0.75, -1}));
}

TEST(TableSelection, IsCopiedFromTheTopRowDown)
{
    const eTableGrid grid{{"a", "b"}, {"x", "y", "z"}, {{"3"}, {"4"}, {"5"}, {"1.5"}, {"-2.125"}, {""}}};
    eTableSelection selection;
    EXPECT_EQ(cellsAsText(grid, selection.block()), "3\t\r\n");

    selection.selectAll(grid);
    EXPECT_EQ(cellsAsText(grid, selection.block()), "1.5\t-2.125\t\t\r\n3\t4\t5\t\r\n");

    const eBytes block = cellsAsPrivateBlock(grid, selection.block());
    ASSERT_EQ(block.size(), 4108U);
    EXPECT_EQ(eBytes(block.begin(), block.begin() + 12), (eBytes{0x66, 0x88, 0x12, 0xFF, 3, 0, 0, 0, 2, 0, 0, 0}));
    std::array<float, 32 * 32> entries{};
    std::memcpy(entries.data(), &block[12], sizeof entries);
    EXPECT_EQ(std::vector(&entries[0], &entries[4]), (std::vector<float>{150, -213, 0, 0}));
    EXPECT_EQ(std::vector(&entries[32], &entries[36]), (std::vector<float>{300, 400, 500, 0}));
}

}  // namespace
