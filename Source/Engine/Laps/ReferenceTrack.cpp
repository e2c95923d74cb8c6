#include "Engine/Laps/ReferenceTrack.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Laps/TrackFile.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Track/SegmentTimer.h"

eReferenceTrack theReferenceTrack;

namespace {

bool isFollowedByFirstLog(const eTrackShape& track)
{
    if (track.isEmpty())
        return false;
    const eSegmentTimer timer(track);
    const ePath path = projectFixes(readGpsFixes(theLapTable.span(0)), timer.frame());
    return std::any_of(theLogStore.laps.begin(), theLogStore.laps.end(),
                       [&](const eLogLap& lap) { return timer.isFollowedBy(path, lap.startTick, lap.endTick); });
}

}  // namespace

void eReferenceTrack::setShape(eTrackShape shape)
{
    eTrackShape::operator=(std::move(shape));
    markerPoints.clear();
    selectedSector = -1;
    theSelectedSegment = -1;
}

void eReferenceTrack::clear()
{
    setShape({});
    wizardLap = -1;
    mapBox = {};
}

bool eReferenceTrack::generateFromLap(int lap, float lateralG, float minStraight, bool rallyWithoutLapStarts)
{
    const int firstNumber = theLapTable.firstLapNumber();
    int index = lap > firstNumber ? lap - firstNumber - 1 : -1;
    if (rallyWithoutLapStarts ? !theLogStore.isLap(index) : lap == 0 && theDesktopType == eProjectType::Rally)
        index = 0;
    if (!theLogStore.isLap(index))
        return false;

    eLogLap driven = theLogStore.laps[index];
    const eLogFileSpan& log = theLapTable.span(driven.fileIndex);
    const std::vector<eGpsFix> fixes = readGpsFixes(log);
    std::vector<eTickRange> otherLaps;
    if (!fixes.empty() && driven.duration() == log.length()) {
        // The receiver may search for minutes after the logger has started.
        driven.startTick = fixes.front().tick;
        driven.endTick = fixes.back().tick;
    } else if (theDesktopType != eProjectType::Rally) {
        // A circuit's laps go round the same road, and their average is a better guide than any one of them.
        for (std::size_t other = 0; other < theLogStore.laps.size(); ++other) {
            const eLogLap& lap = theLogStore.laps[other];
            if (static_cast<int>(other) != index && lap.fileIndex == driven.fileIndex && lap.complete)
                otherLaps.push_back({lap.startTick, lap.endTick});
        }
    }
    std::optional<eTrackShape> shape =
        generateTrack(fixes, driven.startTick, driven.endTick, {lateralG, minStraight}, otherLaps);
    if (shape)
        setShape(std::move(*shape));
    return shape.has_value();
}

void eReferenceTrack::ensureForLaps()
{
    if (theLogStore.fileCount() != 1)
        return;
    if (!isFollowedByFirstLog(*this)) {
        clear();
        theExcludedRanges.includeLaps(true);
        if (const auto best = theLapTable.bestLapOfFile(0)) {
            const int number = theLapTable.lapNumberOfLap(best->lap) + 1;
            if (generateFromLap(number, rules.lateralG, rules.minStraight))
                wizardLap = number;
        }
    }
    theLapTable.rebuildSectionTimes();
}

bool eReferenceTrack::load(const wxString& path)
{
    std::optional<eReferenceTrack> track = readTrackFile(path);
    if (!track) {
        showError(formatText("File '%s' could not be read as a reference track.", path));
        return false;
    }
    *this = std::move(*track);
    theSelectedSegment = -1;
    return true;
}

bool eReferenceTrack::save(const wxString& path) const
{
    const bool saved = writeTrackFile(*this, path);
    if (!saved)
        showSaveError(path);
    return saved;
}

eRgb eReferenceTrack::paletteColour(int sector)
{
    // The first five are Okabe and Ito's colours for readers with a colour vision deficiency; three more make eight.
    constexpr std::array<eRgb, 8> kColours = {{{230, 159, 0},
                                               {86, 180, 233},
                                               {204, 121, 167},
                                               {0, 158, 115},
                                               {213, 94, 0},
                                               {150, 130, 230},
                                               {200, 190, 50},
                                               {160, 160, 160}}};
    return kColours[static_cast<unsigned>(sector) % kColours.size()];
}
