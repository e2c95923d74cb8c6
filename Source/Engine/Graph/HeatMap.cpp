#include "Engine/Graph/HeatMap.h"

namespace {

constexpr int kHuesPerStop = 60;

/// The hue of the lowest value, times 256.
constexpr int kHueRange = 57343;

/// Red, yellow, green, cyan and blue.
constexpr std::array<eRgb, 5> kStops{{{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}}};

eRgb colourOfHue(int hue)
{
    const eRgb from = kStops[hue / kHuesPerStop];
    const eRgb to = kStops[hue / kHuesPerStop + 1];
    const auto blend = [hue](int a, int b) {
        return static_cast<std::uint8_t>(a + (b - a) * (hue % kHuesPerStop) / kHuesPerStop);
    };
    return {blend(from.red, to.red), blend(from.green, to.green), blend(from.blue, to.blue)};
}

}  // namespace

eHeatMap traceHeatMap(const eArraySeries& series, std::span<const eColumn> columns, int plotWidth)
{
    if (columns.empty())
        return {};
    eHeatMap map{.left = std::max(columns.front().x, 0)};
    const int right = std::min(columns.back().x + 1, plotWidth);
    std::size_t next = 0;
    for (int x = map.left; x < right; ++x) {
        while (next < columns.size() && columns[next].x <= x)
            ++next;
        const eColumn& column = columns[next - 1];
        map.columns.push_back(column.x == x ? series.mean(column.first, column.end)
                                            : series.buffer().arraySample(column.end - 1));
    }
    return map;
}

eHeatPalette buildHeatPalette(const eValueMapping& mapping)
{
    const auto byteOf = [&](double value) { return std::clamp(truncateToInt(mapping.scaling.toRaw(value)), 0, 255); };
    const int low = std::min(byteOf(mapping.minimum), byteOf(mapping.maximum));
    const int top = std::max({byteOf(mapping.minimum), byteOf(mapping.maximum), low + 1});

    eHeatPalette palette;
    for (int value = 0; value < std::ssize(palette); ++value)
        palette[value] = colourOfHue((top - std::clamp(value, low, top)) * (kHueRange / (top - low)) >> 8);
    return palette;
}
