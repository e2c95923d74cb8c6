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
constexpr int kFlagChannels = 8;
constexpr int kFlagBits = 8;
constexpr int kHour = 3600 * kTicksPerSecond;
constexpr int kLapTicks = 75 * kTicksPerSecond;
constexpr double kZoomedOut = 1.0 / 512;
constexpr double kComparedZoomedOut = 1.0 / 64;  // the farthest a lap comparison zooms out

/// What the graphs show, and how.
enum class eTraceOption { Plain, MovingAverage, Markers, BitLanes, HeatMap, ComparedByTime, ComparedByDistance };

constexpr int kMovingAverage = 50;

/// Bits that flicker from sample to sample, and bits that hold for seconds.
int flagsAt(int channel, std::int64_t sample)
{
    int flags = 0;
    for (int bit = 0; bit < kFlagBits; ++bit) {
        const auto stream = static_cast<std::uint32_t>(channel * kFlagBits + bit);
        const bool set = bit % 2 == 0 ? whiteNoise(stream, sample) > 0.3 : smoothNoise(stream, sample / 2000.0) > 0;
        flags |= set ? 1 << bit : 0;
    }
    return flags;
}

/// Tyre temperatures across the tread: a slow drift with noise on each element.
std::vector<eArraySample> treadTemperatures(int channel, int count)
{
    std::vector<eArraySample> samples(count);
    for (int i = 0; i < count; ++i) {
        const double drift = 60 * smoothNoise(channel, i / 3000.0);
        for (int element = 0; element < std::ssize(samples[i]); ++element) {
            samples[i][element] = static_cast<std::uint8_t>(
                std::clamp(120 + drift + 2 * element + 40 * whiteNoise(channel, i * 16 + element), 0.0, 255.0));
        }
    }
    return samples;
}

class eHourCanvas {
public:
    explicit eHourCanvas(eTraceOption option = eTraceOption::Plain)
        : m_option(option), m_screen(1800, 900, 24), m_dc(m_screen)
    {
        std::vector<eTestChannel> channels{{.name = "gps.speed", .type = "u16", .unit = "km/h", .divider = 10}};
        for (int i = 0; i < kChannels; ++i)
            channels.push_back({.name = "aux.noise" + std::to_string(i), .unit = "mm", .divider = 10});
        std::vector<std::string> bits;
        for (int bit = 0; bit < kFlagBits; ++bit)
            bits.push_back("bit" + std::to_string(bit));
        for (int i = 0; i < kFlagChannels && option == eTraceOption::BitLanes; ++i)
            channels.push_back(
                {.name = "aux.flags" + std::to_string(i), .type = "u16", .items = bits, .isBitfield = true});
        for (int i = 0; i < kGraphs && option == eTraceOption::HeatMap; ++i)
            channels.push_back({.name = "tyre.temp" + std::to_string(i), .type = "u8x16"});
        declareChannels(channels);
        addTestLog(kHour);
        std::vector<int> boundaries;
        for (int tick = kLapTicks; tick < kHour; tick += kLapTicks)
            boundaries.push_back(tick);
        addTestLaps(boundaries);
        fillChannelWith("gps.speed", 25, [](double seconds) { return 130 + 90 * smoothNoise(99, seconds / 3); });

        if (option == eTraceOption::BitLanes) {
            m_tab.graphs.resize(kFlagChannels);
            for (int i = 0; i < kFlagChannels; ++i) {
                const wxString name = "aux.flags" + std::to_string(i);
                std::vector<double> values(kHour);
                for (int sample = 0; sample < kHour; ++sample)
                    values[sample] = flagsAt(i, sample);
                fillChannel(name, 500, values);
                m_tab.graphs[i].addChannel({eChannelRef::fromId(testChannelId(name))});
            }
        } else if (option == eTraceOption::HeatMap) {
            m_tab.graphs.resize(kGraphs);
            for (int i = 0; i < kGraphs; ++i) {
                const wxString name = "tyre.temp" + std::to_string(i);
                fillArrayChannel(name, 500, treadTemperatures(i, kHour));
                m_tab.graphs[i].addChannel({eChannelRef::fromId(testChannelId(name))});
            }
        } else {
            m_tab.graphs.resize(kGraphs);
            const int filterSamples = option == eTraceOption::MovingAverage ? kMovingAverage : 0;
            for (int i = 0; i < kChannels; ++i) {
                fillChannelWith(channels[i + 1].name, 500, [i](double seconds) {
                    return 300 * smoothNoise(i, seconds / 4) + 100 * whiteNoise(i, std::llround(seconds * 500));
                });
                const eChannelId id = testChannelId(channels[i + 1].name);
                theLogMap.channel(id).filterSamples = static_cast<std::uint16_t>(filterSamples);
                m_tab.graphs[i % kGraphs].addChannel({eChannelRef::fromId(id)});
            }
        }
        m_tab.normalizeHeights();
        if (option == eTraceOption::ComparedByTime || option == eTraceOption::ComparedByDistance) {
            const auto axis = option == eTraceOption::ComparedByTime ? eXAxisMode::Time : eXAxisMode::Distance;
            theLogStore.compareLaps(10, 20, axis, false, eSpeedSource::Gps);
        }
    }

    /// The farthest that the view zooms out.
    [[nodiscard]] double zoomedOut() const
    {
        const bool compared = m_option == eTraceOption::ComparedByTime || m_option == eTraceOption::ComparedByDistance;
        return compared ? kComparedZoomedOut : kZoomedOut;
    }

    /// Scrolls a little, so that nothing of the last picture serves.
    void repaint(double zoom)
    {
        m_view = eGraphView::of(m_screen.GetSize(), zoom, 4000 + ++m_step % 1000);
        m_view.display.markerStyle = m_option == eTraceOption::Markers ? eMarkerStyle::Markers : eMarkerStyle::Line;
        moveCursor();
    }

    void moveCursor()
    {
        m_view.placeCursor(m_view.pixelToTick(900 + ++m_step % 20));
        m_painter.paint(m_dc, m_tab, m_view);
    }

    [[nodiscard]] bool needsRepaint() const { return m_painter.needsRepaint(m_tab, m_view); }

private:
    eTraceOption m_option;
    wxBitmap m_screen;
    wxMemoryDC m_dc;
    eGraphTab m_tab;
    eGraphView m_view;
    eTabPainter m_painter;
    int m_step = 0;
};

/// At most 1.2 is wanted for every option. The time reported is that of the zoomed-out repaint.
void graphLogZoomedOutAgainstZoomOne(benchmark::State& state, eTraceOption option)
{
    eHourCanvas canvas(option);
    const double zoomedOut = canvas.zoomedOut();
    canvas.repaint(zoomedOut);
    canvas.repaint(1);
    measureAgainst(
        state, [&] { canvas.repaint(zoomedOut); }, [&] { canvas.repaint(1); });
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

BENCHMARK_CAPTURE(graphLogZoomedOutAgainstZoomOne, plain, eTraceOption::Plain)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(graphLogZoomedOutAgainstZoomOne, movingAverage, eTraceOption::MovingAverage)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(graphLogZoomedOutAgainstZoomOne, markers, eTraceOption::Markers)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(graphLogZoomedOutAgainstZoomOne, bitLanes, eTraceOption::BitLanes)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(graphLogZoomedOutAgainstZoomOne, heatMap, eTraceOption::HeatMap)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(graphLogZoomedOutAgainstZoomOne, lapComparison, eTraceOption::ComparedByTime)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(graphLogZoomedOutAgainstZoomOne, distanceAxis, eTraceOption::ComparedByDistance)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(graphLogCursorMoveAgainstRepaint)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(graphLogIdleHeartbeatAgainstRepaint)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(graphLogManyBookmarksAgainstNone)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
