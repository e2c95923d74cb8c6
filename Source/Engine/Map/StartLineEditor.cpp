#include "Engine/Map/StartLineEditor.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Map/MapView.h"
#include "Engine/Map/WizardLap.h"

namespace {

constexpr double kGrabRadiusSquared = 200;

void regenerateTrack()
{
    eReferenceTrack& track = theReferenceTrack;
    if (!isWizardLap(track.wizardLap))
        track.wizardLap = theLapTable.firstLapNumber() + 1;
    generateReferenceTrack(track.wizardLap, track.rules);
    theExcludedRanges.clear();
    theLapTable.rebuildSectionTimes();
}

}  // namespace

bool eStartLineEditor::hasFinish()
{
    return theDesktopType == eProjectType::Rally;
}

void eStartLineEditor::open(const eMapView& view)
{
    m_open = true;
    m_atOpening.emplace();
    m_linesAtOpening = theLapDetector;
    m_lineWidth = theLapDetector.lineWidth;

    if (!theReferenceTrack.isEmpty()) {
        m_start = mercatorOf(theReferenceTrack.points().front());
        m_finish = mercatorOf(theReferenceTrack.points().back());
        return;
    }
    const auto lineOrDefault = [&](ePlanePoint line, int y) {
        return line != kNoLinePoint ? line : screenToPlane({view.width / 2, y}, view.mercatorView());
    };
    m_start = lineOrDefault(theLapDetector.startPoint, view.height / 2);
    m_finish = lineOrDefault(theLapDetector.finishPoint, view.height / 3);
}

void eStartLineEditor::close()
{
    m_open = false;
    m_grabbed.reset();
    m_missedTrack = false;
    if (const std::optional<eLapSnapshot> before = std::exchange(m_beforeMiss, std::nullopt))
        before->restore();
}

bool eStartLineEditor::grab(ePlanePoint point)
{
    const double toStart = (point - m_start).dot(point - m_start);
    const double toFinish = hasFinish() ? (point - m_finish).dot(point - m_finish) : toStart;
    if (!m_open || std::min(toStart, toFinish) >= kGrabRadiusSquared)
        return false;
    m_grabbed = toStart <= toFinish ? Handle::Start : Handle::Finish;
    m_missedTrack = false;
    return true;
}

void eStartLineEditor::dragTo(ePlanePoint point)
{
    if (m_grabbed)
        (m_grabbed == Handle::Start ? m_start : m_finish) = point;
}

bool eStartLineEditor::drop(ePlanePoint point)
{
    dragTo(point);
    m_grabbed.reset();
    if (!m_beforeMiss)
        m_beforeMiss.emplace();

    theLapDetector.startPoint = m_start;
    theLapDetector.finishPoint = hasFinish() ? m_finish : kNoLinePoint;
    theLapDetector.lineWidth = m_lineWidth;
    theExclusionResetFlag = true;
    theLapDetector.detectLaps();
    m_missedTrack = !theLapDetector.hasUserLapStarts();
    if (m_missedTrack)
        return false;

    m_beforeMiss.reset();
    if (!theReferenceTrack.isEmpty() && countSourceLaps() > 0)
        regenerateTrack();
    refreshProjectView();
    m_open = hasFinish();
    return true;
}

void eStartLineEditor::revert(const eMapView& view)
{
    if (!canRevert())
        return;
    m_beforeMiss.reset();
    m_missedTrack = false;
    m_atOpening->restore();
    refreshProjectView();
    if (m_open)
        open(view);
}
