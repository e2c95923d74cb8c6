#include "UI/Graph/Paint/Strips.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Track/DragRuns.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Graph/Paint/PlotLayout.h"
#include "UI/Graph/Paint/StripScale.h"

#include <wx/intl.h>

namespace {

constexpr eSchemeColour kStrip{{48, 48, 48}, {176, 176, 192}};
constexpr eSchemeColour kLogBoundary{{136, 136, 136}, {160, 160, 160}};
constexpr eSchemeColour kLapBoundary{{153, 153, 153}, {0, 0, 0}};
/// The lap at the cursor: a shade of the strip under which the scheme's text still reads.
constexpr eSchemeColour kHighlight{{90, 90, 90}, {144, 144, 168}};
constexpr eRgb kDragSection{120, 120, 120};

/// A label needs this multiple of its width.
constexpr double kLabelRoom = 1.1;

struct ePlacedBand {
    eLapBand band;
    int left = 0;
    int right = 0;
};

/// The part of the lap strip that is in view.
struct eLapStrip {
    std::vector<ePlacedBand> bands;
    std::vector<int> logBoundaries;
    std::vector<int> lapBoundaries;
};

/// Where a log's out lap ends and its in lap begins. Without laps both lie at the log's end.
std::pair<int, int> lappedTicks(int file)
{
    const int count = theLogStore.lapCountOfFile(file);
    const int first = theLogStore.firstLapOfFile(file);
    if (count == 0)
        return {theLogStore.loadedFiles[file].span.endTick, theLogStore.loadedFiles[file].span.endTick};
    return {theLogStore.laps[first].startTick, theLogStore.laps[first + count - 1].endTick};
}

eLapStrip lapStripOf(const eGraphView& view)
{
    const eStripScale scale(view);
    eLapStrip strip;
    const auto addBoundary = [&](std::vector<int>& boundaries, int tick) {
        if (tick > scale.first() && tick < scale.end())
            boundaries.push_back(scale.xOf(tick));
    };
    const auto addBand = [&](eLapBand band, int start, int end) {
        if (scale.xOf(start) < scale.xOf(end))
            strip.bands.push_back({band, scale.xOf(start), scale.xOf(end)});
    };

    for (int file = 0; file < theLogStore.fileCount(); ++file) {
        const eLogFileSpan& span = theLogStore.loadedFiles[file].span;
        const auto [lapsStart, lapsEnd] = lappedTicks(file);
        addBoundary(strip.logBoundaries, span.startTick);
        addBoundary(strip.logBoundaries, span.endTick);
        addBand({eLapBandKind::OutLap, file}, span.startTick, lapsStart);
        addBand({eLapBandKind::InLap, file}, lapsEnd, span.endTick);
    }
    for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
        // A pause between two runs belongs to the band of the second.
        const bool isFirst = theLogStore.isFirstLapOfFile(lap);
        const int start = isFirst ? theLogStore.laps[lap].startTick : theLogStore.laps[lap - 1].endTick;
        if (isFirst)
            addBoundary(strip.lapBoundaries, start);
        addBoundary(strip.lapBoundaries, theLogStore.laps[lap].endTick);
        addBand({eLapBandKind::Lap, lap}, start, theLogStore.laps[lap].endTick);
    }
    return strip;
}

wxString labelOf(eLapBand band)
{
    switch (band.kind) {
    case eLapBandKind::OutLap: return _("Out lap");
    case eLapBandKind::InLap: return _("In lap");
    case eLapBandKind::Lap: break;
    }
    return logLetter(theLogStore.laps[band.index].fileIndex) + intToString(theLogStore.lapNumberOfLap(band.index) + 1);
}

void drawEmptyStrip(wxDC& dc, const eGraphView& view)
{
    const int height = stripHeight(view);
    fillRect(dc, {scaledAxisAreaWidth(), 0, view.plotWidth(), height}, kStrip());
    fillRect(dc, levelLine(scaledAxisAreaWidth(), view.size.x, height - 1), kPlotEdge());
}

void drawLabel(wxDC& dc, const wxString& label, int left, int right)
{
    if (const int width = textExtent(dc, label).x; right - left > kLabelRoom * width)
        drawKeptText(dc, label, (left + right - width) / 2, 0);
}

struct eSection {
    wxString label;
    eRgb colour;
    bool closed = true;  ///< by a line at its end
};

std::vector<eSection> sections()
{
    std::vector<eSection> result;
    int turns = 0;
    int straights = 0;
    for (const eTrackSegment& segment : theReferenceTrack.segments()) {
        const bool isSelected = std::ssize(result) == theSelectedSegment;
        const bool isTurn = segment.type != eSegmentType::Straight;
        result.push_back({isTurn ? _("T") + intToString(++turns) : _("S") + intToString(++straights),
                          isSelected ? segmentTypeColourLight(segment) : segmentTypeColour(segment)});
    }
    if (!result.empty()) {
        result.back().closed = false;
    } else if (theDesktopType == eProjectType::Drag) {
        for (const char* name : eDragDistanceNames)
            result.push_back({name, kDragSection});
    }
    return result;
}

}  // namespace

bool isInStrip(const eGraphView& view, int y)
{
    return view.hasPlot() && theLogStore.lapCount() > 0 && y < stripHeight(view);
}

std::optional<eLapBand> lapStripHitTest(const eGraphView& view, int x)
{
    if (!view.hasPlot() || x <= scaledAxisAreaWidth() || theLogStore.fileCount() == 0)
        return std::nullopt;
    const int tick = truncateToInt(eStripScale(view).placeAt(x));
    const int file = std::max(theLogStore.fileIndexAt(tick), 0);
    const auto [lapsStart, lapsEnd] = lappedTicks(file);
    if (tick < lapsStart || theLogStore.lapCountOfFile(file) == 0)
        return eLapBand{eLapBandKind::OutLap, file};
    if (tick >= lapsEnd)
        return eLapBand{eLapBandKind::InLap, file};
    return eLapBand{eLapBandKind::Lap, theLogStore.firstLapEndingAfter(tick)};
}

int sectionStripHitTest(const eGraphView& view, int x)
{
    if (!view.hasPlot() || !view.comparison.active || x < scaledAxisAreaWidth())
        return -1;
    const int lap = view.comparison.baseLap;
    const int start = theLogStore.laps[lap].startTick;
    const double position = eStripScale(view).placeAt(x);
    int ticks = truncateToInt(position);
    if (view.comparison.byDistance) {
        const auto distance = truncateToInt<eMillimetres>(position * kMillimetresPerAxisUnit);
        ticks = std::max(theLogStore.tickIndexForDistance(theLogStore.distanceTable[start] + distance) - start, 0);
    }

    if (!theReferenceTrack.isEmpty())
        return sectionIndexAtLapTime(ticks);
    for (int run = 0; theDesktopType == eProjectType::Drag && run < kDragDistanceCount; ++run) {
        if (ticks < theLapTable.sectionTimeAt(lap, run) / kMillisecondsPerTick)
            return run;
    }
    return -1;
}

std::optional<eLapBand> lapBandAtCursor(const eGraphView& view)
{
    if (view.comparison.active)
        return std::nullopt;
    for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
        if (view.cursor > theLogStore.laps[lap].startTick && view.cursor <= theLogStore.laps[lap].endTick)
            return eLapBand{eLapBandKind::Lap, lap};
    }
    for (int file = 0; file < theLogStore.fileCount(); ++file) {
        const eLogFileSpan& span = theLogStore.loadedFiles[file].span;
        const auto [lapsStart, lapsEnd] = lappedTicks(file);
        if (view.cursor >= span.startTick && view.cursor <= lapsStart)
            return eLapBand{eLapBandKind::OutLap, file};
        if (view.cursor > lapsEnd && view.cursor < span.endTick)
            return eLapBand{eLapBandKind::InLap, file};
    }
    return std::nullopt;
}

void drawLapBoundaries(wxDC& dc, const eGraphView& view)
{
    const eLapStrip strip = lapStripOf(view);
    const int bottom = graphsRect(view).height;
    std::vector<wxRect> dashed;
    for (const int x : strip.logBoundaries)
        dashed.push_back(uprightLine(x, 0, bottom));
    drawPatternLines(dc, dashed, kLogBoundary(), kShortDashed);
    for (const int x : strip.lapBoundaries)
        fillRect(dc, uprightLine(x, 0, bottom), kLapBoundary());
}

void drawLapStrip(wxDC& dc, const eGraphView& view)
{
    drawEmptyStrip(dc, view);
    useText(dc, graphScaleFont(), kTextColour());

    const eLapStrip strip = lapStripOf(view);
    const int height = stripHeight(view);
    const std::optional<eLapBand> highlighted = lapBandAtCursor(view);
    for (const ePlacedBand& placed : strip.bands) {
        if (placed.band == highlighted)
            fillRect(dc, {placed.left + 1, 0, placed.right - placed.left - 1, height - 1}, kHighlight());
        drawLabel(dc, labelOf(placed.band), placed.left, placed.right);
    }
    for (const int x : strip.logBoundaries)
        fillRect(dc, uprightLine(x, 0, height), kLogBoundary());
    for (const int x : strip.lapBoundaries) {
        fillRect(dc, {x - 1, 0, 3, height - 1}, kLapBoundary());
        fillRect(dc, uprightLine(x, 0, height), kLapBoundary());
    }
}

void drawSectionStrip(wxDC& dc, const eGraphView& view)
{
    drawEmptyStrip(dc, view);
    useText(dc, graphScaleFont(), *wxBLACK);

    const bool byDistance = view.comparison.byDistance;
    const eStripScale scale(view, byDistance ? kMillimetresPerAxisUnit : 1);
    const int lap = view.comparison.baseLap;
    const int start = theLogStore.laps[lap].startTick;
    const auto xAfter = [&](int ticks) {
        const eDistanceTable& distances = theLogStore.distanceTable;
        return scale.xOf(static_cast<double>(byDistance ? distances[start + ticks] - distances[start] : ticks));
    };

    const int height = stripHeight(view) - 1;
    int index = 0;
    int ticks = 0;
    for (const eSection& section : sections()) {
        const int duration = theLapTable.sectionDuration(lap, index++);
        if (duration == kMissingTime)
            break;
        const int left = xAfter(ticks);
        ticks += duration / kMillisecondsPerTick;
        const int right = xAfter(ticks);
        if (right <= left)
            continue;
        fillRect(dc, {left, 0, right - left + 1, height}, toColour(section.colour));
        if (section.closed)
            fillRect(dc, uprightLine(right - 1, 0, height), *wxBLACK);
        drawLabel(dc, section.label, left, right);
    }
}
