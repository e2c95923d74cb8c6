// Rebuilding the table builder and the section times of a one-hour log, against loading that log. Less than 1 is
// wanted.
#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Project/EngineSetup.h"
#include "Support/Logs/HourLog.h"
#include "Support/ResetEngine.h"
#include "UI/Analysis/TablePainter.h"
#include "UI/Track/SectionGrid.h"
#include "Yardstick.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

constexpr int kRounds = 5;

/// The load finds the laps; the track is kept from the first.
template <typename Rebuild>
void measureRebuild(benchmark::State& state, Rebuild rebuild)
{
    startEngine();
    theDesktopType = eProjectType::Circuit;
    loadHourLog();
    theReferenceTrack.ensureForLaps();
    measureAgainst(state, rebuild, [] { loadHourLog(); });
    resetEngine();
}

eTableAxis fullAxis(const wxString& channel, double max)
{
    eTableAxis axis{eChannelRef::fromName(channel), 0, max, 1, kMaxTablePoints, eAxisCreation::LinearInterpolation};
    axis.makeUsable();
    return axis;
}

/// 32 x 32 cells, computed and painted.
void tableBuilderOfAnHour(benchmark::State& state)
{
    wxBitmap screen(1800, 900, 24);
    wxMemoryDC dc(screen);
    measureRebuild(state, [&] {
        const eTableChannelSettings settings{.channel = eChannelRef::fromName("@SPEED"),
                                             .gradient = eGradient::GreenToDark};
        const eTableAxes axes{fullAxis("@RPM", 9000), fullAxis("@TPS", 100)};
        const eTablePicture picture{buildTable(settings, axes, eTableStatistic::Mean), eLabel::of(axes[0].channel),
                                    eLabel::of(axes[1].channel), eLabel::of(settings.channel)};
        if (picture.grid.rowCount() < kMaxTablePoints)
            throw std::runtime_error("there is nothing to show");
        paintTable(dc, screen.GetSize(), picture, {});
    });
}

/// The argument is 1 for times, 0 for a channel's averages.
void sectionTimesOfAnHour(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, {});
    auto* grid = new eSectionGrid(frame);
    measureRebuild(state, [&] {
        grid->showTable(buildSectionTable(
            {eChannelRef::fromName("@SPEED"), eSummaryParameter::Average, state.range(0) != 0, eGradient::GreenToDark},
            false));
        if (grid->table().layout != eSectionLayout::Segments)
            throw std::runtime_error("there is nothing to show");
    });
    frame->Destroy();
}

}  // namespace

BENCHMARK(tableBuilderOfAnHour)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(sectionTimesOfAnHour)->Arg(1)->Arg(0)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
