// Filling the bars of traces straight into a bitmap's pixels, at 1800 x 900 in four graphs of four channels each.
#include "Support/Logs/Noise.h"
#include "UI/Theme/DirectFill.h"
#include "Yardstick.h"

#include <array>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

constexpr int kWidth = 1800;
constexpr int kGraphHeight = 225;
constexpr int kGraphs = 4;
constexpr int kChannelsInGraph = 4;

/// A graph's bars, one a column for each channel, as a noisy line leaves them: `reach` is the typical height of a bar
/// in pixels, and all four channels wander over the graph's middle, so their bars overlap.
std::vector<ePixelRect> barsOf(int graph, int reach)
{
    std::vector<ePixelRect> bars;
    for (int channel = 0; channel < kChannelsInGraph; ++channel) {
        const auto stream = static_cast<std::uint32_t>(graph * kChannelsInGraph + channel);
        for (int x = 0; x < kWidth; ++x) {
            const int middle = graph * kGraphHeight + kGraphHeight / 2 +
                               static_cast<int>(kGraphHeight / 3.0 * smoothNoise(stream, x / 200.0));
            const int height = 1 + static_cast<int>(reach * (1 + whiteNoise(stream + 100, x)));
            bars.push_back({x, middle - height / 2, 1, height});
        }
    }
    return bars;
}

class eBarCanvas {
public:
    explicit eBarCanvas(int reach) : m_screen(kWidth, kGraphs * kGraphHeight, 24), m_dc(m_screen)
    {
        for (int graph = 0; graph < kGraphs; ++graph)
            m_bars[graph] = barsOf(graph, reach);
    }

    /// A graph at a time, as the painter fills them.
    void fill()
    {
        eDirectFill pixels(m_dc, {});
        for (const std::vector<ePixelRect>& bars : m_bars) {
            const eDirectFill::eFillLayer layer{eDirectFill::pixelOf({30, 140, 220}), bars};
            pixels.fillLayers(std::span(&layer, 1));
        }
    }

private:
    wxBitmap m_screen;
    wxMemoryDC m_dc;
    std::array<std::vector<ePixelRect>, kGraphs> m_bars;
};

/// Bars as tall as those of noisy channels zoomed out, against those of the same channels at one sample a pixel: what
/// the fill costs for the pixels it covers beyond what it costs for each bar.
void directFillTallBarsAgainstShort(benchmark::State& state)
{
    eBarCanvas tall(45);
    eBarCanvas shortBars(13);
    measureAgainst(
        state, [&] { tall.fill(); }, [&] { shortBars.fill(); });
}

BENCHMARK(directFillTallBarsAgainstShort)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
