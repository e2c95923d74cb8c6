#include "Engine/Analysis/SectionTable.h"

#include "Engine/Analysis/SectionBests.h"
#include "Support/TestDrives.h"
#include "Support/TestSections.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using eTexts = std::vector<std::string>;
using eFractions = std::vector<std::optional<double>>;
constexpr std::nullopt_t kNone = std::nullopt;

eTexts rowLabels(const eSectionTable& table)
{
    eTexts labels;
    for (const wxString& label : table.rowLabels)
        labels.push_back(label.ToStdString());
    return labels;
}

eTexts columnLabels(const eSectionTable& table)
{
    eTexts labels;
    for (const eSectionColumn& column : table.columns)
        labels.push_back(column.label.ToStdString());
    return labels;
}

/// Each text with "B" for the best lap's bar, "R" for the rolling best's and "V" for a part of the virtual best.
eTexts cellsOf(const eSectionColumn& column)
{
    eTexts texts;
    for (const eSectionCell& cell : column.cells) {
        texts.push_back(std::string(cell.markBestLap ? "B" : "") + (cell.markRollingBest ? "R" : "") +
                        (cell.style == eSectionCellStyle::SectionBest ? "V" : "") + cell.text.ToStdString());
    }
    return texts;
}

TEST(SectionTable, FindsTheBestsAmongTheCountedLapsOfEachLog)
{
    addTimedLogs();
    const eSectionTable table = buildSectionTable({}, false);

    EXPECT_EQ(rowLabels(table), (eTexts{"Straight 1", "Turn 1", "Turn 2", "Total lap"}));
    ASSERT_EQ(columnLabels(table),
              (eTexts{"", "Lap A1", "Lap A2", "Lap A3", " ", "Lap B6", "Lap B7", "Virtual best", "Rolling best"}));
    EXPECT_EQ(cellsOf(table.columns[1]), (eTexts{"15.000", "15.000", "15.000", "45.000"}));
    EXPECT_EQ(cellsOf(table.columns[2]), (eTexts{"22.000", "RV29.000", "RV24.000", "1:15.000"}));
    EXPECT_EQ(cellsOf(table.columns[3]), (eTexts{"BR20.000", "B29.500", "B25.000", "1:14.500"}));
    EXPECT_EQ(cellsOf(table.columns[5]), (eTexts{"V18.000", "32.000", "26.000", "1:16.000"}));
    EXPECT_EQ(cellsOf(table.columns[7]), (eTexts{"18.000", "29.000", "24.000", "1:11.000"}));
    EXPECT_EQ(cellsOf(table.columns[8]), (eTexts{"R20.000", "R29.000", "R24.000", "1:13.000"}));
    EXPECT_EQ(table.columns[1].cells.back().style, eSectionCellStyle::Excluded);
    EXPECT_EQ(table.columns[3].cells.back().style, eSectionCellStyle::BestLapTotal);

    EXPECT_EQ(table.lapOfColumn(5), 3);
    for (const int column : {-1, 0, 4, 7, 9})
        EXPECT_EQ(table.lapOfColumn(column), kNone) << column;
}

TEST(SectionTable, SectorsHaveBestsOfTheirOwn)
{
    addTimedLogs();
    const eSectionTable table = buildSectionTable({}, true);
    EXPECT_EQ(rowLabels(table), (eTexts{"Sector S1", "Sector S2", "Total lap"}));
    EXPECT_EQ(cellsOf(table.columns[7]), (eTexts{"49.500", "24.000", "1:13.500"}));
    EXPECT_EQ(table.columns[0].cells[1].shade, eReferenceTrack::paletteColour(1));
}

TEST(SectionTable, NothingIsBestWithoutACountedLap)
{
    addTimedLogs();
    for (int lap = 0; lap < theLapTable.totalLaps(); ++lap)
        theExcludedRanges.excludeLap(lap);
    const eSectionTable table = buildSectionTable({}, false);
    EXPECT_EQ(cellsOf(table.columns[1]), (eTexts{"15.000", "15.000", "15.000", "45.000"}));
    EXPECT_EQ(cellsOf(table.columns[7]), (eTexts{"-", "-", "-", "-"}));
    EXPECT_EQ(cellsOf(table.columns[8]), (eTexts{"R-", "R-", "R-", "-"}));
}

TEST(SectionTable, ExcludedLapsAndMissingTimesTakeNoColour)
{
    addTimedLogs();
    theLapTable.setSectionTimes({{{1, 2, 3}, {22000, 51000, 75000}, {kMissingTime, 49500, 74500}},
                                 {{18000, 50000, 76000}, {19000, 51000, 76500}}});
    const eSectionTable table = buildSectionTable({.gradient = eGradient::GreenToDark}, false);
    const auto shadeIn = [&](int column) { return table.columns[column].cells[0].shade; };
    EXPECT_EQ(shadeIn(1), kNone);
    EXPECT_EQ(shadeIn(2), greenScaleColour(1));
    EXPECT_EQ(shadeIn(3), kNone);
    EXPECT_EQ(shadeIn(5), greenScaleColour(0));
    EXPECT_EQ(shadeIn(6), greenScaleColour(0.25));
    EXPECT_EQ(table.columns[3].cells[0].text, "-");
}

TEST(SectionTable, WithoutATrackOnlyTheLapsAreShownAndWithoutLapsNothing)
{
    addTimedLogs();
    theReferenceTrack.clear();
    const eSectionTable table = buildSectionTable({}, true);
    EXPECT_EQ(rowLabels(table), eTexts{"Total lap"});
    ASSERT_EQ(table.columns.size(), 7U);
    EXPECT_EQ(cellsOf(table.columns[3]), eTexts{"1:14.50"});
    EXPECT_EQ(table.columns[3].cells[0].style, eSectionCellStyle::BestLapTotal);

    theLogStore.laps.edit().clear();
    EXPECT_TRUE(buildSectionTable({}, false).columns.empty());
}

TEST(SectionTable, SummarisesAChannelInPlaceOfTheTimes)
{
    theDesktopType = eProjectType::Circuit;
    declareDriveChannels();
    addDrive({.laps = 2});
    theLogStore.buildDistanceTable();
    theReferenceTrack.ensureForLaps();
    eSectionTimesSettings settings{eChannelRef::fromName("gps.speed"), eSummaryParameter::Max, false};

    for (const bool sectors : {false, true}) {
        const eSectionTable table = buildSectionTable(settings, sectors);
        ASSERT_EQ(columnLabels(table), (eTexts{"", "Lap 1", "Lap 2"}));
        EXPECT_GT(table.rowLabels.size(), 2U);
        EXPECT_EQ(cellsOf(table.columns[2]), eTexts(table.rowLabels.size(), "72.0"));
    }
    settings.channel = {};
    EXPECT_EQ(buildSectionTable(settings, false).columns[1].cells[0].text, "-");
}

/// A channel's value rounds as the channel's own text does: halves away from zero, whatever the nearest double, and
/// never to "-0.0".
TEST(SectionTable, AChannelValueRoundsItsHalvesAwayFromZero)
{
    const struct {
        const char* channel;
        double divider;
        double value;
        const char* text;
    } cases[] = {
        {"t.a", 4, 0.25, "0.3"},    {"t.b", 4, -0.25, "-0.3"},    {"t.c", 4, 2.25, "2.3"}, {"t.d", 4, 0.75, "0.8"},
        {"t.e", 40, 0.125, "0.13"}, {"t.f", 40, -0.025, "-0.03"}, {"t.g", 1, -7, "-7"},    {"t.h", 10, 0, "0.0"},
    };
    std::vector<eTestChannel> channels = {{.name = "t.nothing", .divider = 10}};
    for (const auto& each : cases)
        channels.push_back({.name = each.channel, .divider = each.divider});
    theDesktopType = eProjectType::Circuit;
    declareDriveChannels(channels);
    addDrive({.laps = 1});
    for (const auto& each : cases)
        fillConstantChannel(each.channel, 25, each.value);
    fillChannelWith("t.nothing", 25, [](double seconds) { return std::lround(seconds * 25) % 3 == 0 ? -0.1 : 0.0; });
    theLogStore.buildDistanceTable();
    theReferenceTrack.ensureForLaps();

    for (const auto& [channel, divider, value, text] : cases) {
        const eSectionTimesSettings settings{eChannelRef::fromName(channel), eSummaryParameter::Max, false};
        const eSectionTable table = buildSectionTable(settings, false);
        ASSERT_EQ(table.columns.size(), 2U);
        EXPECT_EQ(cellsOf(table.columns[1]), eTexts(table.rowLabels.size(), text)) << channel;
    }
    // An average that rounds to nothing has no sign.
    const eSectionTable averages =
        buildSectionTable({eChannelRef::fromName("t.nothing"), eSummaryParameter::Average, false}, false);
    EXPECT_EQ(cellsOf(averages.columns.at(1)), eTexts(averages.rowLabels.size(), "0.0"));
}

TEST(SectionTable, ADragRunThatEndsEarlyLacksItsLastDistancesAndIsNotTheBest)
{
    theDesktopType = eProjectType::Drag;
    declareDriveChannels();
    const auto addRun = [](double metres) {
        constexpr double kSpeed = 25;
        addSpeedLog(30, 25, [=](double time) { return time > 2 && time < 2 + metres / kSpeed ? kSpeed : 0; });
    };
    for (const double metres : {250.0, 500.0, 10.0})
        addRun(metres);

    const eSectionTable table = buildSectionTable({}, true);
    EXPECT_EQ(rowLabels(table), (eTexts{"60 ft", "330 ft", "1/8 mile", "1000 ft", "1/4 mile", "Total lap"}));
    ASSERT_EQ(columnLabels(table), (eTexts{"", "Run A1", " ", "Run B1", " ", "", "Virtual best"}));
    const std::vector<eSectionCell>& early = table.columns[1].cells;
    EXPECT_TRUE(early[2].text.StartsWith("4.0")) << early[2].text;
    EXPECT_EQ(early[3].text, "-");
    EXPECT_EQ(early[4].text, "-");
    EXPECT_EQ(table.columns[3].cells.back().style, eSectionCellStyle::BestLapTotal);
    EXPECT_EQ(table.columns[5].kind, eSectionColumnKind::HiddenRun);
}

TEST(SectionBests, TheRollingBestIsAStretchThatWasDriven)
{
    const struct {
        const char* what;
        eTimedLaps laps;
        eCompositeLap expected;
    } cases[] = {
        {"a whole lap", {{{30, 40}}, {{35, 20}}}, {1, 1}},
        {"across the line", {{{30, 40}}, {{25, 50}}}, {1, 0}},
        {"the earlier of equals", {{{30, 40}}, {{30, 40}}}, {0, 0}},
        {"a lap after an excluded one", {{{30, 40}}, {.sections = {1, 1}, .excluded = true}, {{20, 45}}}, {2, 2}},
        {"not across logs", {{{30, 40}}, {.sections = {25, 50}, .file = 1}}, {0, 0}},
        {"not through a missing time", {{{kMissingTime, 10}}, {{25, 50}}}, {1, 1}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(computeRollingBest(each.laps), each.expected) << each.what;
}

TEST(SectionBests, ARowIsColouredOnlyWhenItsMagnitudesDiffer)
{
    EXPECT_EQ(rowColourFractions({5, 8, kNone, 13}), (eFractions{0, 0.375, kNone, 1}));
    EXPECT_EQ(rowColourFractions({0, 4}), (eFractions{0, 1}));
    for (const eFractions& row : {eFractions{199, 200}, eFractions{-3, -7}, eFractions{0.0, 0.0}, eFractions(2)})
        EXPECT_EQ(rowColourFractions(row), eFractions(2));
}

}  // namespace
