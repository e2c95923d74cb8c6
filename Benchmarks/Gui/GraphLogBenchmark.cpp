// Painting the graph log at 1800 x 900, with 16 noisy 500 Hz channels of one hour in four graphs.
#include "Engine/Channels/LogMap.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/Noise.h"
#include "Support/TestChannels.h"
#include "UI/Graph/Paint/TabPainter.h"
#include "Yardstick.h"

#include <wx/dcmemory.h>

namespace {

constexpr int kChannels = 16;
constexpr int kGraphs = 4;
constexpr int kHour = 3600 * kTicksPerSecond;
constexpr int kLapTicks = 75 * kTicksPerSecond;
constexpr double kZoomedOut = 1.0 / 512;

class eHourCanvas {
public:
    explicit eHourCanvas(int filterSamples = 0) : m_screen(1800, 900, 24), m_dc(m_screen)
    {
        std::vector<eTestChannel> channels;
        for (int i = 0; i < kChannels; ++i)
            channels.push_back({.name = "aux.noise" + std::to_string(i), .unit = "mm", .divider = 10});
        declareChannels(channels);
        addTestLog(kHour);
        std::vector<int> boundaries;
        for (int tick = kLapTicks; tick < kHour; tick += kLapTicks)
            boundaries.push_back(tick);
        addTestLaps(boundaries);

        m_tab.graphs.resize(kGraphs);
        m_tab.normalizeHeights();
        for (int i = 0; i < kChannels; ++i) {
            fillChannelWith(channels[i].name, 500, [i](double seconds) {
                return 300 * smoothNoise(i, seconds / 4) + 100 * whiteNoise(i, std::llround(seconds * 500));
            });
            const eChannelId id = testChannelId(channels[i].name);
            theLogMap.channel(id).filterSamples = static_cast<std::uint16_t>(filterSamples);
            m_tab.graphs[i % kGraphs].addChannel({eChannelRef::fromId(id)});
        }
    }

    /// Scrolls a little, so that nothing of the last picture serves.
    void repaint(double zoom, eMarkerStyle style = eMarkerStyle::Line)
    {
        m_view = eGraphView::of(m_screen.GetSize(), zoom, 4000 + ++m_step % 1000);
        m_view.display.markerStyle = style;
        moveCursor();
    }

    void moveCursor()
    {
        m_view.placeCursor(m_view.pixelToTick(900 + ++m_step % 20));
        m_painter.paint(m_dc, m_tab, m_view);
    }

    [[nodiscard]] bool needsRepaint() const { return m_painter.needsRepaint(m_tab, m_view); }

private:
    wxBitmap m_screen;
    wxMemoryDC m_dc;
    eGraphTab m_tab;
    eGraphView m_view;
    eTabPainter m_painter;
    int m_step = 0;
};

/// At most 2 is wanted.
void graphLogZoomedOutAgainstZoomOne(benchmark::State& state)
{
    const auto style = static_cast<eMarkerStyle>(state.range(1));
    eHourCanvas canvas(static_cast<int>(state.range(0)));
    canvas.repaint(kZoomedOut);
    measureAgainst(
        state, [&] { canvas.repaint(kZoomedOut, style); }, [&] { canvas.repaint(1, style); });
}

/// At most 0.25 is wanted.
void graphLogCursorMoveAgainstRepaint(benchmark::State& state)
{
    eHourCanvas canvas;
    canvas.repaint(kZoomedOut);
    measureAgainst(
        state, [&] { canvas.moveCursor(); }, [&] { canvas.repaint(kZoomedOut); });
}

void graphLogIdleHeartbeatAgainstRepaint(benchmark::State& state)
{
    eHourCanvas canvas;
    canvas.repaint(kZoomedOut);
    measureAgainst(
        state, [&] { benchmark::DoNotOptimize(canvas.needsRepaint()); }, [&] { canvas.repaint(kZoomedOut); });
}

void graphLogManyBookmarksAgainstNone(benchmark::State& state)
{
    eHourCanvas canvas;
    canvas.repaint(kZoomedOut);
    std::vector<eBookmark> others;
    for (int tick = 0; tick < kHour; tick += kHour / 10000)
        others.push_back({.start = tick, .end = tick + 50, .title = "Knock", .text = "cylinder 3", .owner = 0});
    const auto swapAndRepaint = [&] {
        theLogStore.editBookmarks().swap(others);
        canvas.repaint(kZoomedOut);
    };
    measureAgainst(state, swapAndRepaint, swapAndRepaint);
}

constexpr int kFrames = 40;

BENCHMARK(graphLogZoomedOutAgainstZoomOne)
    ->ArgNames({"filter", "markers"})
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({0, 1})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(graphLogCursorMoveAgainstRepaint)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(graphLogIdleHeartbeatAgainstRepaint)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(graphLogManyBookmarksAgainstNone)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
