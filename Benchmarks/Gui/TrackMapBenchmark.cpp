// The map of a one-hour log: rebuilding and drawing it against loading the log, and a cursor move against that.

#include "Engine/Channels/LogMap.h"
#include "Engine/Laps/LogOrder.h"
#include "Support/Logs/HourLog.h"
#include "UI/Track/MapCanvas.h"
#include "UI/Track/TrackWindow.h"
#include "Yardstick.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

const wxSize kMapSize(1200, 900);

class eMapOfAnHour {
public:
    explicit eMapOfAnHour(bool withTrack)
    {
        theLogMap.loadProjectDef();
        loadHourLog();
        theLapDetector.detectLaps();
        if (withTrack)
            theReferenceTrack.ensureForLaps();
        m_map->canvas().SetSize(kMapSize);
    }

    ~eMapOfAnHour()
    {
        theReferenceTrack.clear();
        clearLapModel();
    }

    void rebuild()
    {
        m_map->requestRebuild();
        m_map->rebuildIfStale();
        moveCursor();
    }

    void moveCursor()
    {
        m_map->canvas().followCursor();
        m_map->canvas().paint(m_dc);
    }

    [[nodiscard]] bool isDrawn(bool withTrack) const
    {
        const eMapCanvas& canvas = m_map->canvas();
        return canvas.view().width == kMapSize.x && canvas.view().gpsBoundsValid() && canvas.showsTrack() == withTrack;
    }

private:
    wxFrame m_frame{nullptr, wxID_ANY, {}};
    eTrackWindow* m_map = new eTrackWindow(&m_frame);
    wxBitmap m_bitmap{kMapSize, 24};
    wxMemoryDC m_dc{m_bitmap};
};

void mapRebuild(benchmark::State& state, bool withTrack)
{
    eMapOfAnHour map(withTrack);
    measureAgainst(
        state, [&] { map.rebuild(); }, [] { loadHourLog(); });
    if (!map.isDrawn(withTrack))
        state.SkipWithError("the map shows something else");
}

void mapCursorMove(benchmark::State& state)
{
    eMapOfAnHour map(false);
    map.rebuild();
    measureAgainst(
        state, [&] { map.moveCursor(); }, [&] { map.rebuild(); });
}

}  // namespace

BENCHMARK_CAPTURE(mapRebuild, positions, false)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mapRebuild, referenceTrack, true)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(mapCursorMove)->Iterations(20)->Unit(benchmark::kMillisecond);
