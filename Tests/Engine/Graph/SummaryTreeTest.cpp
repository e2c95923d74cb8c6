#include "Engine/Graph/SummaryTree.h"

#include <gtest/gtest.h>

#include <random>

TEST(SummaryTree, AnyStretchOfBlocksHoldsTheKeysThatReadingEachBlockFinds)
{
    // Each type's range and its ends, and so many blocks that the windows of two and three levels are read; exact,
    // and rounded to 16 bits, where a stretch's range reaches from its lowest key rounded down to the last key that
    // rounds to its highest.
    struct eCase {
        std::int64_t lowest;
        std::int64_t highest;
        bool rounded = false;
    };
    std::mt19937_64 random(20);
    for (const auto& [lowest, highest, rounded] :
         {eCase{-32768, 32767}, eCase{0, 65535}, eCase{-40000, 70000}, eCase{-(std::int64_t{1} << 40), 1 << 20},
          eCase{-40000, 70000, true}, eCase{-3'300'000, 40'000, true}, eCase{-65537, -1, true}}) {
        for (const std::size_t count : {std::size_t{1}, std::size_t{7}, std::size_t{16}, std::size_t{17},
                                        std::size_t{129}, std::size_t{5000}, std::size_t{70000}}) {
            SCOPED_TRACE(testing::Message() << lowest << " to " << highest << ", " << count << " blocks");
            std::uniform_int_distribution<std::int64_t> key(lowest, highest);
            std::vector<eKeyRange> blocks(count);
            for (eKeyRange& block : blocks) {
                const std::int64_t one = key(random);
                const std::int64_t other = key(random);
                block = {std::min(one, other), std::max(one, other)};
            }
            // The type's ends, somewhere, so that a narrower type would show.
            blocks[random() % count].lowest = lowest;
            blocks[random() % count].highest = highest;
            const int shift = rounded ? eSummaryTree::narrowShift(lowest, highest) : 0;
            ASSERT_EQ(shift > 0, rounded);
            const eSummaryTree tree(blocks, lowest, highest, shift);
            ASSERT_EQ(tree.quantum(), std::int64_t{1} << shift);
            const auto roundedOf = [shift](eKeyRange exact) {
                if (exact.isEmpty())
                    return exact;
                const std::int64_t quantum = std::int64_t{1} << shift;
                return eKeyRange{exact.lowest >> shift << shift, (exact.highest >> shift << shift) + quantum - 1};
            };

            // Lengths around each multiple of a group of each type, and long ones, from random starts.
            std::vector<eSummaryTree::eStretch> stretches;
            for (std::size_t length = 0; length <= std::min<std::size_t>(count, 600); ++length) {
                for (int trial = 0; trial < 3; ++trial) {
                    const std::size_t from = random() % (count - length + 1);
                    stretches.push_back({from, from + length});
                }
            }
            stretches.push_back({0, count});
            for (int trial = 0; trial < 200; ++trial) {
                const std::size_t from = random() % count;
                stretches.push_back({from, from + random() % (count - from + 1)});
            }
            std::vector<eKeyRange> ranges(stretches.size());
            tree.ranges(stretches, ranges);
            for (std::size_t i = 0; i < stretches.size(); ++i) {
                const auto [from, until] = stretches[i];
                eKeyRange expected;
                for (std::size_t block = from; block < until; ++block)
                    expected.include(blocks[block]);
                expected = roundedOf(expected);
                ASSERT_EQ(tree.range(from, until), expected) << from << " up to " << until;
                ASSERT_EQ(ranges[i], expected) << from << " up to " << until;
            }
            for (const std::size_t block : {std::size_t{0}, count / 2, count - 1})
                ASSERT_EQ(tree.blockRange(block), roundedOf(blocks[block]));
        }
    }
}

TEST(SummaryTree, AShortStretchFindsItsExtremesWhereverInItTheyLie)
{
    // A stretch of up to two groups is joined a few pairs at a time, the last few overlapping those before them: lone
    // extremes at each place of stretches of each length up to beyond two groups, from starts of each alignment, for
    // each width of key, and stretches beside them in one walk.
    for (const std::int64_t highest : {std::int64_t{65535}, std::int64_t{1} << 20, std::int64_t{1} << 40}) {
        SCOPED_TRACE(testing::Message() << "keys up to " << highest);
        const std::int64_t middle = highest / 2;
        const std::vector<eKeyRange> blocks(120, eKeyRange{middle, middle + 1});
        for (std::size_t length = 1; length <= 40; ++length) {
            for (std::size_t from = 1; from <= 8; ++from) {
                for (std::size_t place = 0; place < length; ++place) {
                    std::vector<eKeyRange> placed = blocks;
                    placed[from + place].lowest = from + place;
                    placed[from + length - 1 - place].highest = highest - static_cast<std::int64_t>(place);
                    const eSummaryTree lone(placed, 0, highest);
                    const eKeyRange expected{static_cast<std::int64_t>(from + place),
                                             highest - static_cast<std::int64_t>(place)};
                    ASSERT_EQ(lone.range(from, from + length), expected)
                        << from << " up to " << from + length << ", extremes " << place << " from either end";
                    // Neighbours on either side, which hold no extreme of their own.
                    const std::vector<eSummaryTree::eStretch> walk{
                        {0, from}, {from, from + length}, {from + length, from + length + 3}};
                    std::vector<eKeyRange> ranges(walk.size());
                    lone.ranges(walk, ranges);
                    ASSERT_EQ(ranges[1], expected);
                    ASSERT_EQ(ranges[2], (eKeyRange{middle, middle + 1}));
                }
            }
        }
    }
}
