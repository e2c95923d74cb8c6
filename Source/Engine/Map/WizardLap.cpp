#include "Engine/Map/WizardLap.h"

#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Map/MapView.h"

bool isWizardLap(int lap)
{
    const int first = theLapTable.firstLapNumber();
    return lap > first && lap - first <= theLapTable.totalLaps();
}

std::optional<int> proposeWizardLap()
{
    if (countSourceLaps() == 0) {
        const bool hasStage = theDesktopType == eProjectType::Rally && theLapTable.lapCount(0) > 0;
        return hasStage ? std::optional(0) : std::nullopt;
    }
    if (isWizardLap(theReferenceTrack.wizardLap))
        return theReferenceTrack.wizardLap;
    return theLapTable.firstLapNumber() + theLapTable.bestLapOfFile(0).value_or(eBestLap()).lap + 1;
}

bool generateReferenceTrack(int lap, const eTurnRules& rules)
{
    const bool wholeStage = theDesktopType == eProjectType::Rally && !theLapDetector.hasUserLapStarts();
    if (!theReferenceTrack.generateFromLap(lap, rules.lateralG, rules.minStraight, wholeStage))
        return false;
    eMapView view;
    view.computeGpsBounds();
    theReferenceTrack.mapBox = {view.gpsBounds().centre(), view.gpsBounds().width(), view.gpsBounds().height()};
    return true;
}
