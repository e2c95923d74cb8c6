#include "Engine/Graph/GraphJump.h"

#include "Engine/Graph/BaseLapAxis.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Store/LogStore.h"

namespace {

/// The cursor lands this far behind its target, clear of the boundary line.
constexpr int kCursorLead = 2 * kTicksPerSecond;

bool isFile(int file)
{
    return file >= 0 && file < theLogStore.fileCount();
}

double lengthOfLap(int lap)
{
    if (eLapComparison::current().byDistance)
        return static_cast<double>(theLogStore.lapDistance(lap)) / kMillimetresPerAxisUnit;
    return theLogStore.isLap(lap) ? theLogStore.laps[lap].duration() : 0;
}

eGraphJump jumpToTicks(double start, double end)
{
    eGraphJump jump{start + kCursorLead, std::nullopt};
    if (!eLapComparison::current().active)
        jump.range = eAxisRange{start, end};
    return jump;
}

}  // namespace

std::optional<eAxisRange> rangeOfLaps(int a, int b)
{
    if (!theLogStore.isLap(a))
        return std::nullopt;
    const double start = eLapComparison::current().active ? 0 : theLogStore.laps[a].startTick;
    return eAxisRange{start, start + std::max(lengthOfLap(a), lengthOfLap(b))};
}

std::optional<eGraphJump> jumpToLap(int lap)
{
    const std::optional<eAxisRange> range = rangeOfLaps(lap, lap);
    if (!range)
        return std::nullopt;
    // The lead is time: on a comparison's axis it is as far as the base lap goes in it, metres on the distance axis.
    const double lead = eLapComparison::current().active ? positionAfterLapStart(kCursorLead) : kCursorLead;
    return eGraphJump{std::min(range->start + lead, range->end), range};
}

std::optional<eGraphJump> jumpToLogFile(int file)
{
    if (!isFile(file))
        return std::nullopt;
    const eLogFileSpan& span = theLapTable.span(file);
    return jumpToTicks(span.startTick, span.endTick);
}

std::optional<eGraphJump> jumpToOutLap(int file)
{
    if (!isFile(file) || theLogStore.lapCountOfFile(file) == 0)
        return jumpToLogFile(file);
    return jumpToTicks(theLapTable.span(file).startTick, theLogStore.laps[theLogStore.firstLapOfFile(file)].startTick);
}

std::optional<eGraphJump> jumpToInLap(int file)
{
    if (!isFile(file) || theLogStore.lapCountOfFile(file) == 0)
        return std::nullopt;
    const eLogLap& last = theLogStore.laps[theLogStore.firstLapOfFile(file + 1) - 1];
    return jumpToTicks(last.endTick, theLapTable.span(file).endTick);
}

std::optional<eGraphJump> jumpToSections(int first, int last)
{
    const eLapComparison comparison = eLapComparison::current();
    if (!comparison.active || first < 0)
        return std::nullopt;
    if (last < 0)
        last = first;
    if (first > last)
        std::swap(first, last);

    const auto endOf = [&](int section) {
        return section < 0 ? 0 : theLapTable.sectionTimeAt(comparison.baseLap, section);
    };
    const int startMs = endOf(first - 1);
    const int firstEndMs = endOf(first);
    const int endMs = endOf(last);
    if (startMs == kMissingTime || firstEndMs == kMissingTime || endMs <= startMs)
        return std::nullopt;
    return eGraphJump{positionAfterLapStart(firstEndMs / kMillisecondsPerTick + kCursorLead),
                      eAxisRange{positionAfterLapStart(startMs / kMillisecondsPerTick),
                                 positionAfterLapStart(endMs / kMillisecondsPerTick)}};
}
