#include "UI/Graph/Paint/ChannelTrace.h"

#include "Engine/Graph/HeatMap.h"
#include "Engine/Store/ChannelData.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Graph/Paint/ValueScale.h"

#include <wx/image.h>

namespace {

constexpr eSchemeColour kLaneBackground{{53, 53, 53}, {238, 238, 238}};
constexpr int kMarkerGrowth = 2;
constexpr int kHeatMapGap = 2;

/// In ninths of a lane.
struct eLanePart {
    int top = 0;
    int bottom = 0;
};

constexpr int kNinths = 9;
constexpr eLanePart kWholeLane{2, 9};
constexpr eLanePart kBaseLapLane{2, 5};
constexpr eLanePart kComparedLapLane{6, 9};

void drawLine(const eTraceTarget& target, const eTrace& trace, const eLapPass& pass, const wxColour& colour)
{
    const eGraphDisplay& display = target.display;
    const int bit = isBitId(trace.id) ? channelBit(trace.id) : kWholeSample;
    const int firstIndex = trace.filterSamples > 1 ? 1 : 0;

    eLineRaster raster(target.plot.width);
    std::vector<ePixelRect>& rects = target.fills.room(target.plot.GetTopLeft(), colour);
    for (const auto& buffer : trace.data->buffers()) {
        const std::vector<eColumn>& columns = target.cache.columns(*buffer, pass, target.plot.width, firstIndex);
        if (columns.empty())
            continue;
        const eSampleSeries& series = target.cache.series(*buffer, bit, trace.filterSamples);
        if (display.markerStyle != eMarkerStyle::Line)
            traceMarkers(series, columns, trace.mapping, display.lineWidth + kMarkerGrowth, rects);
        if (display.markerStyle != eMarkerStyle::Markers) {
            theDrawnLineCount += traceLine(series, columns, trace.mapping, raster);
            raster.finish(display.lineWidth, rects);
        }
    }
}

void drawBitLanes(const eTraceTarget& target, const eTrace& trace, const eLapPass& pass, const wxColour& colour)
{
    const int laneCount = static_cast<int>(trace.list->items.size());
    const auto rectOf = [&](ePixelRun run, int lane, eLanePart part) {
        const int top = laneY(target.plot, lane, laneCount, part.top, kNinths);
        const int bottom = laneY(target.plot, lane, laneCount, part.bottom, kNinths);
        const int left = std::max(run.left, 0);
        return ePixelRect{left, top, std::min(run.right, target.plot.width) - left, std::max(bottom - top, 1)};
    };
    eLanePart part = kWholeLane;
    if (pass.kind() != eLapPassKind::WholeLog)
        part = pass.kind() == eLapPassKind::BaseLap ? kBaseLapLane : kComparedLapLane;

    std::uint32_t bits = 0;
    for (const auto& item : trace.list->items)
        bits |= std::uint32_t{1} << (item.value & 31);
    std::vector<ePixelRect> backgrounds;
    std::vector<ePixelRect> bars;
    std::array<std::vector<ePixelRun>, 32> runs;
    for (const auto& buffer : trace.data->buffers()) {
        const std::vector<eColumn>& columns = target.cache.columns(*buffer, pass, target.plot.width);
        if (columns.empty())
            continue;
        const eBitSeries& series = target.cache.bitSeries(*buffer);
        traceBitRuns(bits, columns, bitColumns(series, columns), runs);
        for (int lane = 0; lane < laneCount; ++lane) {
            // The base lap comes second, over the compared lap's background.
            if (pass.kind() != eLapPassKind::BaseLap)
                backgrounds.push_back(rectOf({columns.front().x, columns.back().x}, lane, kWholeLane));
            for (const ePixelRun& run : runs[trace.list->items[lane].value & 31])
                bars.push_back(rectOf(run, lane, part));
        }
    }
    theDrawnRectCount += static_cast<int>(bars.size());
    target.fills.add(backgrounds, {target.plot.x, 0}, kLaneBackground());
    target.fills.add(bars, {target.plot.x, 0}, colour);
}

wxImage imageOf(const eHeatMap& map, const eHeatPalette& palette)
{
    wxImage image(static_cast<int>(map.columns.size()), std::tuple_size_v<eArraySample>, false);
    unsigned char* pixel = image.GetData();
    for (int element = 0; element < image.GetHeight(); ++element) {
        for (const eArraySample& column : map.columns) {
            const eRgb colour = palette[column[element]];
            *pixel++ = colour.red;
            *pixel++ = colour.green;
            *pixel++ = colour.blue;
        }
    }
    return image;
}

void drawHeatMap(const eTraceTarget& target, const eTrace& trace, const eLapPass& pass)
{
    wxRect strip = laneArea(target.plot);
    if (pass.kind() != eLapPassKind::WholeLog)
        strip.height = std::max((strip.height - kHeatMapGap) / 2, 1);
    if (pass.kind() == eLapPassKind::ComparedLap)
        strip.y += strip.height + kHeatMapGap;

    target.fills.flush();
    const eHeatPalette palette = buildHeatPalette(trace.mapping);
    for (const auto& buffer : trace.data->buffers()) {
        const std::vector<eColumn>& columns = target.cache.columns(*buffer, pass, strip.width);
        if (columns.empty())
            continue;
        const eHeatMap map = traceHeatMap(target.cache.arraySeries(*buffer), columns, strip.width);
        if (map.columns.size() < 2)
            continue;
        const wxImage image = imageOf(map, palette);
        target.dc.DrawBitmap(image.Scale(image.GetWidth(), strip.height, wxIMAGE_QUALITY_NEAREST), strip.x + map.left,
                             strip.y);
    }
}

}  // namespace

void drawChannelTrace(const eTraceTarget& target, const eTrace& trace, const eLapPass& pass, const wxColour& colour)
{
    if (trace.channel->hidden)
        return;
    switch (trace.kind) {
    case eTraceKind::Line:
    case eTraceKind::Enumeration: return drawLine(target, trace, pass, colour);
    case eTraceKind::BitLanes: return drawBitLanes(target, trace, pass, colour);
    case eTraceKind::HeatMap: return drawHeatMap(target, trace, pass);
    case eTraceKind::ArrayReadout:
    case eTraceKind::None: break;
    }
}
