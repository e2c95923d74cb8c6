#include "Engine/Graph/ValueMapping.h"

#include "Support/Logs/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

/// The row of a key as a trace's samples are mapped one by one: its value first, then the value's row.
int rowOfValue(const eValueMapping& mapping, std::int64_t key, int keysPerValue)
{
    return mapping.rowOf(keysPerValue > 1 ? static_cast<double>(key) / keysPerValue : static_cast<double>(key));
}

}  // namespace

TEST(KeyRows, AreTheRowsOfTheKeysValuesEvenBesideTheEdgesOfRows)
{
    // Keys just beside the edge of each row, where a rounding that differs shows, and keys spread over the whole
    // range; axes upright and inverted, of a few rows and of many, scalings that cancel, an offset that dwarfs the
    // axis, and degenerate axes that must still give the rows of the plain mapping.
    struct eCase {
        eScaling scaling;
        double minimum;
        double maximum;
        int plotHeight;
        int keysPerValue;
        std::int64_t largestKey;
    };
    const eCase cases[] = {
        {{.multiplier = 1, .divider = 10}, -450, 450, 218, 50, 50 * 65535},
        {{.multiplier = 1, .divider = 10}, -450, 450, 218, 1, 65535},
        {{.multiplier = -3, .divider = 7, .offset = 12.5}, -80, 300, 900, 999, 999 * 65535},
        {{.multiplier = 1, .divider = 1}, 1000, -1000, 37, 2, 2 * 65535},
        {{.multiplier = 0.1, .divider = 1}, 0, 5, 3, 113, 113LL * (1LL << 31)},
        {{.multiplier = 1, .divider = 1}, 0, 255, 1, 240, 240 * 255},
        {{.multiplier = 1, .divider = 1, .offset = 1e9}, 1e9 - 2, 1e9 + 2, 400, 16, 16 * 255},
        {{.multiplier = 1e-9, .divider = 3}, -1e-3, 1e-3, 600, 7, 7LL * (1LL << 31)},
        {{.multiplier = 0, .divider = 1}, -1, 1, 100, 5, 5 * 255},
        {{.multiplier = 1, .divider = 1}, 3, 3, 100, 5, 5 * 255},
    };
    for (const eCase& test : cases) {
        const eValueMapping mapping{test.scaling, test.minimum, test.maximum, test.plotHeight};
        const int keysPerValue = test.keysPerValue;
        const std::int64_t largestKey = test.largestKey;
        SCOPED_TRACE(testing::Message() << "axis " << test.minimum << " to " << test.maximum << ", " << test.plotHeight
                                        << " rows, keys per value " << keysPerValue);
        const eKeyRows rows(mapping, keysPerValue, largestKey);
        // Each key alone, and all of them again in one call, which takes them four at a time where it can.
        std::vector<std::int64_t> keys;
        const auto expectSame = [&](std::int64_t key) {
            if (std::abs(key) <= largestKey) {
                ASSERT_EQ(rows.rowOf(key), rowOfValue(mapping, key, keysPerValue)) << "key " << key;
                keys.push_back(key);
            }
        };
        // Rows follow keys one way, so each edge between two rows is found by halving.
        const auto row = [&](std::int64_t key) { return rowOfValue(mapping, key, keysPerValue); };
        for (std::int64_t low = -largestKey; low < largestKey;) {
            std::int64_t high = largestKey;
            if (row(high) == row(low))
                break;
            while (high - low > 1) {
                const std::int64_t middle = low + (high - low) / 2;
                (row(middle) == row(low) ? low : high) = middle;
            }
            for (std::int64_t key = low - 3; key <= high + 3; ++key)
                expectSame(key);
            low = high;
        }
        for (int trial = 0; trial < 20000; ++trial)
            expectSame(static_cast<std::int64_t>(whiteNoise(31, trial) * static_cast<double>(largestKey)));
        expectSame(0);
        expectSame(largestKey);
        expectSame(-largestKey);

        std::vector<int> found(keys.size(), -1);
        rows.rowsOf(keys, found);
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_EQ(found[i], rowOfValue(mapping, keys[i], keysPerValue)) << "key " << keys[i] << " of many";

        // With the keys whose row may differ from that of a key within a spread, as rounded summaries ask: rows
        // follow keys one way, so a key left out has the row of both ends of its spread.
        const double rowsPerKey = mapping.rowsPerRawUnit() / keysPerValue;
        for (const std::int64_t spread : {1, 7, 255}) {
            if (spread * rowsPerKey >= 0.5)
                continue;
            std::vector<std::size_t> uncertain;
            std::ranges::fill(found, -1);
            rows.rowsOf(keys, found, spread, uncertain);
            ASSERT_TRUE(std::ranges::is_sorted(uncertain));
            std::size_t listed = 0;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                ASSERT_EQ(found[i], row(keys[i])) << "key " << keys[i] << " of many, spread " << spread;
                if (listed < uncertain.size() && uncertain[listed] == i) {
                    ++listed;
                    continue;
                }
                const std::int64_t key = std::clamp(keys[i], spread - largestKey, largestKey - spread);
                if (key == keys[i]) {
                    ASSERT_EQ(row(key - spread), found[i]) << "key " << key << ", spread " << spread;
                    ASSERT_EQ(row(key + spread), found[i]) << "key " << key << ", spread " << spread;
                }
            }
            ASSERT_EQ(listed, uncertain.size());
        }
    }
}
