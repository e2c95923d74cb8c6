#include "UI/Video/VideoPaneLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kBorder = 5;
constexpr int kLeastPicture = 150;

/// The caption and the tool bar over the pane's column, as the toolkit draws them.
int topOf(double scale)
{
    return static_cast<int>(32 * scale) + 16;
}

/// The offset controls wrap onto a second and a third line in a narrow pane.
int controlsOf(int width, double scale)
{
    const int rows = width >= 450 * scale ? 1 : width >= 230 * scale ? 2 : 3;
    return rows * static_cast<int>(34 + 10 * (scale - 1)) + 2 * kBorder;
}

/// A tab of five graphs of one channel each, as high as each other.
eSyncGraphNeeds fiveGraphs(double scale)
{
    eSyncGraphNeeds needs{.besides = static_cast<int>(70 * scale),
                          .least = static_cast<int>(200 * scale),
                          .leastWidth = static_cast<int>(60 * scale) + 200};
    for (int index = 0; index < 5; ++index)
        needs.graphs.push_back({.room = static_cast<int>((index == 0 ? 80 : 60) * scale), .share = 0.2});
    return needs;
}

eVideoPaneSpace spaceOf(int paneWidth, int paneHeight, double scale, bool comparing, bool synchronising)
{
    const int width = paneWidth;
    eVideoPaneSpace space{.width = width,
                          .height = paneHeight - topOf(scale),
                          .border = kBorder,
                          .timeline = 100,
                          .leastTimeline = static_cast<int>(44 * scale),
                          .controls = synchronising ? controlsOf(width, scale) : 0,
                          .leastPicture = kLeastPicture,
                          .comparing = comparing};
    if (synchronising)
        space.graph = fiveGraphs(scale);
    return space;
}

/// Laid out top to bottom, nothing overlaps and nothing leaves the column.
std::string overlapsOf(const eVideoPaneSpace& space, const eVideoPaneLayout& layout)
{
    const int pictures =
        layout.picture + 2 * kBorder + (layout.comparedPicture > 0 ? layout.comparedPicture + 2 * kBorder : 0);
    const int row = layout.graphBeside ? std::max(pictures, layout.graphShown + 2 * kBorder) : pictures;
    const int under = layout.graphBeside || !space.graph ? 0 : layout.graphShown + kBorder;
    const int timeline = layout.timeline > 0 ? layout.timeline + kBorder : 0;
    const int height = row + timeline + space.controls + under;
    std::string problems;
    if (height > space.height)
        problems += "the column needs " + std::to_string(height) + " of " + std::to_string(space.height) + "; ";
    if (layout.graphBeside && layout.pictureWidth + space.graph->leastWidth > space.width)
        problems += "the graph beside the picture is narrower than its least; ";
    if (std::min({layout.picture, layout.comparedPicture, layout.timeline, layout.graphShown}) < 0)
        problems += "a negative height; ";
    return problems;
}

struct ePane {
    const char* name;
    int width;
    int height;
};

/// Full, half and quarter panes of a desktop's and a laptop's screen.
constexpr ePane kPanes[] = {
    {"desktop full", 1900, 980},    {"desktop half wide", 1900, 490}, {"desktop half high", 950, 980},
    {"desktop quarter", 960, 540},  {"laptop full", 1346, 700},       {"laptop half wide", 1366, 370},
    {"laptop half high", 683, 730}, {"laptop quarter", 683, 384},
};

}  // namespace

TEST(VideoPaneLayout, EveryPaneKeepsAUsablePictureAndGivesEveryGraphItsRoom)
{
    for (const ePane& pane : kPanes) {
        for (const double scale : {1.0, 1.5, 2.0}) {
            for (const bool comparing : {false, true}) {
                const eVideoPaneSpace space = spaceOf(pane.width, pane.height, scale, comparing, true);
                const eVideoPaneLayout layout = layoutVideoPane(space);
                const std::string what =
                    std::string(pane.name) + " at " + std::to_string(scale) + (comparing ? ", comparing" : "");
                EXPECT_EQ(overlapsOf(space, layout), "") << what;

                // Only a pane of half a laptop's screen's height, at twice the text, is too low for the least picture.
                const bool tiny = pane.height < 400 && scale == 2.0;
                EXPECT_GE(layout.picture, tiny ? 100 : kLeastPicture) << what;
                EXPECT_GE(layout.graphShown, 100) << what;

                // The graphs scroll rather than squeeze: each keeps two numbers of its scale and its legend.
                const eSyncGraphNeeds& needs = *space.graph;
                for (const eSyncGraphPart& part : needs.graphs)
                    EXPECT_GE(std::lround(part.share * (layout.graphWhole - needs.besides)), part.room) << what;

                // The compared lap gives way as a whole, and only where the pane is small.
                if (comparing && layout.comparedPicture > 0)
                    EXPECT_EQ(layout.comparedPicture, layout.picture) << what;
                if (comparing && pane.height >= 700 && pane.width >= 1000)
                    EXPECT_GE(layout.comparedPicture, kLeastPicture) << what;
                if (!comparing)
                    EXPECT_EQ(layout.comparedPicture, 0) << what;
            }
        }
    }
}

/// As the pane grows lower, what gives way stays given: the compared picture does not come back, nor the timeline's
/// height, and the timeline shrinks only after the compared picture has gone.
TEST(VideoPaneLayout, GivesWayInItsOrderAsThePaneGrowsLower)
{
    for (const int width : {683, 960, 1400}) {
        for (const double scale : {1.0, 1.5, 2.0}) {
            bool comparedGone = false;
            bool timelineShrunk = false;
            for (int height = 1200; height >= 360; --height) {
                const eVideoPaneSpace space = spaceOf(width, height, scale, true, true);
                const eVideoPaneLayout layout = layoutVideoPane(space);
                const std::string what =
                    std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(scale);
                ASSERT_EQ(overlapsOf(space, layout), "") << what;
                if (comparedGone)
                    ASSERT_EQ(layout.comparedPicture, 0) << what;
                comparedGone = layout.comparedPicture == 0;
                if (timelineShrunk)
                    ASSERT_EQ(layout.timeline, space.leastTimeline) << what;
                timelineShrunk = layout.timeline < space.timeline;
                // The timeline shrinks only after the compared picture has gone.
                if (timelineShrunk)
                    ASSERT_EQ(layout.comparedPicture, 0) << what;
            }
        }
    }
}

/// A pane lower than its parts' least heights together, as a quarter of a laptop's screen beside the log manager at
/// large text: the timeline gives way before the picture and the graph are squeezed to nothing, and both stay in
/// sight. The timeline goes only where the two would otherwise be lower than the least picture.
TEST(VideoPaneLayout, ALowPaneLeavesOutTheTimelineBeforeThePictureAndTheGraph)
{
    for (const double scale : {1.5, 2.0}) {
        for (const int width : {476, 683}) {
            for (int height = 280; height <= 420; ++height) {
                const eVideoPaneSpace space = spaceOf(width, height, scale, false, true);
                const eVideoPaneLayout layout = layoutVideoPane(space);
                const std::string what =
                    std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(scale);
                ASSERT_EQ(overlapsOf(space, layout), "") << what;
                ASSERT_TRUE(layout.timeline == 0 || layout.timeline >= space.leastTimeline) << what;
                if (layout.graphBeside)
                    continue;
                EXPECT_GE(layout.picture, 20) << what;
                EXPECT_GE(layout.graphShown, 40) << what;
                if (layout.timeline == 0)
                    EXPECT_LT(layout.picture + layout.graphShown - space.leastTimeline - kBorder, kLeastPicture)
                        << what;
            }
        }
    }
}

TEST(VideoPaneLayout, OutsideTheSynchronisationThePicturesShareWhatTheTimelineLeaves)
{
    const eVideoPaneSpace space = spaceOf(960, 540, 1.5, true, false);
    const eVideoPaneLayout layout = layoutVideoPane(space);
    EXPECT_EQ(layout.timeline, 100);
    EXPECT_EQ(layout.picture, layout.comparedPicture);
    const int used = 2 * layout.picture + 4 * kBorder + layout.timeline + kBorder;
    EXPECT_TRUE(used == space.height || used + 1 == space.height) << used << " of " << space.height;
    EXPECT_EQ(layout.graphShown, 0);
}

/// Compared laps in a low pane stand side by side where that shows them higher, so that the gauges over the main
/// picture have the room to write at the text's size; where one under the other leaves them readable, they stay so.
TEST(VideoPaneLayout, ComparedPicturesStandSideBySideWhereThatLetsTheirGaugesWrite)
{
    const auto videoHeight = [](int width, int height) { return std::min(height, static_cast<int>(width * 9 / 16.0)); };
    for (const ePane& pane : kPanes) {
        for (const double scale : {1.0, 1.5, 2.0}) {
            eVideoPaneSpace space = spaceOf(pane.width, pane.height, scale, true, false);
            space.readablePicture = static_cast<int>(kLeastPicture * scale);
            const eVideoPaneLayout layout = layoutVideoPane(space);
            const std::string what = std::string(pane.name) + " at " + std::to_string(scale);
            EXPECT_EQ(layout.picture, layout.comparedPicture) << what;

            const int high = space.height - space.timeline - kBorder - 2 * kBorder;
            const int underEach = (high - 2 * kBorder) / 2;
            const int stacked = videoHeight(space.width - 2 * kBorder, underEach);
            const int besides = videoHeight((space.width - 4 * kBorder) / 2, high);
            EXPECT_EQ(layout.sideBySide, underEach < space.readablePicture && besides > stacked) << what;
            if (layout.sideBySide) {
                EXPECT_EQ(layout.picture, high) << what;
                EXPECT_GT(videoHeight((space.width - 4 * kBorder) / 2, layout.picture), stacked) << what;
            } else {
                EXPECT_EQ(layout.picture, underEach) << what;
            }
        }
    }

    // A quarter of a desktop's screen at twice the text: one under the other each video would be about 170 high.
    eVideoPaneSpace quarter = spaceOf(960, 540, 2.0, true, false);
    quarter.readablePicture = 2 * kLeastPicture;
    const eVideoPaneLayout layout = layoutVideoPane(quarter);
    EXPECT_TRUE(layout.sideBySide);
    EXPECT_GE(videoHeight((quarter.width - 4 * kBorder) / 2, layout.picture), 260);

    // Without a compared lap, or with a readable pair, nothing moves.
    quarter.comparing = false;
    EXPECT_FALSE(layoutVideoPane(quarter).sideBySide);
    EXPECT_FALSE(layoutVideoPane(spaceOf(960, 540, 1.0, true, false)).sideBySide);
}

/// Any pane, also far lower than its parts need, at any text scale and with tabs of any graphs: the column scrolls
/// where the pane is lower than its least height, and there the picture keeps its least height, the graph shows its
/// tallest graph whole and the timeline keeps its strip. From that height on nothing scrolls, and a column one pixel
/// lower would squeeze the picture or the graph.
TEST(VideoPaneLayout, ATooLowPaneScrollsRatherThanSqueezeThePictureOrTheGraph)
{
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> widths(300, 2000);
    std::uniform_int_distribution<int> heights(120, 1200);
    std::uniform_int_distribution<int> graphCounts(1, 6);
    std::uniform_real_distribution<double> weights(0.1, 1);
    std::uniform_int_distribution<int> rooms(40, 140);
    for (int round = 0; round < 3000; ++round) {
        const double scale = std::array{1.0, 1.5, 2.0}[round % 3];
        const bool comparing = round % 2 == 0;
        eVideoPaneSpace space = spaceOf(widths(random), heights(random), scale, comparing, true);
        eSyncGraphNeeds& needs = *space.graph;
        needs.graphs.clear();
        std::vector<double> shares(graphCounts(random));
        for (double& share : shares)
            share = weights(random);
        const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
        for (const double share : shares)
            needs.graphs.push_back({.room = static_cast<int>(rooms(random) * scale), .share = share / total});

        const int least = leastVideoPaneHeight(space);
        const bool scrolls = space.height < least;
        space.height = std::max(space.height, least);
        const eVideoPaneLayout layout = layoutVideoPane(space);
        const std::string what = std::to_string(space.width) + " x " + std::to_string(space.height) + " at " +
                                 std::to_string(scale) + (comparing ? ", comparing" : "") + ", " +
                                 std::to_string(shares.size()) + " graphs";
        EXPECT_EQ(overlapsOf(space, layout), "") << what;
        const auto showsItsTallestGraph = [&](const eVideoPaneLayout& shown) {
            const double tallest = std::ranges::max(needs.graphs, {}, &eSyncGraphPart::share).share;
            return shown.graphShown - needs.besides >= std::lround(tallest * (shown.graphWhole - needs.besides));
        };
        EXPECT_GE(layout.picture, kLeastPicture) << what;
        EXPECT_TRUE(showsItsTallestGraph(layout)) << what << ": " << layout.graphShown << " of " << layout.graphWhole;
        if (scrolls)
            EXPECT_GE(layout.timeline, space.leastTimeline) << what;

        space.height = least - 1;
        const eVideoPaneLayout lower = layoutVideoPane(space);
        EXPECT_TRUE(lower.picture < kLeastPicture || !showsItsTallestGraph(lower))
            << what << " less one: " << lower.picture << ", " << lower.graphShown << " of " << lower.graphWhole
            << (lower.graphBeside ? " beside" : " under") << ", least " << least;
    }
}

/// Outside the synchronisation nothing scrolls.
TEST(VideoPaneLayout, OutsideTheSynchronisationTheColumnNeverScrolls)
{
    for (const ePane& pane : kPanes)
        EXPECT_EQ(leastVideoPaneHeight(spaceOf(pane.width, pane.height / 4, 2.0, true, false)), 0) << pane.name;
}
