#include "Engine/Graph/TraceShapes.h"

#include "Engine/Graph/HeatMap.h"
#include "Engine/Graph/SampleLookup.h"
#include "Engine/Store/LogStore.h"
#include "Support/Engine/LinePixels.h"
#include "Support/Logs/Noise.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>

using testing::ElementsAre;

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 90;

/// The lowest and the highest of the values of `first` to `end`, read one by one.
template <typename ValueOf>
std::pair<double, double> extremesOf(const ValueOf& valueOf, int first, int end)
{
    double lowest = valueOf(first);
    double highest = lowest;
    for (int index = first; index < end; ++index) {
        lowest = std::min(lowest, valueOf(index));
        highest = std::max(highest, valueOf(index));
    }
    return {lowest, highest};
}
constexpr int kTicks = 120000;

/// Row by row, with room above and below the plot for the pen.
std::vector<bool> pixelsOf(const std::vector<ePixelRect>& rects)
{
    return barPixels(rects, kWidth, kHeight);
}

/// The rows that a line found for each column's extremes are those of the values read one by one.
template <typename ValueOf>
void expectRowsOfExtremes(std::span<const eColumn> columns, std::span<const eColumnRows> rows,
                          const eValueMapping& mapping, const ValueOf& valueOf)
{
    const auto span = [](int one, int other) { return std::pair(std::min(one, other), std::max(one, other)); };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto [x, first, end] = columns[i];
        const auto [lowest, highest] = extremesOf(valueOf, first, end);
        ASSERT_EQ(span(rows[i].lowest, rows[i].highest), span(mapping.rowOf(lowest), mapping.rowOf(highest)))
            << "column " << first << " to " << end;
    }
}

/// Noise that drifts, rests, jumps between two levels and has lone spikes.
std::vector<double> restlessValues(std::uint32_t stream, int count)
{
    std::vector<double> values(count);
    for (int i = 0; i < count; ++i) {
        const double mood = smoothNoise(stream + 1, i / 700.0);
        if (whiteNoise(stream + 2, i) > 0.998)
            values[i] = 1200 * whiteNoise(stream, i);
        else if (mood > 0.4)
            values[i] = whiteNoise(stream, i / 3) > 0 ? 601 : -400;
        else if (mood > -0.4)
            values[i] = 600 * smoothNoise(stream, i / 900.0) + 80 * whiteNoise(stream, i);
    }
    return values;
}

/// Across the tread: each element drifts, and lone samples run hot or cold.
std::vector<eArraySample> treadValues(std::uint32_t stream, int count)
{
    std::vector<eArraySample> samples(count);
    for (int i = 0; i < count; ++i) {
        for (int element = 0; element < std::ssize(samples[i]); ++element) {
            const double noise = whiteNoise(stream + element, i);
            const double value = std::abs(noise) > 0.995 ? 127.5 + 127.5 * noise
                                                         : 128 + 90 * smoothNoise(stream, i / 400.0) + 30 * noise;
            samples[i][element] = static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
        }
    }
    return samples;
}

struct eViewCase {
    eLapPassKind kind;
    bool byDistance;
    int first;
    double zoom;
};

/// Compares the reduction with a walk over every sample, on buffers of several rates with gaps between them.
class TraceShapes : public testing::TestWithParam<eViewCase> {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.noise"},
                         {.name = "ecu.speed", .unit = "km/h", .divider = 10},
                         {.name = "tyre.temp", .type = "u8x16"}});
        addTestLog(kTicks);
        fillChannel("ecu.noise", 500, restlessValues(1, 30011), 40);
        fillChannel("ecu.noise", 25, restlessValues(5, 900), 31000);
        fillChannel("ecu.noise", 500, {900}, 50000);
        fillChannel("ecu.noise", 250, restlessValues(9, 30000), 52000);
        fillArrayChannel("tyre.temp", 500, treadValues(11, 29000), 700);
        fillArrayChannel("tyre.temp", 50, treadValues(12, 1200), 30000);
        fillArrayChannel("tyre.temp", 250, treadValues(13, 20001), 60000);
        fillChannelWith("ecu.speed", 25, [](double seconds) { return std::max(0.0, 60 + 70 * std::sin(seconds / 9)); });
        addTestLaps({1000, 60000, 118000});
        theLogStore.distanceTable.build(theLogStore, channelSlot(testChannelId("ecu.speed")));
        id = testChannelId("ecu.noise");
        data = theLogStore.samplesOf(id);
        ASSERT_EQ(data->bufferCount(), 4);
    }

    [[nodiscard]] static eLapPass pass()
    {
        const eViewCase& view = GetParam();
        return {view.kind, {true, view.byDistance, 0, 1, -333}, view.first, view.zoom};
    }

    template <typename Visit>
    static void forEverySample(const eLogBuffer& buffer, int firstIndex, Visit visit)
    {
        const eLapPass lap = pass();
        for (int index = firstIndex; index < buffer.count() && buffer.count() > 1; ++index) {
            if (buffer.tickOf(index + 1) > lap.startTick() && buffer.tickOf(index) < lap.endTick())
                visit(index, floorToInt(lap.xOf(buffer.tickOf(index))));
        }
    }

    eChannelId id = kNoChannel;
    const eLogChannelData* data = nullptr;
    eSeriesCache cache;
};

TEST_P(TraceShapes, LinesAndMarkersCoverThePixelsOfEverySample)
{
    // The last two show the axis's middle only: many values lie beyond the plot, and crowded columns are not one
    // band of parts that lie close enough.
    for (const auto& [filter, multiplier, pen, lowest, highest] : {std::tuple{0, 1.0, 1, -800.0, 800.0},
                                                                   {0, -1.0, 2, -800.0, 800.0},
                                                                   {37, 1.0, 5, -800.0, 800.0},
                                                                   {0, 1.0, 1, -130.0, 170.0},
                                                                   {50, -1.0, 1, -40.0, 20.0}}) {
        SCOPED_TRACE(testing::Message() << "filter " << filter << ", pen " << pen << ", axis to " << highest);
        const eValueMapping mapping{{.multiplier = multiplier}, lowest, highest, kHeight};
        const int firstIndex = filter > 1 ? 1 : 0;
        const int side = pen + 2;
        std::vector<ePixelRect> line, fullLine, markers, allMarkers;
        eLineRaster raster(kWidth);
        for (const auto& buffer : data->buffers()) {
            const eSampleSeries& series = cache.series(*buffer, kWholeSample, filter);
            const std::vector<eColumn> columns = visibleColumns(*buffer, pass(), kWidth, firstIndex);
            traceMarkers(series, columns, mapping, side, markers);
            EXPECT_LE(traceLine(series, columns, mapping, raster), 4 * (kWidth + 2 * kColumnMargin + 2));
            raster.finish(pen, line);

            forEverySample(*buffer, firstIndex, [&, filter = filter](int index, int x) {
                const int y = mapping.rowOf(readChannelValueAtTick(data, id, buffer->tickOf(index), filter));
                raster.lineTo(x, y);
                allMarkers.push_back({x - side / 2, y - side / 2, side, side});
            });
            raster.finish(pen, fullLine);
        }
        EXPECT_THAT(pixelsOf(fullLine), testing::Contains(true));
        EXPECT_TRUE(pixelsOf(line) == pixelsOf(fullLine));
        EXPECT_TRUE(pixelsOf(markers) == pixelsOf(allMarkers));
    }
}

TEST_P(TraceShapes, BitLanesCoverThePixelsOfEveryRun)
{
    std::array<std::vector<ePixelRun>, 32> runs;
    for (const int bit : {0, 9, 10, 15}) {
        std::vector<ePixelRect> reduced, full;
        for (const auto& buffer : data->buffers()) {
            const std::vector<eColumn> columns = visibleColumns(*buffer, pass(), kWidth);
            const eBitSeries& series = cache.bitSeries(*buffer);
            traceBitRuns(1 << 0 | 1 << 9 | 1 << 10 | 1 << 15, columns, bitColumns(series, columns), runs);
            for (const ePixelRun& run : runs[bit])
                reduced.push_back({run.left, 0, run.right - run.left, 1});

            std::vector<ePixelRun> runs;
            bool wasSet = false;
            forEverySample(*buffer, 0, [&](int index, int x) {
                const bool isSet = (buffer->sample(index) >> bit & 1) != 0;
                if (isSet && wasSet)
                    runs.back().right = x;
                else if (isSet)
                    runs.push_back({x, x});
                wasSet = isSet;
            });
            for (const auto& [left, right] : runs)
                full.push_back(left == right ? ePixelRect{left - 1, 0, 1, 1} : ePixelRect{left, 0, right - left, 1});
        }
        EXPECT_EQ(pixelsOf(reduced), pixelsOf(full)) << "bit " << bit;
    }
}

TEST_P(TraceShapes, HeatMapsShowTheMeanOfEachColumnsSamplesAndRepeatTheLastBetweenThem)
{
    const eChannelId arrayId = testChannelId("tyre.temp");
    const eLogChannelData* arrays = theLogStore.samplesOf(arrayId);
    ASSERT_EQ(arrays->bufferCount(), 3);
    for (const auto& buffer : arrays->buffers()) {
        const eHeatMap map = traceHeatMap(cache.arraySeries(*buffer), visibleColumns(*buffer, pass(), kWidth), kWidth);

        // Every sample of the pass by its column, with the columns that lie between them.
        std::map<int, std::vector<int>> samplesOf;
        forEverySample(*buffer, 0, [&](int index, int x) { samplesOf[x].push_back(index); });
        eHeatMap expected;
        if (!samplesOf.empty() && buffer->count() > 1 && samplesOf.begin()->first < kWidth) {
            expected.left = std::max(samplesOf.begin()->first, 0);
            int last = -1;
            for (int x = samplesOf.begin()->first; x <= std::min(samplesOf.rbegin()->first, kWidth - 1); ++x) {
                const auto found = samplesOf.find(x);
                std::array<unsigned, std::tuple_size_v<eArraySample>> sums{};
                const std::vector<int> indexes = found != samplesOf.end() ? found->second : std::vector{last};
                for (const int index : indexes) {
                    for (std::size_t element = 0; element < sums.size(); ++element)
                        sums[element] += buffer->arraySample(index)[element];
                }
                last = indexes.back();
                if (x < 0)
                    continue;
                eArraySample& column = expected.columns.emplace_back();
                for (std::size_t element = 0; element < sums.size(); ++element)
                    column[element] = static_cast<std::uint8_t>(sums[element] / indexes.size());
            }
        }
        EXPECT_EQ(map.left, expected.left);
        EXPECT_TRUE(map.columns == expected.columns)
            << map.columns.size() << " columns against " << expected.columns.size();
    }
}

/// Seeded: any kind of pass, at any zoom from thousands of samples to a pixel to a few pixels to a sample.
std::vector<eViewCase> randomViews()
{
    std::vector<eViewCase> views;
    for (int i = 0; i < 32; ++i) {
        const double kind = std::abs(whiteNoise(40, i));
        const eLapPassKind passKind = kind < 0.4   ? eLapPassKind::WholeLog
                                      : kind < 0.7 ? eLapPassKind::BaseLap
                                                   : eLapPassKind::ComparedLap;
        const bool byDistance = passKind != eLapPassKind::WholeLog && whiteNoise(41, i) > 0;
        const int first =
            static_cast<int>(std::abs(whiteNoise(42, i)) * (passKind == eLapPassKind::WholeLog ? kTicks : 9000));
        views.push_back({passKind, byDistance, first, std::exp2(-4.5 + 7.5 * whiteNoise(43, i))});
    }
    return views;
}

INSTANTIATE_TEST_SUITE_P(RandomViews, TraceShapes, testing::ValuesIn(randomViews()));

INSTANTIATE_TEST_SUITE_P(Views, TraceShapes,
                         testing::Values(eViewCase{eLapPassKind::WholeLog, false, 0, 1.0 / 512},
                                         eViewCase{eLapPassKind::WholeLog, false, 24001, 1 / 171.3},
                                         eViewCase{eLapPassKind::WholeLog, false, 29800, 0.11},
                                         eViewCase{eLapPassKind::WholeLog, false, 33333, 3},
                                         eViewCase{eLapPassKind::ComparedLap, false, 50000, 1.0 / 64},
                                         eViewCase{eLapPassKind::BaseLap, true, 0, 1.0 / 100},
                                         eViewCase{eLapPassKind::ComparedLap, true, 4000, 0.07},
                                         eViewCase{eLapPassKind::BaseLap, true, 700, 5}));

TEST(SampleSeries, ReducesAndSearchesAnyStretchAsReadingItWouldAndFollowsAGrowingBuffer)
{
    // Summaries are kept in the narrowest type that holds every value of a width: samples at the ends of each type's
    // range show one that is too narrow.
    struct eCase {
        eSampleWidth width;
        bool isSigned;
        int filter;
        int bit;
    };
    for (const auto& [width, isSigned, filter, bit] :
         {eCase{eSampleWidth::Bits32, true, 1000, kWholeSample}, eCase{eSampleWidth::Bits32, true, 0, kWholeSample},
          eCase{eSampleWidth::Bits16, false, 0, kWholeSample}, eCase{eSampleWidth::Bits16, false, 50, kWholeSample},
          eCase{eSampleWidth::Bits16, true, 0, kWholeSample}, eCase{eSampleWidth::Bits8, false, 3, kWholeSample},
          eCase{eSampleWidth::Bits16, true, 7, 15}, eCase{eSampleWidth::Bits8, true, 9, kWholeSample},
          eCase{eSampleWidth::Bits16, true, 2, kWholeSample},
          // Filters up to the longest whose samples are read beside a block's, and the next, for each width.
          eCase{eSampleWidth::Bits8, false, 240, kWholeSample}, eCase{eSampleWidth::Bits8, true, 241, kWholeSample},
          eCase{eSampleWidth::Bits16, true, 112, kWholeSample}, eCase{eSampleWidth::Bits16, false, 113, kWholeSample},
          eCase{eSampleWidth::Bits32, true, 48, kWholeSample}, eCase{eSampleWidth::Bits32, true, 49, kWholeSample}}) {
        SCOPED_TRACE(testing::Message() << "width " << static_cast<int>(width) << (isSigned ? " signed" : "")
                                        << ", filter " << filter << ", bit " << bit);
        const int bits = 8 * static_cast<int>(width);
        const double lowest = isSigned ? -std::exp2(bits - 1) : 0;
        const double span = std::exp2(bits) - 1;
        eLogBuffer buffer(0, 0, width, isSigned);
        eSeriesCache cache;
        for (const int count : {17, 70001}) {
            std::vector<int> values(count);
            for (int i = 0; i < count; ++i) {
                // Stretches of one value, where a bit that falls from one summary to the next is all there is.
                const int at = buffer.count() + i;
                const int seed = smoothNoise(7, at / 3000.0) > 0 ? at / 1500 : at;
                const double share = std::pow(std::abs(whiteNoise(3, seed)), 0.2);
                values[i] =
                    static_cast<int>(std::llround(lowest + span * (whiteNoise(6, seed) > 0 ? share : 1 - share)));
            }
            buffer.appendValues(values);
            const eSampleSeries& series = cache.series(buffer, bit, filter);
            std::vector<double> expected(buffer.count());
            for (int index = 0; index < buffer.count(); ++index) {
                double sum = 0;
                for (int back = 0; back < std::max(filter, 1); ++back) {
                    const int sample = buffer.sample(std::max(index - back, 0));
                    sum += bit == kWholeSample ? sample : sample >> bit & 1;
                }
                expected[index] = sum / std::max(filter, 1);
                ASSERT_DOUBLE_EQ(series.value(index), expected[index]) << index;
            }

            for (int trial = 0; trial < 200; ++trial) {
                const int first = truncateToInt(std::abs(whiteNoise(4, trial)) * buffer.count());
                const int end = first + 1 + truncateToInt(std::pow(whiteNoise(5, trial), 4) * (buffer.count() - first));
                const auto [low, high] = std::minmax_element(expected.begin() + first, expected.begin() + end);
                const eExtremes found = series.extremes(first, end);
                ASSERT_DOUBLE_EQ(found.lowest, *low) << first << " to " << end;
                ASSERT_DOUBLE_EQ(found.highest, *high) << first << " to " << end;
                if (bit != kWholeSample || filter > 0)
                    continue;

                // A bit falls where it is set in one sample and clear in a later one.
                std::uint32_t any = 0;
                std::uint32_t all = ~std::uint32_t{0};
                for (int index = first; index < end; ++index) {
                    any |= static_cast<std::uint32_t>(buffer.sample(index));
                    all &= static_cast<std::uint32_t>(buffer.sample(index));
                }
                std::uint32_t falls = 0;
                for (int bit = 0; bit < 32; ++bit) {
                    const auto has = [&](int index) { return (buffer.sample(index) >> bit & 1) != 0; };
                    int lastClear = end - 1;
                    while (lastClear >= first && has(lastClear))
                        --lastClear;
                    for (int index = first; index < lastClear && !(falls >> bit & 1); ++index)
                        falls |= has(index) ? std::uint32_t{1} << bit : 0;
                }
                const eBitSeries::eBits bitsFound = cache.bitSeries(buffer).bits(first, end);
                ASSERT_EQ(bitsFound.any, any);
                ASSERT_EQ(bitsFound.all, all);
                ASSERT_EQ(bitsFound.falls, falls) << first << " to " << end;
            }
        }
    }
}

TEST(SampleSeries, ColumnExtremesAgreeWithReadingEachColumnsSamples)
{
    // Seeded cases: buffers of any length, columns of one sample to many blocks, their boundaries on and off the
    // edges of blocks, runs of columns that skip samples between them, filters and bits.
    int exactExtremes = 0;
    int otherExtremes = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const auto noise = [trial](int stream, int index) { return whiteNoise(1000 + 10 * trial + stream, index); };
        const int count = 2 + truncateToInt(std::abs(noise(0, 0)) * (trial % 3 == 0 ? 60 : 9000));
        const int filter = trial % 4 == 1 ? 2 + truncateToInt(std::abs(noise(1, 0)) * 90) : 0;
        const int bit = trial % 5 == 2 ? truncateToInt(std::abs(noise(2, 0)) * 15) : kWholeSample;
        eLogBuffer buffer(0, 0, eSampleWidth::Bits16, true);
        std::vector<int> samples(count);
        // Every other case drifts, so that the samples at a column's ends often reach beyond the rest.
        for (int i = 0; i < count; ++i) {
            const double drift = trial % 2 == 0 ? 0 : 15000 * smoothNoise(1000 + trial, i / 400.0);
            samples[i] =
                static_cast<int>(std::lround(drift + (trial % 2 == 0 ? 20000 : 5000) * noise(3, i / (1 + trial % 7))));
        }
        buffer.appendValues(samples);
        const auto valueOf = [&](int index) {
            double sum = 0;
            for (int back = 0; back < std::max(filter, 1); ++back) {
                const int sample = samples[std::max(index - back, 0)];
                sum += bit == kWholeSample ? sample : sample >> bit & 1;
            }
            return sum / std::max(filter, 1);
        };

        std::vector<eColumn> columns;
        for (int first = truncateToInt(std::abs(noise(4, 0)) * count / 3), x = 0; first < count; ++x) {
            const double shape = std::abs(noise(5, x));
            // The widest are read level by level.
            int width = shape < 0.2    ? 1
                        : shape < 0.5  ? eSampleSeries::kBlockSize * (1 + x % 4)
                        : shape < 0.95 ? 1 + truncateToInt(shape * shape * 700)
                                       : 2000 + 37 * x % 3000;
            width = std::min(width, count - first);
            columns.push_back({x, first, first + width});
            first += width + (noise(6, x) > 0.9 ? 1 + x % 40 : 0);
        }

        eSeriesCache cache;
        const eSampleSeries& series = cache.series(buffer, bit, filter);
        std::vector<eExtremes> extremes;
        series.columnExtremes(columns, extremes);
        ASSERT_EQ(extremes.size(), columns.size());
        // For markers, under an axis of a few rows to many for the range, upright or inverted, and beyond the plot
        // now and then: an extreme may be another of the column's values in the same row.
        const double half = (bit == kWholeSample ? 25000 : 1) * (0.05 + 2 * std::abs(noise(7, 0)));
        const eValueMapping mapping{{.multiplier = noise(8, 0) > 0 ? 1.0 : -1.0}, -half, half, kHeight};
        std::vector<eMarkerExtremes> forMarkers;
        series.columnExtremes(columns, mapping, forMarkers);
        ASSERT_EQ(forMarkers.size(), columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto [x, first, end] = columns[i];
            const auto [lowest, highest] = extremesOf(valueOf, first, end);
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", column " << first << " to " << end);
            ASSERT_DOUBLE_EQ(extremes[i].lowest, lowest);
            ASSERT_DOUBLE_EQ(extremes[i].highest, highest);

            ASSERT_EQ(forMarkers[i].rowOfLowest, mapping.rowOf(lowest));
            ASSERT_EQ(forMarkers[i].rowOfHighest, mapping.rowOf(highest));
            for (const auto& [found, exact] :
                 {std::pair(forMarkers[i].values.lowest, lowest), std::pair(forMarkers[i].values.highest, highest)}) {
                ASSERT_EQ(mapping.rowOf(found), mapping.rowOf(exact)) << found << " for " << exact;
                bool isValue = false;
                for (int index = first; index < end && !isValue; ++index)
                    isValue = valueOf(index) == found;
                ASSERT_TRUE(isValue) << found << " for " << exact;
                ++(found == exact ? exactExtremes : otherExtremes);
            }
        }
    }
    // Both are given often.
    EXPECT_GT(otherExtremes, 100) << otherExtremes << " others, " << exactExtremes << " exact";
    EXPECT_GT(exactExtremes, 2000) << otherExtremes << " others, " << exactExtremes << " exact";
}

TEST(SampleSeries, LineRowsLeaveOutOnlyBoundariesThatChangeNoPixel)
{
    // Seeded cases: noise that drifts or rests, with lone spikes, under filters or none; axes from a few rows for the
    // whole range (most boundaries left unread) to many (most read), upright or inverted; runs of columns of many
    // blocks, boundaries on and off the edges of blocks, a column of one sample or of part of a block now and then,
    // and columns that skip samples or pixels. The line through the rows covers the pixels of a line through every
    // sample, and the rows of the extremes are always exact.
    int leftOut = 0;
    int read = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const auto noise = [trial](int stream, int index) { return whiteNoise(7000 + 10 * trial + stream, index); };
        const int count = 2 + truncateToInt(std::abs(noise(0, 0)) * 20000);
        const int filter = trial % 3 == 1 ? 2 + truncateToInt(std::abs(noise(1, 0)) * 120) : 0;
        std::vector<int> samples(count);
        const double wobble = 3000 * std::abs(noise(2, 0));
        for (int i = 0; i < count; ++i) {
            const double drift = 8000 * smoothNoise(7000 + trial, i / (50.0 + 5000 * std::abs(noise(3, 0))));
            const double spike = noise(4, i) > 0.998 ? 20000 * noise(5, i) : 0;
            samples[i] =
                static_cast<int>(std::lround(std::clamp(drift + wobble * noise(6, i) + spike, -32000.0, 32000.0)));
        }
        eLogBuffer buffer(0, 0, eSampleWidth::Bits16, true);
        buffer.appendValues(samples);
        std::vector<double> values(count);
        for (int index = 0; index < count; ++index) {
            double sum = 0;
            for (int back = 0; back < std::max(filter, 1); ++back)
                sum += samples[std::max(index - back, 0)];
            values[index] = sum / std::max(filter, 1);
        }
        const auto valueOf = [&](int index) { return values[index]; };
        const double half = 500 + 60000 * std::abs(noise(7, 0)) * std::abs(noise(8, 0));
        // Every fourth axis has its rows begin at values of samples, one row to so many steps of one: there the rows
        // found quickly may round either way, and each column's extremes lie on such an edge now and then.
        const int stepsToARow = 1 + trial % 97;
        const int rowsOfAxis = kHeight - 1 - 2 * eValueMapping::kMargin;
        const double lowest = trial % 4 == 3 ? -(rowsOfAxis * stepsToARow / 2) : -half;
        const double highest = trial % 4 == 3 ? lowest + rowsOfAxis * stepsToARow : half;
        const eValueMapping mapping{{.multiplier = noise(9, 0) > 0 ? 1.0 : -1.0}, lowest, highest, kHeight};

        std::vector<eColumn> columns;
        for (int first = truncateToInt(std::abs(noise(10, 0)) * count / 4), x = -kColumnMargin; first < count; ++x) {
            const double shape = std::abs(noise(11, x));
            int width = shape < 0.05  ? 1
                        : shape < 0.1 ? 1 + truncateToInt(shape * 200)
                        : shape < 0.4 ? eSampleSeries::kBlockSize * (2 + (x + kColumnMargin) % 30)
                                      : 20 + truncateToInt(shape * shape * 900);
            width = std::min(width, count - first);
            columns.push_back({x, first, first + width});
            const double skip = noise(12, x);
            first += width + (skip > 0.97 ? 1 + (x + kColumnMargin) % 40 : 0);
            x += skip < -0.98 ? 2 : 0;
        }

        eSeriesCache cache;
        const eSampleSeries& series = cache.series(buffer, kWholeSample, filter);
        std::vector<eColumnRows> rows;
        series.lineRows(columns, mapping, rows);
        ASSERT_EQ(rows.size(), columns.size());
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", filter " << filter << ", axis to " << highest);
        for (const int pen : {1, 3}) {
            const auto [traced, expected] = linePixels(columns, rows, mapping, valueOf, pen, kWidth);
            ASSERT_TRUE(traced == expected) << "pen " << pen;
        }
        ASSERT_NO_FATAL_FAILURE(expectRowsOfExtremes(columns, rows, mapping, valueOf));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const bool exact = rows[i].first == mapping.rowOf(valueOf(columns[i].first));
            ++(exact ? read : leftOut);
        }
    }
    // Both ways of finding a column's first row are taken often.
    EXPECT_GT(leftOut, 1500) << leftOut << " left out, " << read << " read";
    EXPECT_GT(read, 1500) << leftOut << " left out, " << read << " read";
}

TEST(SampleSeries, FilteredLinesFindTheRowsOfTheirExtremesThroughRoundedSummaries)
{
    // A filter's sums of samples that span 16 bits need more, and a line reads summaries rounded to 16 bits where a
    // row of its axis spans many of their quanta. Here lone spikes span the 16 bits, and the axis shows the drifting
    // noise between them, a row to 20 to 60 quanta: a column's extreme often lies in a quantum that reaches into the
    // next row, and only its blocks tell which. Filters of 2 to 200, upright and inverted axes, columns of 2 to 40
    // blocks and of a few samples.
    int wrongWithoutReading = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const auto noise = [trial](int stream, int index) { return whiteNoise(9100 + 10 * trial + stream, index); };
        const int filter = 2 + trial * 37 % 199;
        const int count = 4000 + truncateToInt(std::abs(noise(0, 0)) * 30000);
        std::vector<int> samples(count);
        for (int i = 0; i < count; ++i) {
            // The noise's sums stay within a few thousand, whatever the filter.
            const double drift =
                1600.0 / filter * smoothNoise(9100 + trial, i / (300.0 + 3000 * std::abs(noise(1, 0))));
            const double spike = i % 2777 / 2 == 500 ? (i / 2777 % 2 == 0 ? 32767 : -32767) : 0;
            samples[i] = static_cast<int>(
                std::lround(std::clamp(drift + 400.0 / filter * noise(2, i) + spike, -32768.0, 32767.0)));
        }
        std::vector<std::int64_t> keys(count);
        for (int index = 0; index < count; ++index) {
            for (int back = 0; back < filter; ++back)
                keys[index] += samples[std::max(index - back, 0)];
        }
        const auto [lowestKey, highestKey] = std::ranges::minmax(keys);
        const int shift = eSummaryTree::narrowShift(lowestKey, highestKey);
        const std::int64_t quantum = std::int64_t{1} << shift;
        ASSERT_GT(quantum, 1);
        const auto valueOf = [&](int index) { return static_cast<double>(keys[index]) / filter; };

        // The rows of the axis begin a third of a quantum past a multiple of one, so that no row's edge is a key.
        const int rowsOfAxis = kHeight - 1 - 2 * eValueMapping::kMargin;
        const double keysToARow = static_cast<double>(quantum) * (20 + 40 * std::abs(noise(3, 0)));
        const double lowest = (-rowsOfAxis * keysToARow / 2 + quantum / 3.0) / filter;
        const double highest = lowest + rowsOfAxis * keysToARow / filter;
        const eValueMapping mapping{{.multiplier = trial % 2 == 0 ? 1.0 : -1.0}, lowest, highest, kHeight};

        std::vector<eColumn> columns;
        for (int first = truncateToInt(std::abs(noise(4, 0)) * 100), x = 0; first < count; ++x) {
            const double shape = std::abs(noise(5, x));
            const int width = std::min(shape < 0.1 ? 1 + truncateToInt(shape * 100)
                                                   : truncateToInt(shape * 40 * eSampleSeries::kBlockSize),
                                       count - first);
            columns.push_back({x, first, first + std::max(width, 1)});
            first += std::max(width, 1);
        }

        eLogBuffer buffer(0, 0, eSampleWidth::Bits16, true);
        buffer.appendValues(samples);
        eSeriesCache cache;
        const eSampleSeries& series = cache.series(buffer, kWholeSample, filter);
        std::vector<eColumnRows> rows;
        series.lineRows(columns, mapping, rows);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", filter " << filter << ", quantum " << quantum);
        ASSERT_NO_FATAL_FAILURE(expectRowsOfExtremes(columns, rows, mapping, valueOf));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto [x, first, end] = columns[i];
            // What the quantum below the lowest key and the one that holds the highest would give instead.
            const auto [lowKey, highKey] = std::minmax_element(keys.begin() + first, keys.begin() + end);
            const auto rowOfKey = [&](std::int64_t key) { return mapping.rowOf(static_cast<double>(key) / filter); };
            wrongWithoutReading += rowOfKey(*lowKey >> shift << shift) != rowOfKey(*lowKey) ||
                                   rowOfKey((*highKey >> shift << shift) + quantum - 1) != rowOfKey(*highKey);
        }
        const auto [traced, expected] = linePixels(columns, rows, mapping, valueOf, 1, kWidth);
        ASSERT_TRUE(traced == expected);
    }
    // The rounded keys alone would have put many extremes into a wrong row.
    EXPECT_GT(wrongWithoutReading, 40);
}

TEST(SeriesCache, ColumnsAreThoseOfEachBufferUnderEachView)
{
    // Seeded buffers of a few timings, many of them shared, asked for in any order under views that move, zoom and
    // cross the buffers' ends, as the channels of several graphs and logs are.
    declareChannels({{.name = "ecu.rpm"}});
    addTestLog(40000);
    addTestLaps({3000, 17000, 31000});
    std::vector<std::unique_ptr<eLogBuffer>> buffers;
    // Each of the start, the interval and the length is shared with buffers that differ in the others.
    for (int i = 0; i < 36; ++i) {
        const auto noise = [](int stream, int index) { return std::abs(whiteNoise(2000 + stream, index)); };
        auto& buffer = buffers.emplace_back(std::make_unique<eLogBuffer>(truncateToInt(noise(0, i % 3) * 20000),
                                                                         truncateToInt(noise(1, i / 3 % 3) * 4),
                                                                         eSampleWidth::Bits16, false));
        buffer->appendValues(std::vector<int>(1 + truncateToInt(noise(2, i / 9 % 2) * 9000) + (i % 7 == 6 ? i : 0), i));
    }
    std::vector<eLapPass> passes;
    for (int i = 0; i < 12; ++i) {
        const auto kind = std::array{eLapPassKind::WholeLog, eLapPassKind::BaseLap, eLapPassKind::ComparedLap}[i % 3];
        const eLapComparison comparison{kind != eLapPassKind::WholeLog, false, 1, 2, i * 37 - 200};
        passes.emplace_back(kind, comparison, truncateToInt(std::abs(whiteNoise(2100, i)) * 36000),
                            std::exp2(-9 + 11 * std::abs(whiteNoise(2101, i))));
    }
    const auto listed = [](const std::vector<eColumn>& columns) {
        std::vector<std::array<int, 3>> list;
        for (const auto& [x, first, end] : columns)
            list.push_back({x, first, end});
        return list;
    };
    eSeriesCache cache;
    for (int ask = 0; ask < 4000; ++ask) {
        const auto pick = [ask](int stream, std::size_t count) {
            return static_cast<std::size_t>(std::abs(whiteNoise(2200 + stream, ask)) * count) % count;
        };
        const eLogBuffer& buffer = *buffers[pick(0, buffers.size())];
        // Several graphs and passes take turns within one repaint.
        const eLapPass& pass = passes[ask / 400 * 2 % passes.size() + pick(1, 2)];
        const int width = std::array{200, 201, 1800}[pick(2, 3)];
        const int firstIndex = static_cast<int>(pick(3, 2));
        SCOPED_TRACE(testing::Message() << "ask " << ask);
        ASSERT_EQ(listed(cache.columns(buffer, pass, width, firstIndex)),
                  listed(visibleColumns(buffer, pass, width, firstIndex)));
    }
}

TEST(Occupancy, FindsARunOfEmptyPartsBetweenTheLowestAndTheHighestHeldPart)
{
    // Seeded masks from nearly empty to nearly full, and runs of held parts with a hole or two or none, as a crowded
    // column's values give, against a scan of the parts one by one.
    for (int trial = 0; trial < 3000; ++trial) {
        eOccupancy occupancy;
        const double fill = std::pow(std::abs(whiteNoise(60, trial)), 3);
        const int runFrom = truncateToInt(std::abs(whiteNoise(62, trial)) * eOccupancy::kParts);
        const int runUntil =
            std::min(runFrom + truncateToInt(std::abs(whiteNoise(63, trial)) * 150), eOccupancy::kParts);
        for (int part = 0; part < eOccupancy::kParts; ++part) {
            const bool held = trial % 3 == 0 ? part >= runFrom && part < runUntil && whiteNoise(61 + trial, part) < 0.99
                                             : std::abs(whiteNoise(61 + trial, part)) < fill;
            if (held)
                occupancy.parts[part / 64] |= std::uint64_t{1} << part % 64;
        }
        const auto held = [&](int part) { return (occupancy.parts[part / 64] >> part % 64 & 1) != 0; };
        int longest = -1;  // none when fewer than two parts are held
        for (int part = 0, last = -1; part < eOccupancy::kParts; ++part) {
            if (held(part)) {
                longest = last < 0 ? longest : std::max(longest, part - last - 1);
                last = part;
            }
        }
        for (const int length : {0, 1, 2, 3, 5, 8, 63, 64, 65, 100, 128, 129, 200, 254, 255, 257}) {
            ASSERT_EQ(occupancy.hasGap(length), longest >= 0 && length <= longest)
                << "trial " << trial << ", length " << length << ", longest " << longest;
        }
    }
}

TEST(SampleSeries, OccupancyHoldsThePartsOfTheValuesOfTheWholeGroupsOfAStretch)
{
    // Seeded series with and without a filter, and stretches from less than a group to thousands of them, whose ends
    // lie on and off the edges of groups and of runs of groups; against the parts of the values taken one by one.
    constexpr int kGroup = eSampleSeries::kOccupancyGroup;
    for (int trial = 0; trial < 200; ++trial) {
        const auto noise = [trial](int stream, std::int64_t index) {
            return whiteNoise(9000 + 10 * trial + stream, index);
        };
        const int count = kGroup + truncateToInt(std::abs(noise(0, 0)) * (trial % 3 == 0 ? 2000 : 150000));
        const int filter = trial % 4 == 1 ? 2 + truncateToInt(std::abs(noise(1, 0)) * 60) : 0;
        std::vector<int> samples(count);
        for (int i = 0; i < count; ++i)
            samples[i] =
                static_cast<int>(std::lround(3000 * noise(2, i / (1 + trial % 5)) * (i % 700 < 350 ? 1 : 0.1)));
        eLogBuffer buffer(0, 0, eSampleWidth::Bits16, true);
        buffer.appendValues(samples);
        eSeriesCache cache;
        const eSampleSeries& series = cache.series(buffer, kWholeSample, filter);

        for (int stretch = 0; stretch < 60; ++stretch) {
            const double shape = std::abs(noise(3, stretch));
            const int length = shape < 0.3 ? truncateToInt(shape * 3 * kGroup) + 1
                               : shape < 0.8
                                   ? kGroup * (1 + stretch % 13) + (stretch % 3 - 1) * (stretch % 2 == 0 ? 1 : 30)
                                   : truncateToInt(shape * shape * count);
            const int first =
                std::clamp(truncateToInt(std::abs(noise(4, stretch)) * count) - stretch % 2 * kGroup / 2, 0, count - 1);
            const int end = std::clamp(first + length, first + 1, count);
            const eOccupancy occupancy = series.occupancy(first, end);
            ASSERT_GT(occupancy.width, 0);
            eOccupancy::Parts expected{};
            for (int index = (first + kGroup - 1) / kGroup * kGroup; index < end / kGroup * kGroup; ++index) {
                const int part = occupancy.partOf(series.value(index));
                expected[part / 64] |= std::uint64_t{1} << part % 64;
            }
            ASSERT_EQ(occupancy.parts, expected)
                << "trial " << trial << ", filter " << filter << ", from " << first << " to " << end;
        }
    }
}

TEST(SampleSeries, GroupsLeaveAGapExactlyWhereTheirOccupancyDoes)
{
    // Seeded series whose groups each fill a band of parts, with or without holes: bands of neighbouring groups that
    // lie apart by one part less than a gap, a gap or one part more, bands that drift, and groups of a few scattered
    // values among full ones. Stretches from just over a group to many, against the occupancy of the whole stretch,
    // between its extremes' parts and others a little beyond or within them.
    constexpr int kGroup = eSampleSeries::kOccupancyGroup;
    constexpr int kRange = 2560;  // the series' values lie within this of 0, its parts 20 wide
    constexpr double kWidth = 2.0 * kRange / eOccupancy::kParts;
    for (int trial = 0; trial < 300; ++trial) {
        const auto noise = [trial](int stream, std::int64_t index) {
            return whiteNoise(11000 + 10 * trial + stream, index);
        };
        const int length = std::array{1, 2, 3, 5, 8, 13, 31, 63}[trial % 8];
        const int kind = trial / 8 % 3;
        const int groups = 2 + truncateToInt(std::abs(noise(0, 0)) * 40);
        std::vector<int> samples(groups * kGroup + truncateToInt(std::abs(noise(1, 0)) * kGroup));
        for (int i = 0; i < std::ssize(samples); ++i) {
            const int group = i / kGroup;
            const int band = 3 + truncateToInt(std::abs(noise(2, group)) * 30);
            int low = 100 + truncateToInt(40 * smoothNoise(11000 + trial, group / 5.0));
            if (kind == 0 && group % 2 == 1)
                low += band + length + (trial % 3 - 1);  // the bands lie apart by a gap, or one part less or more
            int part = low + i % (band + 1);
            if (kind == 1 && noise(3, i) > 0.6)
                part += truncateToInt(noise(4, i) * length * 2);  // holes, and values beyond the band
            if (kind == 2 && noise(5, group) > 0.5)
                part = low + (i % 3) * (length + 1 + trial % 2);  // a few values, a gap or less apart
            samples[i] = static_cast<int>(std::lround(-kRange + (std::clamp(part, 0, 255) + 0.5) * kWidth));
        }
        samples.front() = -kRange;
        samples.back() = kRange;
        eLogBuffer buffer(0, 0, eSampleWidth::Bits16, true);
        buffer.appendValues(samples);
        eSeriesCache cache;
        const eSampleSeries& series = cache.series(buffer, kWholeSample, 0);

        for (int stretch = 0; stretch < 40; ++stretch) {
            const int count = static_cast<int>(samples.size());
            const int first = truncateToInt(std::abs(noise(6, stretch)) * (count - kGroup - 1));
            const int end =
                std::min(count, first + kGroup + 1 + truncateToInt(std::pow(std::abs(noise(7, stretch)), 2) * count));
            eOccupancy occupancy = series.occupancy(first, end);
            series.includeValues(first, end, occupancy);
            const auto [lowestHeld, highestHeld] = occupancy.heldParts();
            occupancy = series.occupancy(first, end);
            for (const int beyond : {0, 0, 1, -1, length, -length}) {
                const int lowest = std::clamp(lowestHeld - beyond, 0, 255);
                const int highest = std::clamp(highestHeld + beyond * (stretch % 2 == 0 ? 1 : -1), 0, 255);
                ASSERT_EQ(series.groupsLeaveGap(first, end, lowest, highest, length),
                          occupancy.hasGapBetween(lowest, highest, length))
                    << "trial " << trial << ", from " << first << " to " << end << ", parts " << lowest << " to "
                    << highest << ", length " << length;
            }
        }
    }
}

TEST(SampleSeries, MarkersOfCrowdedColumnsCoverThePixelsOfEverySquare)
{
    // Seeded cases around the point where a column's squares just touch: levels a little less or a little more than a
    // side apart in rows, some left out, a drift, and lone values beyond the rest at a column's ends; parts of the
    // series' range from a third of a row to a few rows. Columns of any width, their boundaries on and off the edges
    // of blocks and groups, with filters now and then.
    constexpr int kGroup = eSampleSeries::kOccupancyGroup;
    constexpr int kRange = 2900;  // the series' values lie within this of 0
    int bands = 0;
    int broken = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const auto noise = [trial](int stream, std::int64_t index) {
            return whiteNoise(5000 + 10 * trial + stream, index);
        };
        const int side = 3 + truncateToInt(std::abs(noise(0, 0)) * 6);
        const double rowsToAPart = 0.3 + 2.4 * std::abs(noise(1, 0));
        const double span =
            (kHeight - 1 - 2 * eValueMapping::kMargin) * 2.0 * kRange / eOccupancy::kParts / rowsToAPart;
        const double middle = (std::abs(noise(2, 0)) - 0.5) * (2 * kRange - span) * 0.8;
        const eValueMapping mapping{
            {.multiplier = noise(3, 0) > 0 ? 1.0 : -1.0}, middle - span / 2, middle + span / 2, kHeight};
        const int filter = trial % 5 == 3 ? 2 + truncateToInt(std::abs(noise(4, 0)) * 6) : 0;
        // Levels so many rows apart, around the side.
        const double rows = side + (trial % 3 - 1) * (0.2 + std::abs(noise(5, 0))) * (trial % 4 == 0 ? 0.3 : 1.0);
        const double step = rows / mapping.rowsPerRawUnit();
        const int count = 2 + truncateToInt(std::abs(noise(6, 0)) * 12000);

        std::vector<int> samples(count);
        for (int i = 0; i < count; ++i) {
            const double drift = span / 4 * smoothNoise(5000 + trial, i / (200.0 + 3000 * std::abs(noise(7, 0))));
            const int levels = 2 + truncateToInt(std::abs(noise(8, i / 500)) * 12);
            int level = truncateToInt(std::abs(noise(9, i)) * levels);
            // A left out level leaves a gap of two steps.
            if (level == levels / 2 && noise(10, i / 900) > 0.3)
                level += 1;
            double value = middle + drift + (level - levels / 2) * step;
            if (noise(11, i) > 0.995)
                value += 12 * step * noise(12, i);
            samples[i] = static_cast<int>(std::lround(std::clamp(value, -1.0 * kRange, 1.0 * kRange)));
        }
        // The series' range, and so the width of its parts, is the same in every case.
        samples[0] = -kRange;
        samples[count - 1] = kRange;
        eLogBuffer buffer(0, 0, eSampleWidth::Bits16, true);
        buffer.appendValues(samples);
        eSeriesCache cache;
        const eSampleSeries& series = cache.series(buffer, kWholeSample, filter);

        std::vector<eColumn> columns;
        for (int first = 1 + truncateToInt(std::abs(noise(13, 0)) * count / 4), x = -3;
             first < count - 1 && x < kWidth + 3; ++x) {
            const double shape = std::abs(noise(14, x));
            int width = shape < 0.15  ? 2 + x % 4
                        : shape < 0.4 ? kGroup * (1 + x % 9) + (x % 3 - 1) * (x % 2 == 0 ? 1 : 16)
                        : shape < 0.9 ? 2 + truncateToInt(shape * 900)
                                      : 2 * kGroup + 5000 * truncateToInt(shape * 7) % 3000;
            width = std::clamp(width, 1, count - 1 - first);
            columns.push_back({x, first, first + width});
            first += width + (noise(15, x) > 0.9 ? 1 + x % 30 : 0);
        }

        std::vector<ePixelRect> markers;
        traceMarkers(series, columns, mapping, side, markers);
        std::vector<ePixelRect> squares;
        for (const auto& [x, first, end] : columns) {
            std::set<int> rowsOfColumn;
            for (int index = first; index < end; ++index) {
                double sum = 0;
                for (int back = 0; back < std::max(filter, 1); ++back)
                    sum += samples[std::max(index - back, 0)];
                rowsOfColumn.insert(mapping.rowOf(sum / std::max(filter, 1)));
            }
            for (const int row : rowsOfColumn)
                squares.push_back({x - side / 2, row - side / 2, side, side});
            // Whether the squares of a crowded column leave a row free between the highest and the lowest.
            if (end - first > kGroup) {
                const bool isBand = std::adjacent_find(rowsOfColumn.begin(), rowsOfColumn.end(), [&](int a, int b) {
                                        return b - a > side;
                                    }) == rowsOfColumn.end();
                ++(isBand ? bands : broken);
            }
        }
        ASSERT_TRUE(pixelsOf(markers) == pixelsOf(squares)) << "trial " << trial << ", side " << side << ", " << rows
                                                            << " rows a step, " << rowsToAPart << " rows a part";
    }
    // The crowded columns lie on both sides of the point.
    EXPECT_GT(bands, 1500) << bands << " bands, " << broken << " broken";
    EXPECT_GT(broken, 600) << bands << " bands, " << broken << " broken";
}

TEST(BitSeries, RunsOfEveryLaneCoverThePixelsOfEveryRun)
{
    // Seeded cases: bits that flicker, hold for a while or hold for long, in buffers of any length, under columns of
    // one sample to thousands whose boundaries lie on and off the edges of blocks, and which may leave pixels out.
    for (int trial = 0; trial < 300; ++trial) {
        const auto noise = [trial](int stream, std::int64_t index) {
            return whiteNoise(7000 + 10 * trial + stream, index);
        };
        const int count = 2 + truncateToInt(std::abs(noise(0, 0)) * (trial % 3 == 0 ? 80 : 12000));
        std::vector<int> samples(count);
        for (int i = 0; i < count; ++i) {
            for (int bit = 0; bit < 12; ++bit) {
                const int hold = bit % 4 == 0 ? 1 : bit % 4 == 1 ? 7 : bit % 4 == 2 ? 150 : 4000;
                const double threshold = bit < 8 ? 0.3 : -0.6;
                samples[i] |= noise(1 + bit, i / hold) > threshold ? 1 << bit : 0;
            }
        }
        eLogBuffer buffer(0, 0, eSampleWidth::Bits16, false);
        buffer.appendValues(samples);
        const eBitSeries series(buffer);

        std::vector<eColumn> columns;
        for (int first = truncateToInt(std::abs(noise(20, 0)) * count / 3), x = 0; first < count && x < kWidth + 2;) {
            const double shape = std::abs(noise(21, x));
            int width = shape < 0.3    ? 1
                        : shape < 0.6  ? eSampleSeries::kBlockSize * (1 + x % 5) + x % 3 - 1
                        : shape < 0.95 ? 2 + truncateToInt(shape * shape * 600)
                                       : 1000 + 37 * x % 3000;
            width = std::clamp(width, 1, count - first);
            columns.push_back({x, first, first + width});
            first += width;
            x += 1 + (noise(22, x) > 0.8 ? 1 + x % 3 : 0);
        }

        std::uint32_t bits = 0;
        for (int lane = 0; lane < 5; ++lane)
            bits |= std::uint32_t{1} << truncateToInt(std::abs(noise(23, lane)) * 12);
        std::array<std::vector<ePixelRun>, 32> runs;
        traceBitRuns(bits, columns, bitColumns(series, columns), runs);
        for (int bit = 0; bit < 32; ++bit) {
            if ((bits >> bit & 1) == 0) {
                ASSERT_THAT(runs[bit], ElementsAre());
                continue;
            }
            std::vector<ePixelRect> traced, expected;
            for (const ePixelRun& run : runs[bit])
                traced.push_back({run.left, 0, run.right - run.left, 1});
            // Each run of samples with the bit set, from the x of its first to that of its last.
            std::optional<ePixelRun> open;
            const auto close = [&] {
                if (open)
                    expected.push_back(open->left == open->right
                                           ? ePixelRect{open->left - 1, 0, 1, 1}
                                           : ePixelRect{open->left, 0, open->right - open->left, 1});
                open.reset();
            };
            for (const auto& [x, first, end] : columns) {
                for (int index = first; index < end; ++index) {
                    if ((samples[index] >> bit & 1) == 0)
                        close();
                    else if (open)
                        open->right = x;
                    else
                        open = ePixelRun{x, x};
                }
            }
            close();
            ASSERT_TRUE(pixelsOf(traced) == pixelsOf(expected)) << "trial " << trial << ", bit " << bit;
        }
    }
}

TEST(LineRaster, GivesEachRowOfASteepLineAndEachColumnOfAShallowOneOnePixel)
{
    const auto barsOf = [](std::vector<std::pair<int, int>> points, int pen) {
        eLineRaster raster(kWidth);
        for (const auto& [x, y] : points)
            raster.lineTo(x, y);
        std::vector<ePixelRect> bars;
        raster.finish(pen, bars);
        return bars;
    };
    using R = ePixelRect;
    EXPECT_THAT(barsOf({{0, 0}, {2, 7}}, 1), ElementsAre(R{0, 0, 1, 2}, R{1, 2, 1, 4}, R{2, 6, 1, 2}));
    EXPECT_THAT(barsOf({{0, 9}, {5, 8}}, 1), ElementsAre(R{0, 9, 3, 1}, R{3, 8, 3, 1}));
    EXPECT_THAT(barsOf({{10, 5}, {20, 5}, {30, 5}}, 3), ElementsAre(R{9, 4, 23, 3}));
    EXPECT_THAT(barsOf({{-100000000, 5}, {100000000, 5}}, 1), ElementsAre(R{-8, 5, kWidth + 16, 1}));
    EXPECT_THAT(barsOf({{10, 5}}, 2), ElementsAre());
}

TEST(LineRaster, CoversTheNearestPixelOfEachColumnOrRowOfEverySegmentUnderASquarePen)
{
    // Seeded polylines whose points mostly lie in neighbouring columns, as those of a crowded trace do, with flat,
    // shallow and steep segments, points in one column and wider steps; against each segment's pixels on its own: in
    // a shallow one each column takes the row nearest to the line, in a steep one each row the nearest column, and a
    // half goes to the right or down. A pen of n pixels covers the n by n square whose middle, or the pixel above and
    // left of it, lies on each such pixel; the bars do not overlap.
    for (int trial = 0; trial < 400; ++trial) {
        const auto noise = [trial](int stream, int index) {
            return std::abs(whiteNoise(3000 + 10 * trial + stream, index));
        };
        const int height = trial % 4 == 0 ? 3 : kHeight;
        std::vector<std::pair<int, int>> points;
        for (int i = 0, x = -12 + truncateToInt(noise(0, 0) * 20); i < 60 && x < kWidth + 12; ++i) {
            const double step = noise(1, i);
            x += step < 0.1 ? 0 : step < 0.85 ? 1 : 2 + truncateToInt(noise(2, i) * 30);
            const int y = noise(3, i) < 0.2 && !points.empty() ? points.back().second + (i % 3) - 1
                                                               : truncateToInt(noise(4, i) * height);
            points.emplace_back(x, std::clamp(y, 0, height - 1));
        }
        std::map<int, std::pair<int, int>> spans;  // by column, the rows from the top one to the bottom one
        const auto cover = [&](int x, int y) {
            auto [found, isNew] = spans.try_emplace(x, y, y);
            found->second = {std::min(found->second.first, y), std::max(found->second.second, y)};
        };
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == 0)
                continue;
            auto [x0, y0] = points[i - 1];
            auto [x1, y1] = points[i];
            if (x1 < x0)
                std::swap(x0, x1), std::swap(y0, y1);
            const int run = x1 - x0;
            const int rise = std::abs(y1 - y0);
            const int sign = y1 < y0 ? -1 : 1;
            if (run == 0) {
                cover(x0, y0);
                cover(x0, y1);
            } else if (rise <= run) {
                for (int x = x0; x <= x1; ++x)
                    cover(x, y0 + sign * ((2 * (x - x0) * rise + run) / (2 * run)));
            } else {
                for (int row = 0; row <= rise; ++row)
                    cover(x0 + (2 * row * run + rise) / (2 * rise), y0 + sign * row);
            }
        }
        eLineRaster raster(kWidth);
        for (const int pen : {1, 2, 3, 4, 7}) {
            // How many times each pixel is covered, with room for the pen beyond the raster's columns.
            constexpr int kLeft = -kColumnMargin - 4;
            constexpr int kColumns = kWidth + 2 * kColumnMargin + 8;
            constexpr int kTop = -4;
            std::vector<int> expected(static_cast<std::size_t>(kColumns) * (kHeight + 8));
            std::vector<int> covered(expected.size());
            const auto at = [&](std::vector<int>& grid, int x, int y) -> int& {
                return grid.at(static_cast<std::size_t>(y - kTop) * kColumns + (x - kLeft));
            };
            for (const auto& [x, rows] : spans) {
                for (int y = rows.first; x >= -kColumnMargin && x < kWidth + kColumnMargin && y <= rows.second; ++y) {
                    for (int dx = 0; dx < pen; ++dx) {
                        for (int dy = 0; dy < pen; ++dy)
                            at(expected, x - pen / 2 + dx, y - pen / 2 + dy) = 1;
                    }
                }
            }
            for (const auto& [x, y] : points)
                raster.lineTo(x, y);
            std::vector<ePixelRect> bars{{-99, -99, 1, 1}};  // what lay there before stays
            raster.finish(pen, bars);
            ASSERT_EQ(bars.front(), (ePixelRect{-99, -99, 1, 1}));
            for (const ePixelRect& bar : std::span(bars).subspan(1)) {
                for (int x = bar.x; x < bar.x + bar.width; ++x) {
                    for (int y = bar.y; y < bar.y + bar.height; ++y)
                        ++at(covered, x, y);
                }
            }
            ASSERT_TRUE(covered == expected) << "trial " << trial << ", pen " << pen;

            // The same line through each column's first, lowest, highest and last point, as a crowded trace gives it.
            for (std::size_t i = 0; i < points.size();) {
                const int x = points[i].first;
                const int first = points[i].second;
                int low = first;
                int high = first;
                for (; i < points.size() && points[i].first == x; ++i) {
                    low = std::min(low, points[i].second);
                    high = std::max(high, points[i].second);
                }
                raster.lineThrough(x, first, low, high, points[i - 1].second);
            }
            std::vector<ePixelRect> through;
            raster.finish(pen, through);
            ASSERT_THAT(through, testing::ElementsAreArray(std::span(bars).subspan(1)))
                << "trial " << trial << ", pen " << pen;
        }
    }
}

TEST(HeatMap, AveragesCrowdedColumnsAndRepeatsSparseSamples)
{
    declareChannels({{.name = "tyre.temp", .type = "u8x16"}});
    addTestLog(1000);
    std::vector<eArraySample> samples(1000);
    for (int i = 0; i < std::ssize(samples); ++i)
        samples[i] = {static_cast<std::uint8_t>(i % 200), 255};
    fillArrayChannel("tyre.temp", 500, samples);
    const eArraySeries series(theLogStore.samplesOf(testChannelId("tyre.temp"))->buffer(0));
    const auto firstElements = [&](int first, double zoom) {
        const eLapPass pass(eLapPassKind::WholeLog, {}, first, zoom);
        std::vector<int> values;
        for (const eArraySample& column : traceHeatMap(series, visibleColumns(series.buffer(), pass, 5), 5).columns) {
            values.push_back(column[0]);
            EXPECT_EQ(column[1], 255);
        }
        return values;
    };
    EXPECT_THAT(firstElements(0, 1.0 / 64), ElementsAre(31, 95, 159, 48, 87));
    EXPECT_THAT(firstElements(7, 2), ElementsAre(7, 7, 8, 8, 9));
    EXPECT_THAT(firstElements(997, 1), ElementsAre(197, 198, 199));
}

TEST(HeatMap, PaletteSpansTheAxisWithItsOffsetAndDoesNotWrap)
{
    constexpr eRgb kRed{255, 0, 0};
    const eHeatPalette palette = buildHeatPalette({{.divider = 2, .offset = -40}, -30, 10});
    EXPECT_EQ(palette[100], kRed);
    EXPECT_NE(palette[99], kRed);
    EXPECT_EQ(palette[0], palette[20]);
    EXPECT_EQ(palette[20], (eRgb{0, 73, 255}));

    const eHeatPalette wide = buildHeatPalette({{}, -10, 70000});
    EXPECT_EQ(wide[255], kRed);
    EXPECT_EQ(wide[0].blue, 255);
    EXPECT_EQ(wide[128].green, 255);
}

}  // namespace
