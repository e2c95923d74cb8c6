#include "Engine/Store/UnitSum.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

/// Walks up to `most` additions of `step` from `start` and compares each entry and the sum after them with adding one
/// by one. Returns how many were walked.
int walkAgainstAdding(double start, double step, int most)
{
    const auto where = testing::Message() << start << " + " << step << ", up to " << most;
    std::optional<eUnitSum> sum = eUnitSum::of(start);
    EXPECT_TRUE(sum) << where;
    const std::optional<std::int64_t> move = sum ? sum->moveOf(step) : std::nullopt;
    if (!move)
        return 0;
    std::vector<std::int64_t> entries(static_cast<std::size_t>(sum->reach(most, *move)));
    sum->write(entries, *move);
    double added = start;
    for (const std::int64_t entry : entries) {
        EXPECT_EQ(entry, static_cast<std::int64_t>(added)) << where;
        added += step;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(sum->value()), std::bit_cast<std::uint64_t>(added)) << where;
    return static_cast<int>(entries.size());
}

TEST(UnitSum, WalksAsAddingOneByOneDoes)
{
    // Sums of either sign at, beside and well inside the ends of their power of two, and steps either way of whole
    // units and of parts of one: a quarter, a little more and less than a half, a half, and steps near the sum's size.
    constexpr std::array kExponents = {0, 1, 12, 30, 51, 52};
    constexpr std::array kUnitsFromAnEnd = {0, 1, 2, 3, 7, 1 << 20, -8, -3, -2, -1};  // from the upper end below 0
    constexpr std::array kMoves = {0.0, 0.1, 0.25, 0.3,    0.49,      0.5,    0.51,   0.75,  1.0,
                                   1.3, 1.5, 2.7,  1000.5, 1e6 + 0.3, 0x1p40, 0x1p51, 0x1p52};
    constexpr int kMiddle = 1 << 20;
    int walks = 0;
    for (const int exponent : kExponents) {
        const double unit = std::ldexp(1.0, exponent - 52);
        for (const int units : kUnitsFromAnEnd) {
            const double start = std::ldexp(1.0, units < 0 ? exponent + 1 : exponent) + units * unit;
            for (const double move : kMoves) {
                const bool isHalfway = std::fmod(move, 1.0) == 0.5;
                for (const double sign : {1.0, -1.0}) {
                    for (const double step : {sign * move * unit, -sign * move * unit}) {
                        EXPECT_EQ(eUnitSum::of(sign * start)->moveOf(step).has_value(), !isHalfway && move < 0x1p52);
                        for (const int most : {1, 2, 3, 20}) {
                            const int walked = walkAgainstAdding(sign * start, step, most);
                            if (units == kMiddle && !isHalfway && move * most < kMiddle)
                                EXPECT_EQ(walked, most) << start << " + " << step;
                            walks += walked > 0;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(walks, 3000);
}

TEST(UnitSum, HoldsSumsFromOneToBelowTwoToTheFiftyThird)
{
    for (const double sum : {1.0, -1.0, 1.5, 0x1p53 - 1, -0x1p53 + 1})
        EXPECT_EQ(eUnitSum::of(sum)->value(), sum) << sum;
    for (const double sum : {0.0, -0.0, 0.99999999, -0.5, 0x1p53, -0x1p53, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(eUnitSum::of(sum)) << sum;
    EXPECT_FALSE(eUnitSum::of(1000)->moveOf(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(eUnitSum::of(1000)->moveOf(std::numeric_limits<double>::infinity()));
}

}  // namespace
